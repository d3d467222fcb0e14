/*
 * Turns analytics enum values into their text names: each ToString overload picks its enum's table
 * and NameIn does the bounds-checked lookup.
 */
#include "core/AnalyticsEnums.h"

#include <array>
#include <cstddef>

namespace Torvik::Analytics {

namespace {

// Indexed by value; each table lists the names in declaration order.
constexpr std::array<std::string_view, 5> EventButtonsNames{
    "ButtonClicked", "FirstLaunch", "AdBreak", "SceneChanged", "LevelCompleted"};
constexpr std::array<std::string_view, 4> EventParametersButtonsNames{
    "ButtonName", "SceneName", "AdBreakCount", "LevelName"};
// LevelCompleted is 0 here but 4 in EventButtons, so the two enums agree only as text; casting a
// value from one to the other gives a different name.
constexpr std::array<std::string_view, 1> MultipleEventButtonsNames{"LevelCompleted"};
constexpr std::array<std::string_view, 8> SingleEventButtonsNames{
    "Drive", "Levels", "FreeMode", "FirstLevel", "TryOnline", "Online", "TryCarUnlock", "CarUnlock"};

template <class Enum, std::size_t N>
std::string_view NameIn(const std::array<std::string_view, N>& names, Enum value) noexcept {
    // With five names, 4 gives the last one, while 5 and -1 both fail the single comparison below
    // and give an empty view.
    const auto index = static_cast<std::size_t>(value);  // a negative value wraps past the end
    return index < N ? names[index] : std::string_view{};
}

}  // namespace

std::string_view ToString(EventButtons value) noexcept { return NameIn(EventButtonsNames, value); }
std::string_view ToString(EventParametersButtons value) noexcept { return NameIn(EventParametersButtonsNames, value); }
std::string_view ToString(MultipleEventButtons value) noexcept { return NameIn(MultipleEventButtonsNames, value); }
std::string_view ToString(SingleEventButtons value) noexcept { return NameIn(SingleEventButtonsNames, value); }

}  // namespace Torvik::Analytics
