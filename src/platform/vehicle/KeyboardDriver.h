#pragma once
// Drives the car on its object from the keyboard (the proving ground; the game has its own
// input system): "Vertical" for throttle, "Horizontal" for steering, Space for the hand brake,
// C for the next camera of the first camera manager in the scene.

#include "platform/engine/Component.h"

namespace Torvik::Physics {
class WheelCollider;
}

namespace Torvik::Vehicle {

class KeyboardDriver : public Engine::Component {
public:
    void OnUpdate() override;
};

/// A plain chase view for the proving ground: stays behind and above VehicleController::FirstActive().
/// Content: "distance": 7  "height": 2.8  "damping": 4 (per second)
class ChaseCamera : public Engine::Component {
public:
    void OnLateUpdate() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    float _distance = 7.0f;
    float _height = 2.8f;
    float _damping = 4.0f;
};

/// Puts a wheel mesh where its wheel collider is (steer, travel and spin included).
/// Content: "wheel": "path#WheelCollider"
class WheelVisual : public Engine::Component {
public:
    void SetWheel(Physics::WheelCollider* wheel);
    void OnLateUpdate() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    Engine::ComponentRef<Physics::WheelCollider> _wheel;
};

}  // namespace Torvik::Vehicle
