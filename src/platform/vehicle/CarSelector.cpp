#include "platform/vehicle/CarSelector.h"

#include "platform/store/SavedState.h"

namespace Torvik::Vehicle {

using Store::SavedState;

void CarSelector::OnWake() { _id = SavedState::GetInt(CarIdKey, 0); }

void CarSelector::Select(int id) {
    const bool changed = id != _id || SavedState::GetInt(CarIdKey, -1) != id;
    _id = id;
    if (!changed) return;
    StoreCarId(id);
    OnChanged.Invoke();
}

void CarSelector::StoreCarId(int id) {
    if (!SavedState::HasKey(CarIdKey) || SavedState::GetInt(CarIdKey) != id) SavedState::SetInt(CarIdKey, id);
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
