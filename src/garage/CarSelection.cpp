/*
 * Builds the showroom cars at wake and keeps one of them visible. Arrow steps and unlocks go
 * through SetCarIndex, which updates the index, tells the selector and the menu hub, and shows the
 * car. The hub's owned and locked events come back to this class, so a purchase made elsewhere
 * updates the selector and the last owned car in the same way. On destruction, a locked selection
 * in the saved state is replaced by the last owned car.
 */
#include "garage/CarSelection.h"

#include "core/MenuUIEvents.h"
#include "garage/CarLoad.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/SavedState.h"
#include "platform/vehicle/CarSelector.h"
#include "platform/vehicle/VehicleAudio.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Torvik::Menu {

using Store::SavedState;

using SavedKeys::Indexed;

// A missing flag reads as 0, so a car without a saved entry counts as locked.
bool CarSelection::IsOwned(int index) { return SavedState::GetInt(Indexed(BoughtKey, index), 0) == 1; }

void CarSelection::OnWake() {
    // Car 0 is marked owned at every wake, because the code below falls back to it when no other
    // owned car can be used.
    SavedState::SetInt(Indexed(BoughtKey, 0), 1);
    if (SavedState::HasKey(CarIndexKey)) {
        _carIndex = SavedState::GetInt(CarIndexKey, 0);
    } else {
        _carIndex = 0;
        SavedState::SetInt(CarIndexKey, 0);
    }
    // The catalogue must already be configured here, since the cars are created only in this loop.
    // Each is parented to the anchor, placed on it and left inactive until Show picks one.
    for (const CarData& data : _carsData) {
        if (!data.Prefab || !_carsTransform) {
            Engine::Log::Error("Car catalogue entry {} has no template or the catalogue no anchor; it is skipped.",
                               Cars.size());
            continue;
        }
        Engine::SceneObject& car = data.Prefab->Instantiate(&_carsTransform->Object());
        car.GetTransform().SetPosition(_carsTransform->Position());
        car.GetTransform().SetRotation(_carsTransform->Rotation());
        car.SetActive(false);
        if (auto* audio = car.GetComponent<Vehicle::VehicleAudio>()) audio->SetEnabled(false);
        // A showroom car stands on its turntable: it must neither roll nor fall off it.
        if (auto* body = car.GetComponent<Physics::Rigidbody>()) body->SetKinematic(true);
        Cars.push_back(car.GetComponent<CarLoad>());
        _instances.push_back(&car);
    }
    // With no cars created this is -1, the value the other methods test before touching the
    // catalogue.
    _maxCarIndex = static_cast<int>(_instances.size()) - 1;
    // A stored index past a catalogue that shrank would show nothing: wrap it as the arrows do.
    if (_carIndex < 0 || _carIndex > _maxCarIndex) {
        Engine::Log::Warning("\"{}\" = {} is outside the catalogue of {}; showing car 0.", CarIndexKey, _carIndex,
                             _instances.size());
        _carIndex = 0;
    }
    _lastOwned = SavedState::GetInt(SavedKeys::LastOwnedCarKey, 0);
    if (IsOwned(_carIndex)) _lastOwned = _carIndex;
    // The owned car on show takes precedence over the saved one, and an unusable result becomes 0.
    // With cars 0 to 2, car 2 shown but locked and car 1 saved and owned, _lastOwned stays 1.
    if (_lastOwned < 0 || _lastOwned > _maxCarIndex || !IsOwned(_lastOwned)) _lastOwned = 0;
    if (_carsTransform) _selector = _carsTransform->Object().GetComponent<Vehicle::CarSelector>();
    if (!_selector.Get()) Engine::Log::Warning("The car anchor has no CarSelector; paint and upgrades stay on car {}.", SavedState::GetInt(SavedKeys::CarIdKey, 0));
    if (auto* selector = _selector.Get()) {
        selector->Select(_carIndex);
        selector->SetAvailable(IsOwned(_carIndex));
    }
    // Leaving here keeps _subscribed false, so OnDestroyed does not remove handlers that were
    // never added.
    if (_maxCarIndex < 0) return;
    Show(_carIndex);
    MenuUIEvents::SendOnSwitchingCar(_carsData[_carIndex]);
    // Iterating over a copy lets a listener add or remove listeners without invalidating the loop.
    // The list is run only here, so a listener registered after wake is not called.
    auto listeners = _onCarsLoaded;
    for (auto& [id, listener] : listeners) listener();
    MenuUIEvents::AddOnEndChoosingCar(Handler<>::Bind<&CarSelection::OnOwnedShown>(this));
    MenuUIEvents::AddOnChoosingCar(Handler<>::Bind<&CarSelection::OnLockedShown>(this));
    _subscribed = true;
}

void CarSelection::OnDestroyed() {
    if (_subscribed) {
        MenuUIEvents::RemoveOnEndChoosingCar(Handler<>::Bind<&CarSelection::OnOwnedShown>(this));
        MenuUIEvents::RemoveOnChoosingCar(Handler<>::Bind<&CarSelection::OnLockedShown>(this));
    }
    // Runs for an empty catalogue as well, where it returns at once.
    KeepOwnedCarSelected();
}

void CarSelection::SelectLeft() { SetCarIndex(_carIndex - 1, true); }
void CarSelection::SelectRight() { SetCarIndex(_carIndex + 1, true); }

