#include "game/InputSystem.h"

#include "core/SavedKeys.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/input/InputDevices.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/SavedState.h"
#include "platform/vehicle/CameraManager.h"
#include "platform/vehicle/VehicleController.h"

namespace Torvik::Game {

void InputSystem::ThrottleForward() { motorInput = 1.0f; }
void InputSystem::ThrottleBackwards() { motorInput = -1.0f; }
void InputSystem::HandBrake() {
    const bool resting = Engine::Component::IsAlive(_controllerRB, _controllerRBId) && _controllerRB->IsSleeping();
    motorInput = resting ? -1.0f : 0.0f;
}
void InputSystem::ThrottleRelease() { motorInput = 0.0f; }
void InputSystem::Steer(bool state) { steerInput = state ? 1.0f : -1.0f; }
void InputSystem::SteerRelease() {
    if (controllType == InputType::Mobile) steerInput = 0.0f;
}
void InputSystem::Brake(bool state) { handBrake = state; }

void InputSystem::OnStart() { StartRoutine(StartRoutineSteps()); }

Engine::Routine InputSystem::StartRoutineSteps() {
    if (autoSwitch) controllType = InputType::Mobile;
    camManager = GetComponent<Vehicle::CameraManager>();
    if (arrowKeys) arrowKeys->SetActive(Store::SavedState::GetInt(SavedKeys::ControlTypeKey, 0) == 1);
    co_await Engine::WaitEndOfFrame{};  // the spawner's car exists by now
    if (auto* scene = Engine::SceneManager::Active()) controller = scene->FindFirst<Vehicle::VehicleController>();
    _controllerRB = controller ? controller->GetComponent<Physics::Rigidbody>() : nullptr;
    _controllerId = controller ? controller->InstanceId() : 0;
    _controllerRBId = _controllerRB ? _controllerRB->InstanceId() : 0;
}

bool InputSystem::ControllerAlive() const {
    return Engine::Component::IsAlive(controller, _controllerId) && !controller->Object().IsDestroyPending();
}

void InputSystem::OnUpdate() {
    if (!ControllerAlive()) return;
    if (controllType == InputType::Keyboard) {
        float v = Input::Input::GetAxis("Vertical");
        motorInput = v == 0.0f ? 0.0f : (v < 0.0f ? -1.0f : 1.0f);
        steerInput = Input::Input::GetAxis("Horizontal");
        handBrake = Input::Input::GetKey(Input::Key::Space);
        if (Input::Input::GetKeyDown(Input::Key::C) && camManager) camManager->NextCamera();
    }
    controller->SetThrottleInput(motorInput);
    controller->SetSteerInput(steerInput);
    controller->SetHandBrake(handBrake);
}

void InputSystem::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    controllType = Engine::JsonEnum(f, "controllType", {{"Keyboard", InputType::Keyboard}, {"Mobile", InputType::Mobile}},
                                    controllType);
    autoSwitch = f.value("autoSwitch", autoSwitch);
    if (f.contains("arrowKeys")) ctx.ResolveObject(f["arrowKeys"], [this](Engine::SceneObject* o) { arrowKeys = o; });
}

}  // namespace Torvik::Game
