#pragma once
// Turns the player's controls into the car's throttle, steering and hand brake:
// the keyboard type reads the axes and keys each frame; the mobile type takes
// the on-screen pedals' and arrows' calls. The state goes to the car every frame.

#include "core/HubConnection.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"

namespace Torvik::Vehicle {
class VehicleController;
class CameraManager;
}  // namespace Torvik::Vehicle
namespace Torvik::Physics {
class Rigidbody;
}

namespace Torvik::Game {

enum class InputType { Keyboard = 0, Mobile = 1 };

class InputSystem : public Engine::Component {
public:
    void ThrottleForward();
    void ThrottleBackwards();
    /// Brake-and-reverse: at rest it engages reverse, rolling it only cuts the throttle.
    void HandBrake();
    void ThrottleRelease();
    void Steer(bool state);
    void SteerRelease();
    void Brake(bool state);

    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    InputType controllType = InputType::Keyboard;
    /// The car's controller, handed over by the spawner; empty before the spawn and once the car is gone.
    Engine::ComponentRef<Vehicle::VehicleController> controller;
    bool autoSwitch = false;
    float motorInput = 0.0f;
    float steerInput = 0.0f;
    bool handBrake = false;
    /// The on-screen arrows, shown for the touch controls; part of the HUD, which may go first.
    Engine::ObjectRef arrowKeys;
    Engine::ComponentRef<Vehicle::CameraManager> camManager;

protected:
    Engine::ComponentRef<Physics::Rigidbody> _controllerRB;

private:
    void TakeCar(Vehicle::VehicleController& car);
    bool ControllerAlive() const;

    HubConnection _carSpawned;
};

}  // namespace Torvik::Game
