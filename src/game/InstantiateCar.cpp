/*
 * Filters a folder's templates down to those with a vehicle controller, instantiates the one the
 * saved index selects, and announces it. The index counts positions in the filtered list, not in
 * the folder, so code that saves it has to count the list CarList returns. The event and the last
 * spawned car are shared by the whole program rather than held by one spawner.
 */
#include "game/InstantiateCar.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/store/SavedState.h"
#include "platform/vehicle/VehicleController.h"

#include <nlohmann/json.hpp>

namespace Torvik::Game {

using Engine::Json;

namespace {
Event<Vehicle::VehicleController&> s_onCarSpawned;
Engine::ComponentRef<Vehicle::VehicleController> s_spawnedCar;

// A template's root carries a vehicle controller when its recipe (or the template it builds on) lists one.
bool HasController(const Json& recipe, int depth = 0) {
    if (recipe.contains("components"))
        for (const auto& c : recipe["components"])
            if (c.value("type", "") == "VehicleController") return true;
    // The base template is asked only when the recipe's own components do not settle it, and at
    // most four bases up, so templates that build on each other in a circle still end the search.
    if (depth < 4 && recipe.contains("template"))
        if (const auto* base = Engine::Template::Get(recipe["template"].get<std::string>()))
            return HasController(base->Recipe(), depth + 1);
    return false;
}
}  // namespace

void InstantiateCar::AddOnCarSpawned(Handler<Vehicle::VehicleController&> handler) { s_onCarSpawned.Add(handler); }
void InstantiateCar::RemoveOnCarSpawned(Handler<Vehicle::VehicleController&> handler) {
    s_onCarSpawned.Remove(handler);
}
void InstantiateCar::SendCarSpawned(Vehicle::VehicleController& car) {
    // Recorded before the event goes out, so a handler that asks SpawnedCar already gets this car.
    s_spawnedCar = &car;
    s_onCarSpawned.Send(car);
}
Vehicle::VehicleController* InstantiateCar::SpawnedCar() { return s_spawnedCar.Get(); }

std::vector<const Engine::Template*> InstantiateCar::CarList(const std::string& folder) {
    std::vector<const Engine::Template*> cars;
    for (const auto* t : Engine::ResourceFolder::LoadAll(folder))
        if (HasController(t->Recipe())) cars.push_back(t);
    return cars;
}

void InstantiateCar::OnStart() {
    auto cars = CarList(_carPrefabsFolderPath);
    // Index 0 below is the fallback for a bad index, so an empty list has to be turned away first.
    if (cars.empty()) {
        Engine::Log::Error("No car templates with a vehicle controller in \"{}\"; no car is created.", _carPrefabsFolderPath);
        return;
    }
    int index = Store::SavedState::HasKey(CarIndexKey) ? Store::SavedState::GetInt(CarIndexKey, 0) : 0;
    // With three cars 0 to 2 are valid; a stored 3 or -1 becomes 0.
    if (index < 0 || index >= static_cast<int>(cars.size())) {
        // A stored index past the list (a catalogue that shrank, a hand-edited save) would leave the
        // player without a car; drive the first one instead.
        Engine::Log::Warning("\"{}\" = {} names no car of the {} in \"{}\"; creating car 0.", CarIndexKey, index,
                             cars.size(), _carPrefabsFolderPath);
        index = 0;
    }
    Engine::Vec3 position = spawnTransform ? spawnTransform->Position() : GetTransform().Position();
    Engine::Quat rotation = spawnTransform ? spawnTransform->Rotation() : GetTransform().Rotation();
    Engine::SceneObject& spawned = cars[index]->Instantiate(position, rotation);
    _spawned = &spawned;
    // The car list holds only templates whose root carries a controller.
    if (auto* car = spawned.GetComponent<Vehicle::VehicleController>()) SendCarSpawned(*car);
}

void InstantiateCar::Configure(const Json& f, Engine::TemplateContext& ctx) {
    _carPrefabsFolderPath = f.value("_carPrefabsFolderPath", _carPrefabsFolderPath);
    if (f.contains("spawnTransform"))
        ctx.ResolveObject(f["spawnTransform"], [this](Engine::SceneObject* o) {
            // With no object found the pointer is null, and OnStart uses the spawner's own place.
            spawnTransform = o ? &o->GetTransform() : nullptr;
        });
}

}  // namespace Torvik::Game
