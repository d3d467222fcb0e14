/*
 * Paints a car through one material slot of a main renderer plus slot 0 of any extra renderers,
 * and puts the saved palette colour back at start. RestoreSavedColor turns the car id into a key,
 * the key into a palette index and the index into a SetColor call. Configure has to supply the
 * palette before OnStart, since an empty one ends the restore at once.
 */
#include "platform/vehicle/ColorLoader.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/SavedState.h"
#include "platform/vehicle/KitKeys.h"

#include <string>

namespace Torvik::Vehicle {

Render::Material* ColorLoader::Material() {
    // The renderer found is kept, so the search runs again only while there is none.
    if (!_renderer) _renderer = Object().GetComponentInChildren<Render::MeshRenderer>(true);
    if (!_renderer || _materialIndex < 0 || _materialIndex >= _renderer->MaterialCount()) return nullptr;
    // Its own copy: painting one car must not paint every car sharing the material.
    return _renderer->GetMaterial(_materialIndex);
}

void ColorLoader::SetColor(const Engine::Vec4& color) {
    if (auto* m = Material()) m->SetColor(color);
    // The extra renderers are painted even when the main material is missing.
    for (auto* renderer : _alsoPaint)
        if (renderer && renderer->MaterialCount() > 0) renderer->GetMaterial(0)->SetColor(color);
}

Engine::Vec4 ColorLoader::Color() {
    auto* m = Material();
    // Reads as opaque white when there is no material.
    return m ? m->Color() : Engine::Vec4(1.0f);
}

void ColorLoader::SetRenderer(Render::MeshRenderer* renderer, int materialIndex) {
    _renderer = renderer;
    _materialIndex = materialIndex;
}

void ColorLoader::RestoreSavedColor() {
    using Store::SavedState;
    if (_palette.empty() || !KitKeys::Ready("ColorLoader")) return;
    const KitKeys& keys = KitKeys::Current();
    // A `_carId` of 2 with the prefix "CarColor" reads "CarColor2", whichever car is selected; a
    // negative one follows the saved selection.
    const int id = _carId >= 0 ? _carId : SavedState::GetInt(keys.CarId, 0);
    const std::string key = std::string(keys.CarColorPrefix) + std::to_string(id);
    if (!SavedState::HasKey(key)) return;
    const int entry = SavedState::GetInt(key, -1);
    // A saved index can lie outside the palette: with four colours, entry 4 is refused and the car
    // keeps the paint it has.
    if (entry < 0 || entry >= static_cast<int>(_palette.size())) return;
    SetColor(_palette[entry]);
}

// At start rather than wake: the garage records the colours as built first.
void ColorLoader::OnStart() { RestoreSavedColor(); }

void ColorLoader::Configure(const Engine::Json& f, Engine::TemplateContext& context) {
    if (f.contains("renderer")) context.ResolveComponent(f["renderer"], _renderer);
    _materialIndex = f.value("materialIndex", _materialIndex);
    _carId = f.value("carId", _carId);
    if (f.contains("alsoPaint")) context.ResolveComponents(f["alsoPaint"], _alsoPaint);
    if (f.contains("palette") && f["palette"].is_array()) {
        // A configured palette replaces the old one instead of adding to it, so saved indices
        // count from its first colour.
        _palette.clear();
        for (const auto& c : f["palette"]) _palette.push_back(Engine::JsonColor(c));
    }
}

}  // namespace Torvik::Vehicle
