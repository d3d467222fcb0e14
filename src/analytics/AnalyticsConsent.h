#pragma once
// The player's choice to share analytics, kept in the saved state as a settings toggle. On
// until the player turns it off; off, nothing is recorded or sent and what waited is deleted.

namespace Torvik::Analytics {

class AnalyticsConsent {
public:
    static bool Given();
    /// Saves the choice and applies it at once (the settings panel's switch calls this).
    static void Set(bool given);
};

}  // namespace Torvik::Analytics
