#pragma once
// A raycast wheel on a child object of a car's rigid body.
//
// The suspension hangs from the object's position (plus "center") down the body's up axis:
// a ray of travel + radius finds the ground, a spring and damper push the body up at the
// contact, and a tyre model turns the contact's slip into forward and sideways forces.
// Forces are applied each physics step before Bullet integrates the body.
//
// Slips as reported by GroundHit():
//   SidewaysSlip  the slip angle in radians, atan(sideways speed / max(|forward speed|, 0.5 m/s)),
//                 positive when the contact slides toward the wheel's right. ~0 rolling straight.
//   ForwardSlip   (wheel surface speed - ground speed) / max(|ground speed|, 0.5 m/s):
//                 positive under wheelspin, -1 with a locked wheel sliding forward.
//
// Content:
//   "radius": m (0.35)  "mass": kg (20)  "center": [x,y,z] (0)
//   "suspensionDistance": m of travel (0.2)  "spring": N/m (35000)  "damper": N·s/m (4500)
//   "forwardFriction" / "sidewaysFriction": { "extremumSlip", "extremumValue", "asymptoteSlip",
//       "asymptoteValue", "stiffness" }  (forward 0.15/1.0/0.6/0.75/1, sideways 0.15/1.0/0.5/0.75/1)
//   "rollingResistance": N per N of load per m/s (0.015)

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Torvik::Physics {

class Collider;
class PhysicsWorld;
class Rigidbody;

/// Grip as a function of slip: rises to the extremum, falls to the asymptote, then stays.
struct FrictionCurve {
    float ExtremumSlip = 0.15f;
    float ExtremumValue = 1.0f;
    float AsymptoteSlip = 0.5f;
    float AsymptoteValue = 0.75f;
    float Stiffness = 1.0f;
    /// Grip coefficient (force per unit of load) at |slip|.
    float Evaluate(float slip) const;
};

struct WheelHit {
    Engine::Vec3 Point{0.0f};
    Engine::Vec3 Normal{0.0f, 1.0f, 0.0f};
    Engine::Vec3 ForwardDir{0.0f, 0.0f, 1.0f};
    Engine::Vec3 SidewaysDir{1.0f, 0.0f, 0.0f};
    /// Suspension force, N.
    float Force = 0.0f;
    float ForwardSlip = 0.0f;
    float SidewaysSlip = 0.0f;
    /// The collider touched; null when the wheel is in the air (or the collider went away).
    Torvik::Physics::Collider* Collider = nullptr;
};

class WheelCollider : public Engine::Component {
public:
    using Vec3 = Engine::Vec3;
    using Quat = Engine::Quat;

    float Radius() const { return _radius; }
    void SetRadius(float r) { _radius = r; }
    float SuspensionDistance() const { return _travel; }
    void SetSuspensionDistance(float d) { _travel = d; }
    float Spring() const { return _spring; }
    void SetSpring(float k) { _spring = k; }
    float Damper() const { return _damper; }
    void SetDamper(float c) { _damper = c; }
    float WheelMass() const { return _mass; }
    void SetWheelMass(float m) { _mass = m; }
    Vec3 Center() const { return _center; }
    void SetCenter(const Vec3& c) { _center = c; }
    FrictionCurve& ForwardFriction() { return _forward; }
    FrictionCurve& SidewaysFriction() { return _sideways; }

    /// Drive torque at the axle, N·m (negative drives backwards).
    float MotorTorque() const { return _motorTorque; }
    void SetMotorTorque(float t) { _motorTorque = t; }
    /// Brake torque, N·m, never negative.
    float BrakeTorque() const { return _brakeTorque; }
    void SetBrakeTorque(float t) { _brakeTorque = t < 0.0f ? 0.0f : t; }
    /// Degrees about the body's up axis, positive to the right.
    float SteerAngle() const { return _steerAngle; }
    void SetSteerAngle(float degrees) { _steerAngle = degrees; }

    bool IsGrounded() const { return _grounded; }
    /// False (and `hit` untouched) when the wheel is in the air.
    bool GetGroundHit(WheelHit& hit) const;
    const WheelHit& LastHit() const { return _hit; }
    /// Centre and orientation of the wheel as it should be drawn (steer and spin included).
    void GetWorldPose(Vec3& position, Quat& rotation) const;
    /// Suspension compression, m (0 = fully extended).
    float Compression() const { return _compression; }
    /// Spin rate, revolutions per minute.
    float Rpm() const;
    /// True when the brake holds the wheel still while the car slides.
    bool IsLocked() const { return _locked; }
    /// The car body this wheel pushes (the nearest Rigidbody on its object or above).
    Rigidbody* AttachedRigidbody() const;

    void OnEnabled() override;
    void OnDisabled() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    friend class PhysicsWorld;
    /// One physics step of suspension and tyre (called by the world before Bullet steps).
    void Simulate(float dt, int groundedWheels);
    void Raycast();

    float _radius = 0.35f;
    float _travel = 0.2f;
    float _spring = 35000.0f;
    float _damper = 4500.0f;
    float _mass = 20.0f;
    float _rollingResistance = 0.015f;
    Vec3 _center{0.0f};
    FrictionCurve _forward{0.15f, 1.0f, 0.6f, 0.75f, 1.0f};
    FrictionCurve _sideways{0.15f, 1.0f, 0.5f, 0.75f, 1.0f};
    float _motorTorque = 0.0f;
    float _brakeTorque = 0.0f;
    float _steerAngle = 0.0f;

    PhysicsWorld* _world = nullptr;
    Rigidbody* _body = nullptr;
    bool _grounded = false;
    bool _locked = false;
    WheelHit _hit;
    float _hitDistance = 0.0f;
    float _compression = 0.0f;
    float _lastCompression = 0.0f;
    bool _hadContact = false;
    float _angularVelocity = 0.0f;  // rad/s
    float _spinAngle = 0.0f;        // degrees
    Vec3 _rayStart{0.0f};
    Vec3 _up{0.0f, 1.0f, 0.0f};
};

}  // namespace Torvik::Physics