// Values past either end wrap to the opposite end, not by modulo: with four cars, -1 gives 3,
// while 4 and 9 both give 0. With save false the stored index stays behind the shown one.
void CarSelection::SetCarIndex(int value, bool save) {
    if (_maxCarIndex < 0) return;
    int index = value;
    if (value > _maxCarIndex) index = 0;
    else if (value < 0) index = _maxCarIndex;
    // Set before the hub calls, because OnOwnedShown reads _carIndex to decide which car the event
    // concerns.
    _carIndex = index;
    if (auto* selector = _selector.Get()) selector->Select(index);
    MenuUIEvents::SendOnSwitchingCar(_carsData[index]);
    const int bought = SavedState::GetInt(Indexed(BoughtKey, index), 0);
    MenuUIEvents::SendOnEndChoosingSpecialCar();
    // Exactly one of the two events is sent, and this class's own handlers use it to set the
    // selector's availability.
    if (bought == 1) MenuUIEvents::SendOnEndChoosingCar();
    else MenuUIEvents::SendOnChoosingCar();
    if (save) SavedState::SetInt(CarIndexKey, index);
    Show(index);
}

// Everything is switched off before the chosen pair is switched on, so a panel shared by several
// cars still ends up visible. A statistics list shorter than the car list is allowed; the missing
// panels are skipped.
void CarSelection::Show(int index) {
    auto setActive = [](const std::vector<Engine::ObjectRef>& objects, int i, bool active) {
        if (i < static_cast<int>(objects.size()))
            if (auto* o = objects[i].Get()) o->SetActive(active);
    };
    for (int i = 0; i < static_cast<int>(_instances.size()); ++i) {
        setActive(_instances, i, false);
        setActive(_carsStats, i, false);
    }
    setActive(_carsStats, index, true);
    setActive(_instances, index, true);
}

// Adopts an index written to the saved state by other code, repeating the announcements even if it
// has not changed.
void CarSelection::UpdateIndex() { SetCarIndex(SavedState::GetInt(CarIndexKey, 0), true); }

void CarSelection::Unlock(int index) {
    if (index < 0 || index > _maxCarIndex) {
        Engine::Log::Warning("The catalogue of {} cars has no car {} to unlock.", _instances.size(), index);
        return;
    }
    // The flag is written first because SetCarIndex reads it to choose between the owned and
    // locked events.
    SavedState::SetInt(Indexed(BoughtKey, index), 1);
    SetCarIndex(index, true);
}

// The offer car is the last but one: index 3 of five. With a single car the index is -1, which
// Unlock rejects with a warning.
void CarSelection::UnlockOfferCar() { Unlock(_maxCarIndex - 1); }
void CarSelection::UnlockSpecialCar() { Unlock(_maxCarIndex); }

int CarSelection::CurrentPrice() const {
    return _carIndex >= 0 && _carIndex < static_cast<int>(_carsData.size()) ? _carsData[_carIndex].Price : 0;
}

// The hub's "owned" and "locked" announcements also come from purchases and unlocks: they keep
// the kit's selector and the car to drive in step with what is shown.
void CarSelection::OnOwnedShown() {
    // The event carries no car, so ownership of the shown one is checked before it becomes the car
    // to fall back on.
    if (!IsOwned(_carIndex)) return;
    _lastOwned = _carIndex;
    // The default of -1 matches no shown car, so the first record is written even for car 0; later
    // calls write only on a change.
    if (SavedState::GetInt(SavedKeys::LastOwnedCarKey, -1) != _carIndex) SavedState::SetInt(SavedKeys::LastOwnedCarKey, _carIndex);
    if (auto* selector = _selector.Get()) selector->SetAvailable(true);
}

void CarSelection::OnLockedShown() {
    // _lastOwned is left alone, so browsing locked cars does not lose the car to drive.
    if (auto* selector = _selector.Get()) selector->SetAvailable(false);
}

void CarSelection::KeepOwnedCarSelected() {
    if (_maxCarIndex < 0) return;
    // Checks the stored index, not _carIndex, since the two differ after a SetCarIndex call
    // without saving. If 3 is stored but locked and _lastOwned is 1, both the saved index and the
    // selector's car id become 1.
    const int stored = SavedState::GetInt(CarIndexKey, 0);
    if (stored >= 0 && stored <= _maxCarIndex && IsOwned(stored)) return;
    Engine::Log::Info("Car {} is not owned; car {} is the one to drive.", stored, _lastOwned);
    SavedState::SetInt(CarIndexKey, _lastOwned);
    Vehicle::CarSelector::StoreCarId(_lastOwned);
}

// Ids start at 1 and are not reused after a removal, so an old id cannot remove a newer listener.
int CarSelection::AddOnCarsLoaded(CarsLoaded listener) {
    _onCarsLoaded.push_back({++_nextListenerId, std::move(listener)});
    return _nextListenerId;
}

void CarSelection::RemoveOnCarsLoaded(int id) {
    std::erase_if(_onCarsLoaded, [id](const auto& l) { return l.first == id; });
}

void CarSelection::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("_carsTransform"))
        ctx.ResolveObject(f["_carsTransform"], [this](Engine::SceneObject* o) { _carsTransform = o ? &o->GetTransform() : nullptr; });
    // A valid list replaces the whole catalogue; an absent or malformed one leaves it as it was.
    if (f.contains("_carsData") && f["_carsData"].is_array()) {
        _carsData.clear();
        for (const auto& entry : f["_carsData"]) {
            CarData data;
            data.Prefab = Engine::Template::Get(entry.value("Prefab", ""));
            data.Price = entry.value("Price", 0);
            _carsData.push_back(data);
        }
    }
    if (f.contains("_carsStats")) ctx.ResolveObjects(f["_carsStats"], _carsStats);
}

}  // namespace Torvik::Menu
