/*
 * Turns a palette index into a saved choice and a visible paint. SetColor checks the index, stores
 * it under a key made for the selected car, then looks for the car in the scene and paints it, so
 * the choice is kept even when there is nothing to paint.
 */
#include "garage/ColorPicker.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/store/SavedState.h"
#include "platform/vehicle/ColorLoader.h"

#include <string>

namespace Torvik::Menu {

using Store::SavedState;

void ColorPicker::SetColor(int id) {
    // With an empty palette every id is refused. Nothing has been saved at this point, so a bad id
    // leaves the stored choice alone too.
    if (id < 0 || id >= static_cast<int>(Colors.size())) {
        Engine::Log::Warning("Palette entry {} does not exist (the palette has {}); the paint is unchanged.", id,
                             Colors.size());
        return;
    }
    // Car 0 is assumed when no selection has been saved.
    const int carId = SavedState::GetInt(CarIdKey, 0);
    SavedState::SetInt(SavedKeys::Indexed(CarColorKey, carId), id);
    auto* car = Engine::SceneObject::FindWithTag("Player");
    auto* loader = car ? car->GetComponentInChildren<Vehicle::ColorLoader>() : nullptr;
    if (!loader) {
        Engine::Log::Warning("No car with a colour loader is shown; the paint is saved for car {} only.", carId);
        return;
    }
    // The range check above is what makes this index valid.
    loader->SetColor(Colors[id]);
}

void ColorPicker::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    // A missing or non-array value keeps the present palette; an array, even an empty one,
    // replaces it. What gets saved is the position in this list, so reordering the entries changes
    // the colour a saved id stands for.
    if (!f.contains("Colors") || !f["Colors"].is_array()) return;
    Colors.clear();
    for (const auto& c : f["Colors"]) Colors.push_back(Engine::JsonColor(c));
}

}  // namespace Torvik::Menu
