#pragma once
// Turns the player's controls into the car's throttle, steering and hand brake:
// the keyboard type reads the axes and keys each frame; the mobile type takes
// the on-screen pedals' and arrows' calls. The state goes to the car every frame.

#include "platform/engine/Component.h"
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

    void OnStart() override;
    void OnUpdate() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    InputType controllType = InputType::Keyboard;
    Vehicle::VehicleController* controller = nullptr;
    bool autoSwitch = false;
    float motorInput = 0.0f;
    float steerInput = 0.0f;
    bool handBrake = false;
    Engine::SceneObject* arrowKeys = nullptr;
    Vehicle::CameraManager* camManager = nullptr;

protected:
    Physics::Rigidbody* _controllerRB = nullptr;

private:
    Engine::Routine StartRoutineSteps();
    bool ControllerAlive() const;

    // Who the car's components were when found: a destroyed car must not be read.
    std::uint64_t _controllerId = 0;
    std::uint64_t _controllerRBId = 0;
};

}  // namespace Torvik::Game
