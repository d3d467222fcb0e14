#pragma once
// Reports the very first launch: one second of game time after it starts, sends the single
// event "FirstLaunch" while the garage has never been requested ("IsFirstLaunch" still 0).
// It never writes the counter; the scene flow raises it.
//
// Content: {"type": "FirstLaunchAnalyticsEvent"}, in the boot scene.

#include "core/SavedKeys.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

#include <string_view>

namespace Torvik::Analytics {

class FirstLaunchAnalyticsEvent : public Engine::Component {
public:
    static constexpr std::string_view FirstLaunchPref = SavedKeys::IsFirstLaunchKey;
    static constexpr double DelaySeconds = 1.0;

    void OnStart() override;

private:
    Engine::Routine SendAfterDelay();
};

}  // namespace Torvik::Analytics
