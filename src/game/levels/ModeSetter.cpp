#include "game/levels/ModeSetter.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/store/SavedState.h"
#include "scenes/SceneEnum.h"

namespace Torvik::Game {

void ModeSetter::OnWake() {
    _allAssets = {_freemodeAssets, _levelsAssets};
    SetMode();
}

void ModeSetter::SetMode() {
    auto parsed = Scenes::ParseSceneEnum(Store::SavedState::GetString(_modePrefName, _defaultMode));
    const int mode = parsed ? static_cast<int>(*parsed) : 0;
    size_t chosen = 0;
    for (size_t k = 0; k < _allAssets.size(); ++k) {
        if (static_cast<int>(k) == mode) chosen = k;
        else DisableMode(_allAssets[k]);
    }
    EnableMode(_allAssets[chosen]);
}

void ModeSetter::EnableMode(const std::vector<Engine::SceneObject*>& objects) {
    for (auto* o : objects)
        if (o) o->SetActive(true);
}

void ModeSetter::DisableMode(const std::vector<Engine::SceneObject*>& objects) {
    for (auto* o : objects)
        if (o) o->SetActive(false);
}

void ModeSetter::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("_levelsAssets")) ctx.ResolveObjects(f["_levelsAssets"], _levelsAssets);
    if (f.contains("_freemodeAssets")) ctx.ResolveObjects(f["_freemodeAssets"], _freemodeAssets);
}

}  // namespace Torvik::Game
