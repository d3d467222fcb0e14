#pragma once
// What the career's levels are: levels/levels.json of the content folder, one entry per level
// in play order. It is the one place that says how many levels there are; the content
// generator builds the level templates and the driving scene's level list from the same file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Torvik::Game {

class LevelCatalog {
public:
    /// The file, relative to the content folder.
    static constexpr std::string_view RelativePath = "levels/levels.json";

    /// Reads the catalogue of `contentDir`. When the file is missing or not a list of named
    /// levels, returns nothing and sets `*error` to a message that names the file.
    static std::optional<LevelCatalog> Load(const std::string& contentDir, std::string* error);
    /// The catalogue of the current content folder, or nothing (with the error logged).
    static std::optional<LevelCatalog> LoadCurrent();

    int Count() const { return static_cast<int>(_names.size()); }
    /// Display name of the level with this zero-based index ("Level 1").
    const std::string& Name(int index) const { return _names.at(static_cast<size_t>(index)); }
    /// Whether the level has a route to drive: a finish area to reach (checkpoints may be none).
    /// A level without one cannot end, so it cannot be played.
    bool HasRoute(int index) const { return _routes.at(static_cast<size_t>(index)); }

private:
    std::vector<std::string> _names;
    std::vector<bool> _routes;
};

}  // namespace Torvik::Game
