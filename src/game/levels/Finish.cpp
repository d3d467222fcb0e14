#include "game/levels/Finish.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/VehicleController.h"

namespace Torvik::Game {

void Finish::OnTriggerEntered(Physics::Collider& other) {
    auto* controller = other.Object().GetComponent<Vehicle::VehicleController>();
    if (!controller) return;  // not the car
    if (_finishWindow) _finishWindow->SetActive(true);
    else Engine::Log::Error("Finish area \"{}\" has no _finishWindow set.", Object().Path());
    controller->SetEnginePower(0.0f);
}

void Finish::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("_finishWindow")) ctx.ResolveObject(f["_finishWindow"], [this](Engine::SceneObject* o) { _finishWindow = o; });
}

}  // namespace Torvik::Game
