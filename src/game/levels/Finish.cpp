#include "game/levels/Finish.h"

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/LevelManager.h"
#include "platform/vehicle/TrailerConnection.h"
#include "platform/vehicle/VehicleController.h"

#include <cmath>

namespace Torvik::Game {

void Finish::OnTriggerEntered(Physics::Collider& other) {
    auto* controller = other.Object().GetComponent<Vehicle::VehicleController>();
    if (!controller) return;  // not the car's root
    _car = controller;
    Check();
}

void Finish::OnTriggerExited(Physics::Collider& other) {
    if (_trailer) return;  // the trailer's place is watched by itself
    if (other.Object().GetComponent<Vehicle::VehicleController>() != _car.Get()) return;
    _car = nullptr;
    _inside = false;
}

// The trigger reports first contact only; whether the car has come all the way in is
// watched each physics step until it leaves again.
void Finish::OnFixedStep() { Check(); }

bool Finish::Contains(const Engine::Vec3& worldPoint) const {
    auto* box = GetComponent<Physics::BoxCollider>();
    if (!box) return true;
    const Engine::Vec3 local = GetTransform().InverseTransformPoint(worldPoint) - box->Center();
    return std::abs(local.x) <= box->Size().x * 0.5f && std::abs(local.z) <= box->Size().z * 0.5f;
}

void Finish::Check() {
    if (_trailer) {
        // The trailer's own body carries no tag and no controller: watched each step, hooked or not.
        auto* trailer = _trailer.Get();
        auto* car = Vehicle::VehicleController::FirstActive();
        if (!trailer || !car || car->Object().IsDestroyPending()) return;
        const bool inside = trailer->IsConnected() && Contains(trailer->GetTransform().Position());
        if (inside && !_inside) Reach(*car);
        _inside = inside;
        return;
    }
    auto* car = _car.Get();
    if (!car || car->Object().IsDestroyPending()) return;
    const bool inside = Contains(car->GetTransform().Position());
    if (inside && !_inside) Reach(*car);
    _inside = inside;
}

Vehicle::LevelManager* Finish::Manager() const {
    if (auto* manager = _levelManager.Get()) return manager;
    auto* scene = Engine::SceneManager::Active();
    return scene ? scene->FindFirst<Vehicle::LevelManager>() : nullptr;
}

void Finish::Reach(Vehicle::VehicleController& car) {
    if (auto* manager = Manager()) {
        manager->PassLevel();  // does nothing once the level has ended
        if (manager->Result() != Vehicle::LevelResult::Passed) return;
    }
    if (auto* window = _finishWindow.Get()) window->SetActive(true);
    else Engine::Log::Error("Finish area \"{}\" has no _finishWindow set.", Object().Path());
    car.SetEnginePower(0.0f);
}

void Finish::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("_finishWindow")) ctx.ResolveObject(f["_finishWindow"], [this](Engine::SceneObject* o) { _finishWindow = o; });
    if (f.contains("_levelManager")) ctx.ResolveComponent(f["_levelManager"], _levelManager);
    if (f.contains("_trailer")) ctx.ResolveComponent(f["_trailer"], _trailer);
}

}  // namespace Torvik::Game
