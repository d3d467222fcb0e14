#pragma once
// The garage's car catalogue: one car shown at a time, stepped through with two arrows
// that wrap at both ends. The shown index is saved at every step; whether the shown car is
// owned is announced on the menu hub, and the kit's car selector (on the anchor object) is
// kept on the shown car so paint and upgrades go to it.
//
// A car that is not owned can be looked at but never driven: when the garage is left for a
// drive with a locked car shown, the last owned car shown becomes the selection again.
//
// Content: {"type": "CarSelection", "_carsTransform": "/Turntable/Cars",
//           "_carsData": [{"Prefab": "Prefabs/Cars/01_Hatchback", "Price": 0}, ...],
//           "_carsStats": ["/Menu/Car Info/Hatchback", ...]}

#include "core/CarData.h"
#include "core/SavedKeys.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/vehicle/CarSelector.h"

#include <functional>
#include <vector>

namespace Torvik::Menu {

class CarLoad;

class CarSelection : public Engine::Component {
public:
    static constexpr std::string_view CarIndexKey = SavedKeys::CarIndexKey;
    static constexpr std::string_view BoughtKey = SavedKeys::BoughtCarPrefix;

    using CarsLoaded = std::function<void()>;

    void SelectLeft();
    void SelectRight();
    void SetCarIndex(int value, bool save);
    void UpdateIndex();
    int GetCarIndex() const { return _carIndex; }
    void UnlockOfferCar();
    void UnlockSpecialCar();

    int AddOnCarsLoaded(CarsLoaded listener);
    void RemoveOnCarsLoaded(int id);

    const std::vector<CarData>& CarsData() const { return _carsData; }
    /// Price of the car shown now (0 outside the catalogue).
    int CurrentPrice() const;
    static bool IsOwned(int index);

    void OnWake() override;
    void OnDestroyed() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    std::vector<Engine::ComponentRef<CarLoad>> Cars;

private:
    /// Only car `index` and its statistics panel on.
    void Show(int index);
    void Unlock(int index);
    void SyncSelector(bool owned);
    void OnOwnedShown();
    void OnLockedShown();
    /// Before a drive: never leave a locked car as the one to spawn.
    void KeepOwnedCarSelected();

    Engine::Transform* _carsTransform = nullptr;  // read only while the cars are made, at wake
    std::vector<CarData> _carsData;
    std::vector<Engine::ObjectRef> _carsStats;
    int _carIndex = 0;
    int _maxCarIndex = -1;
    int _lastOwned = 0;
    Engine::ComponentRef<Vehicle::CarSelector> _selector;
    std::vector<Engine::ObjectRef> _instances;  // the car objects, in catalogue order
    bool _subscribed = false;
    std::vector<std::pair<int, CarsLoaded>> _onCarsLoaded;
    int _nextListenerId = 0;
};

}  // namespace Torvik::Menu
