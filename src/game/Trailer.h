#pragma once
// A towed trailer on its own wheels: it keeps its wheel meshes on its wheel colliders and,
// while switched active, gives its grounded wheels a small drive torque so it rolls freely
// behind the car instead of dragging. Active also means its lights are on and its joint
// collides with the car that tows it. The scene switches it (the trailer connection's
// onConnected calls SetActive(true) when the car hooks up).
//
// Sits on the trailer's root, beside its Rigidbody, ConfigurableJoint and TrailerLights.
// Content: {"type": "Trailer", "Wheel_Colliders": ["Wheel L#WheelCollider", ...],
//           "Wheel_Transforms": ["Wheel L Mesh", ...], "centerOfMass": [0, 0.6, 0.25], "isActive": false,
//           "parkingBrake": 0}

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <vector>

namespace Torvik::Physics {
class Rigidbody;
class WheelCollider;
}  // namespace Torvik::Physics

namespace Torvik::Game {

class Trailer : public Engine::Component {
public:
    /// Drive torque of each grounded wheel while active, N·m.
    static constexpr float WheelTorque = 0.5f;

    std::vector<Engine::ComponentRef<Physics::WheelCollider>> Wheel_Colliders;
    /// The wheel meshes, in the order of Wheel_Colliders.
    std::vector<Engine::SceneObject*> Wheel_Transforms;
    Engine::ComponentRef<Physics::Rigidbody> rigid;
    Engine::Vec3 centerOfMass{0.0f};
    bool isActive = false;
    /// Brake torque on the wheels while inactive, N·m: a trailer standing unhooked stays where it
    /// was left when the car nudges it, instead of rolling off down the street.
    float parkingBrake = 0.0f;

    /// Switches wheel torque, the trailer lights and the joint's collisions with the car together.
    void SetActive(bool state);

    void OnStart() override;
    void OnUpdate() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;
};

}  // namespace Torvik::Game
