/*
 * Turns on one group of scene objects by the stored mode name and the other group off. The groups
 * are gathered on waking, before the mode is applied to them.
 */
#include "game/levels/ModeSetter.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/store/SavedState.h"
#include "scenes/SceneEnum.h"

namespace Torvik::Game {

void ModeSetter::OnWake() {
    // The order matters: a group's position is compared with the number of the parsed mode, so 0
    // is free mode and 1 the levels.
    _allAssets = {_freemodeAssets, _levelsAssets};
    SetMode();
}

void ModeSetter::SetMode() {
    auto parsed = Scenes::ParseSceneEnum(Store::SavedState::GetString(_modePrefName, _defaultMode));
    // An unknown name falls back to group 0, while a missing key uses the default name.
    const int mode = parsed ? static_cast<int>(*parsed) : 0;
    size_t chosen = 0;
    for (size_t k = 0; k < _allAssets.size(); ++k) {
        if (static_cast<int>(k) == mode) chosen = k;
        else SetActive(_allAssets[k], false);
    }
    // Turned on last, so an object listed in both groups ends up on.
    SetActive(_allAssets[chosen], true);
}

void ModeSetter::SetActive(const std::vector<Engine::ObjectRef>& objects, bool active) {
    for (const auto& ref : objects)
        if (auto* o = ref.Get()) o->SetActive(active);
}

void ModeSetter::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("_levelsAssets")) ctx.ResolveObjects(f["_levelsAssets"], _levelsAssets);
    if (f.contains("_freemodeAssets")) ctx.ResolveObjects(f["_freemodeAssets"], _freemodeAssets);
}

}  // namespace Torvik::Game
