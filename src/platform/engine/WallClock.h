#pragma once
// The device's calendar clock, as the player's local date and time (time zone and daylight
// saving applied), for what must count across runs of the game. Tests set it by hand.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Torvik::Engine {

class WallClock {
public:
    /// Local date and time now, as seconds since 1970-01-01 00:00 of the local calendar.
    static double LocalNow();
    /// Replaces the clock (tests); an empty function puts the device's clock back.
    static void SetOverride(std::function<double()> now);

    /// "MM/dd/yyyy HH:mm:ss" (the general pattern of the invariant culture), seconds dropped.
    static std::string Format(double localSeconds);
    /// The same pattern back; nothing when the text is not a valid date and time of it.
    static std::optional<double> Parse(std::string_view text);
};

}  // namespace Torvik::Engine
