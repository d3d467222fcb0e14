/*
 * Converts scene values to names and back through one table, so the two directions cannot
 * disagree.
 */
#include "scenes/SceneEnum.h"

#include <array>
#include <utility>

namespace Torvik::Scenes {

namespace {
constexpr std::array<std::pair<SceneEnum, std::string_view>, 4> Names{{
    {SceneEnum::Garage, "Garage"},
    {SceneEnum::Levels, "Levels"},
    {SceneEnum::City, "City"},
    {SceneEnum::Online, "Online"},
}};
}  // namespace

std::string_view ToString(SceneEnum value) noexcept {
    for (const auto& [v, n] : Names)
        if (v == value) return n;
    // Reached only by a value outside the table, such as a cast integer.
    return {};
}

std::optional<SceneEnum> ParseSceneEnum(std::string_view text) noexcept {
    // The match is exact: "garage" finds nothing.
    for (const auto& [v, n] : Names)
        if (n == text) return v;
    return std::nullopt;
}

}  // namespace Torvik::Scenes
