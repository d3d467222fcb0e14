/*
 * Reads the JSON level list into two parallel vectors, names and route flags, that share one
 * zero-based index. Loading is all or nothing: the first bad entry drops the whole catalogue, so a
 * caller that gets one can count on at least one level. LoadCurrent is Load with the content
 * folder filled in and the error sent to the log.
 */
#include "game/levels/LevelCatalog.h"

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace Torvik::Game {

std::optional<LevelCatalog> LevelCatalog::Load(const std::string& contentDir, std::string* error) {
    const std::string path = contentDir + "/" + std::string(RelativePath);
    auto fail = [&](const std::string& why) -> std::optional<LevelCatalog> {
        if (error) *error = path + ": " + why;
        return std::nullopt;
    };
    std::ifstream in(path);
    if (!in) return fail("cannot be read; it lists the game's levels");
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw.
    nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded()) return fail("is not valid JSON");
    if (!data.is_object() || !data.contains("levels") || !data["levels"].is_array())
        return fail("needs a \"levels\" list");
    LevelCatalog catalog;
    const auto& levels = data["levels"];
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& entry = levels[i];
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
            return fail("/levels/" + std::to_string(i) + ": a level needs a \"name\" text");
        catalog._names.push_back(entry["name"].get<std::string>());
        // A level without a "finish" object is kept and flagged false, so both vectors grow
        // together and the indices stay in step.
        catalog._routes.push_back(entry.contains("finish") && entry["finish"].is_object());
    }
    if (catalog._names.empty()) return fail("\"levels\" is empty; the game needs at least one level");
    return catalog;
}

std::optional<LevelCatalog> LevelCatalog::LoadCurrent() {
    std::string error;
    auto catalog = Load(Engine::Paths::ContentDir(), &error);
    if (!catalog) Engine::Log::Error("{}", error);
    return catalog;
}

}  // namespace Torvik::Game
