#pragma once
// Puts the car the garage selected into the driving scene, at the spawn point.

#include "core/Event.h"
#include "core/SavedKeys.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

#include <string>
#include <vector>

namespace Torvik::Engine {
class Template;
class Transform;
}  // namespace Torvik::Engine

namespace Torvik::Vehicle {
class VehicleController;
}

namespace Torvik::Game {

class InstantiateCar : public Engine::Component {
public:
    static constexpr std::string_view CarIndexKey = SavedKeys::CarIndexKey;

    /// The car templates of a folder that carry a vehicle controller, in folder order.
    static std::vector<const Engine::Template*> CarList(const std::string& folder);

    /// Raised right after a spawner has created its car, with the car's controller. The components
    /// that drive or follow the car subscribe when they wake: every component of a loading scene
    /// wakes before the spawner starts.
    static void AddOnCarSpawned(Handler<Vehicle::VehicleController&> handler);
    static void RemoveOnCarSpawned(Handler<Vehicle::VehicleController&> handler);
    /// Records `car` as the spawned car and raises OnCarSpawned (the spawner's own step; tests
    /// that build a car by hand hand it over the same way).
    static void SendCarSpawned(Vehicle::VehicleController& car);
    /// The car last spawned, while it exists: for a component that wakes after the spawn
    /// (a camera switched on later). Null before any spawn and once that car is destroyed.
    static Vehicle::VehicleController* SpawnedCar();

    void OnStart() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    std::string _carPrefabsFolderPath = "Prefabs/Cars";
    /// Where the car is made; read only at start.
    Engine::Transform* spawnTransform = nullptr;
    /// The car made at start (for the scene's tools; the game does not keep it), while it exists.
    Engine::SceneObject* Spawned() const { return _spawned.Get(); }

private:
    Engine::ObjectRef _spawned;
};

}  // namespace Torvik::Game
