#include "game/CarFlip.h"

#include "platform/engine/Math.h"
#include "platform/engine/Template.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/vehicle/VehicleController.h"

#include <nlohmann/json.hpp>

namespace Torvik::Game {

void CarFlip::OnStart() {
    if (auto* car = Vehicle::VehicleController::FirstActive()) _car = &car->Object();
}

void CarFlip::Flip() {
    // A button pressed before the car existed at start still finds it.
    // So does one pressed after its car was destroyed and another spawned.
    if (!_car || _car.Get()->IsDestroyPending())
        if (auto* car = Vehicle::VehicleController::FirstActive()) _car = &car->Object();
    auto* car = _car.Get();
    if (!car) return;
    auto& t = car->GetTransform();
    const float d = glm::dot(t.Rotation() * Engine::Vec3(0.0f, 1.0f, 0.0f), Engine::Vec3(0.0f, -1.0f, 0.0f));
    if (d > _flipMagnitude) t.SetRotation(Engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void CarFlip::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    _flipMagnitude = f.value("_flipMagnitude", _flipMagnitude);
}

}  // namespace Torvik::Game
