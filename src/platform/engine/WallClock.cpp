/*
 * Turns the device's clock, or an override, into seconds counted along the local calendar, and
 * converts such seconds to and from fixed-width text. The UTC functions gmtime_r and timegm do the
 * calendar arithmetic on values already shifted to local time, so no zone is applied twice.
 */
#include "platform/engine/WallClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace Torvik::Engine {

namespace {
// A function-local static is built on first use, so it works even during static initialization.
std::function<double()>& Override() {
    static std::function<double()> now;
    return now;
}

// By these rules 2000 is a leap year and 1900 is not.
bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysIn(int month, int year) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && LeapYear(year) ? 29 : days[month - 1];
}
}  // namespace

double WallClock::LocalNow() {
    if (Override()) return Override()();
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // The part of the second that time_t cannot hold.
    const double fraction =
        std::chrono::duration<double>(now.time_since_epoch()).count() - static_cast<double>(t);
    // Reading local fields as if they were UTC bakes the zone offset in: at UTC+1, time 0 shows
    // 01:00 and gives 3600.
    return static_cast<double>(timegm(&local)) + fraction;
}

void WallClock::SetOverride(std::function<double()> now) { Override() = std::move(now); }

std::string WallClock::Format(double localSeconds) {
    // Floor rather than a cast, so -0.5 becomes -1 and falls in the second before 1970.
    const std::time_t t = static_cast<std::time_t>(std::floor(localSeconds));
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

std::optional<double> WallClock::Parse(std::string_view text) {
    if (text.size() != 19) return std::nullopt;
    const std::string s(text);
    int mo = 0, d = 0, y = 0, h = 0, mi = 0, se = 0, end = 0;
    // %n stores how many characters were consumed; requiring 19 rejects text with anything left
    // over.
    if (std::sscanf(s.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &mo, &d, &y, &h, &mi, &se, &end) != 6 || end != 19)
        return std::nullopt;
    // Checked here because timegm would normalize 02/30 into March instead of failing.
    if (mo < 1 || mo > 12 || y < 1970 || d < 1 || d > DaysIn(mo, y) || h > 23 || mi > 59 || se > 59 || h < 0 ||
        mi < 0 || se < 0)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = se;
    return static_cast<double>(timegm(&tm));
}

}  // namespace Torvik::Engine
