/*
 * Walks its children when it wakes and turns on the one whose position equals the saved level
 * index, so the children must stand in the catalogue's order. The level's spawn point then goes to
 * the car spawner. The other children are left as they are: nothing here turns them off.
 */
#include "game/levels/LevelsSetup.h"

#include "core/SavedKeys.h"
#include "game/InstantiateCar.h"
#include "game/levels/Finish.h"
#include "game/levels/LevelCatalog.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/store/SavedState.h"

namespace Torvik::Game {

int LevelsSetup::GetCurrentLVL() { return Store::SavedState::GetInt(SavedKeys::LevelIdKey, 0); }

void LevelsSetup::OnWake() {
    // Without the catalogue no level can be told from a stray index (the error is logged).
    const auto catalog = LevelCatalog::LoadCurrent();
    if (!catalog) return;
    // The catalogue is never empty, so this is at least 0.
    const int last = catalog->Count() - 1;
    // Children, not a copy: activating a level does not reorder them.
    const auto& children = Object().Children();
    for (size_t i = 0; i < children.size(); ++i) {
        // An index past the end goes back to the first level and is saved, so later readers of the
        // key see 0 as well. With 4 levels, last is 3 and a saved 4 becomes 0.
        if (GetCurrentLVL() > last) Store::SavedState::SetInt(SavedKeys::LevelIdKey, 0);
        if (static_cast<int>(i) <= last && static_cast<int>(i) == GetCurrentLVL()) {
            children[i]->SetActive(true);
            // The search includes inactive objects, so a finish area that is still turned off
            // counts. A level without one is reported but stays on.
            if (!children[i]->GetComponentInChildren<Finish>(/*includeInactive=*/true))
                Engine::Log::Error("Level \"{}\" has no route: without a finish area it cannot end. Its entry in {} "
                                   "needs a \"finish\" (content error).",
                                   children[i]->Path(), LevelCatalog::RelativePath);
            Engine::SceneObject* spawn = children[i]->FindChild(SpawnPointName);
            if (!spawn)
                Engine::Log::Warning("Level \"{}\" has no child \"{}\"; the car starts at the spawner's own point.",
                                     children[i]->Path(), SpawnPointName);
            else if (auto* spawner = _instantiateCarScript.Get())
                spawner->spawnTransform = &spawn->GetTransform();
        }
    }
}

void LevelsSetup::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("_instantiateCarScript")) ctx.ResolveComponent(f["_instantiateCarScript"], _instantiateCarScript);
}

}  // namespace Torvik::Game
