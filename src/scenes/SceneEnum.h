#pragma once
// The game's scenes and modes. A scene is loaded by the name of its value; only
// "Garage" and "City" are ever loaded, "Levels" and "Online" travel only as text.

#include <optional>
#include <string_view>

namespace Torvik::Scenes {

enum class SceneEnum {
    Garage = 0,
    Levels = 1,
    City = 2,
    Online = 3,
};

/// The value's declared name ("Garage", "Levels", "City", "Online").
std::string_view ToString(SceneEnum value) noexcept;
/// The value named exactly by `text`, if any.
std::optional<SceneEnum> ParseSceneEnum(std::string_view text) noexcept;

}  // namespace Torvik::Scenes
