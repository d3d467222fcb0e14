#include "game/levels/LevelsSetup.h"

#include "core/SavedKeys.h"
#include "game/InstantiateCar.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/store/SavedState.h"

namespace Torvik::Game {

int LevelsSetup::GetCurrentLVL() { return Store::SavedState::GetInt(SavedKeys::LevelIdKey, 0); }

void LevelsSetup::OnWake() {
    // Children, not a copy: activating a level does not reorder them.
    const auto& children = Object().Children();
    for (size_t i = 0; i < children.size(); ++i) {
        if (GetCurrentLVL() > MaxLevels - 1) Store::SavedState::SetInt(SavedKeys::LevelIdKey, 0);
        if (static_cast<int>(i) <= MaxLevels - 1 && static_cast<int>(i) == GetCurrentLVL()) {
            children[i]->SetActive(true);
            Engine::SceneObject* spawn = children[i]->Child(0);
            if (_instantiateCarScript && spawn) _instantiateCarScript->spawnTransform = &spawn->GetTransform();
        }
    }
}

void LevelsSetup::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("_instantiateCarScript")) ctx.ResolveComponent(f["_instantiateCarScript"], _instantiateCarScript);
}

}  // namespace Torvik::Game
