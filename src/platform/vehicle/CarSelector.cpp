/*
 * Holds the selected car's id and its availability, mirrors the id into the saved state, and
 * raises OnChanged when either changes. OnWake reads the saved id back without raising the event.
 */
#include "platform/vehicle/CarSelector.h"

#include "platform/engine/Template.h"
#include "platform/store/SavedState.h"
#include "platform/vehicle/KitKeys.h"

namespace Torvik::Vehicle {

using Store::SavedState;

void CarSelector::OnWake() {
    if (KitKeys::Ready("CarSelector")) _id = SavedState::GetInt(KitKeys::Current().CarId, 0);
}

void CarSelector::Select(int id) {
    // The default of -1 makes a missing key count as a change: Select(0) on an empty save still
    // stores 0 and raises the event.
    const bool changed = id != _id || (KitKeys::Ready("CarSelector") && SavedState::GetInt(KitKeys::Current().CarId, -1) != id);
    _id = id;
    if (!changed) return;
    // Stored before the event, so a listener that reads the key finds the new car.
    StoreCarId(id);
    OnChanged.Invoke();
}

void CarSelector::StoreCarId(int id) {
    if (!KitKeys::Ready("CarSelector")) return;
    const std::string_view key = KitKeys::Current().CarId;
    // Without HasKey, id 0 would equal the default and never be written.
    if (!SavedState::HasKey(key) || SavedState::GetInt(key, 0) != id) SavedState::SetInt(key, id);
}

void CarSelector::SetAvailable(bool available) {
    if (available == _available) return;
    _available = available;
    OnChanged.Invoke();
}

void CarSelector::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("onChanged")) OnChanged.Configure(f["onChanged"], ctx);
}

}  // namespace Torvik::Vehicle
