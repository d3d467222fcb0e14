#pragma once
// Names of analytics events and parameters. A value travels as its declared name (case and
// all), never as its number: ToString gives that name, or an empty text for a value that is
// not declared.

#include <string_view>

namespace Torvik::Analytics {

enum class EventButtons {
    ButtonClicked = 0,
    FirstLaunch = 1,
    AdBreak = 2,
    SceneChanged = 3,
    LevelCompleted = 4,
};

enum class EventParametersButtons {
    ButtonName = 0,
    SceneName = 1,
    AdBreakCount = 2,
    LevelName = 3,
};

/// Payload of AnalyticsEvents::OnMultipleEventButtonClicked.
enum class MultipleEventButtons {
    LevelCompleted = 0,
};

enum class SingleEventButtons {
    Drive = 0,
    Levels = 1,
    FreeMode = 2,
    FirstLevel = 3,
    TryOnline = 4,
    Online = 5,
    TryCarUnlock = 6,
    CarUnlock = 7,
};

std::string_view ToString(EventButtons value) noexcept;
std::string_view ToString(EventParametersButtons value) noexcept;
std::string_view ToString(MultipleEventButtons value) noexcept;
std::string_view ToString(SingleEventButtons value) noexcept;

}  // namespace Torvik::Analytics
