#include "game/levels/LevelLoader.h"

#include "core/SavedKeys.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/store/SavedState.h"

#include <algorithm>

namespace Torvik::Game {

void LevelLoader::OnStart() {
    for (auto* l : Levels)
        if (l) l->SetActive(false);
    if (Levels.empty()) return;
    int id = Store::SavedState::GetInt(SavedKeys::LevelIdKey, 0);
    // Past the end: the last level; below zero (a damaged save): the first.
    size_t index = id < 0 ? 0 : std::min(static_cast<size_t>(id), Levels.size() - 1);
    if (Levels[index]) Levels[index]->SetActive(true);
}

void LevelLoader::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("Levels")) ctx.ResolveObjects(f["Levels"], Levels);
}

}  // namespace Torvik::Game
