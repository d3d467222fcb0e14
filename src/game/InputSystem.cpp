/*
 * Gathers throttle, steering and hand brake into three fields and sends them to the spawned car
 * every frame. In mobile mode on-screen controls set the fields through the public methods; in
 * keyboard mode OnUpdate overwrites them from the devices first. The car comes from the spawn
 * event or, if already there, at wake.
 */
#include "game/InputSystem.h"

#include "core/SavedKeys.h"
#include "game/InstantiateCar.h"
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
// Gives reverse throttle (-1) when the car's body is asleep and cuts the throttle to 0 otherwise,
// also when there is no body. The handBrake flag is left to Brake.
void InputSystem::HandBrake() {
    auto* body = _controllerRB.Get();
    const bool resting = body && body->IsSleeping();
    motorInput = resting ? -1.0f : 0.0f;
}
void InputSystem::ThrottleRelease() { motorInput = 0.0f; }
void InputSystem::Steer(bool state) { steerInput = state ? 1.0f : -1.0f; }
void InputSystem::SteerRelease() {
    // In keyboard mode the axis sets the steering each frame, so there is nothing to reset.
    if (controllType == InputType::Mobile) steerInput = 0.0f;
}
void InputSystem::Brake(bool state) { handBrake = state; }

void InputSystem::OnWake() {
    // Every component of the scene wakes before the spawner starts, so the event finds us listening.
    _carSpawned = HubConnection(&InstantiateCar::AddOnCarSpawned, &InstantiateCar::RemoveOnCarSpawned,
                                Handler<Vehicle::VehicleController&>::Bind<&InputSystem::TakeCar>(this));
    if (auto* car = InstantiateCar::SpawnedCar()) TakeCar(*car);
}

void InputSystem::OnDestroyed() { _carSpawned.Disconnect(); }

void InputSystem::TakeCar(Vehicle::VehicleController& car) {
    controller = &car;
    _controllerRB = car.GetComponent<Physics::Rigidbody>();
}

void InputSystem::OnStart() {
    if (autoSwitch) controllType = InputType::Mobile;
    camManager = GetComponent<Vehicle::CameraManager>();
    // 1 is the arrows scheme, which CustomInputSystem saves on wake; a missing key reads as 0 and
    // hides the arrows.
    if (auto* arrows = arrowKeys.Get()) arrows->SetActive(Store::SavedState::GetInt(SavedKeys::ControlTypeKey, 0) == 1);
}

// A car marked for destruction can still be reached through the reference, so both conditions are
// tested before any input is sent.
bool InputSystem::ControllerAlive() const {
    auto* car = controller.Get();
    return car && !car->Object().IsDestroyPending();
}

void InputSystem::OnUpdate() {
    if (!ControllerAlive()) return;
    if (controllType == InputType::Keyboard) {
        float v = Input::Input::GetAxis("Vertical");
        // Throttle is all or nothing: 0.2 becomes 1 and -0.05 becomes -1. Steering below keeps the
        // axis value as it is.
        motorInput = v == 0.0f ? 0.0f : (v < 0.0f ? -1.0f : 1.0f);
        steerInput = Input::Input::GetAxis("Horizontal");
        handBrake = Input::Input::GetKey(Input::Key::Space);
        if (auto* cameras = camManager.Get(); cameras && Input::Input::GetKeyDown(Input::Key::C)) cameras->NextCamera();
    }
    auto* car = controller.Get();
    // Sent every frame, so in mobile mode a pressed control keeps acting until its release changes
    // the field.
    car->SetThrottleInput(motorInput);
    car->SetSteerInput(steerInput);
    car->SetHandBrake(handBrake);
}

void InputSystem::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    controllType = Engine::JsonEnum(f, "controllType", {{"Keyboard", InputType::Keyboard}, {"Mobile", InputType::Mobile}},
                                    controllType);
    autoSwitch = f.value("autoSwitch", autoSwitch);
    if (f.contains("arrowKeys")) ctx.ResolveObject(f["arrowKeys"], [this](Engine::SceneObject* o) { arrowKeys = o; });
}

}  // namespace Torvik::Game
