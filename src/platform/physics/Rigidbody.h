#pragma once
// A rigid body: makes its object (and the colliders on it and below it) move under physics.
// The physics world writes the body's pose to its object's transform after every step;
// moving the transform by hand teleports the body. A body marked interpolated is shown,
// in the world's Render pass, at a pose blended between its last two steps.
//
// Content:
//   "mass": kg (1)            "drag": 1/s (0)            "angularDrag": 1/s (0.05)
//   "useGravity": bool (true) "isKinematic": bool (false) "interpolate": bool (false)
//   "centerOfMass": [x,y,z]   local point; absent: the volume-weighted centre of the solid colliders
//   "freezeRotation": [x,y,z] bools, axes (world) that do not turn
//   "sleepThreshold": m/s (0.05) speed under which the body may fall asleep (after 1 s)

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <memory>
#include <vector>

class btRigidBody;
class btCompoundShape;
class btMotionState;

namespace Torvik::Physics {

class Collider;
class PhysicsWorld;
class WheelCollider;

enum class ForceMode {
    Force,           // N, over the step
    Acceleration,    // m/s², over the step, mass ignored
    Impulse,         // N·s, at once
    VelocityChange,  // m/s, at once, mass ignored
};

class Rigidbody : public Engine::Component {
public:
    using Vec3 = Engine::Vec3;
    using Quat = Engine::Quat;

    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return _mass; }
    void SetMass(float mass);
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return _kinematic; }
    void SetKinematic(bool kinematic);
    bool Interpolate() const { return _interpolate; }
    void SetInterpolate(bool interpolate) { _interpolate = interpolate; }
    /// Per world axis: true stops rotation about it.
    void SetFreezeRotation(bool x, bool y, bool z);
    float SleepThreshold() const { return _sleepThreshold; }
    void SetSleepThreshold(float speed);

    /// Local point the body turns about; SetCenterOfMass fixes it, ResetCenterOfMass makes it automatic again.
    Vec3 CenterOfMass() const { return _centerOfMass; }
    void SetCenterOfMass(const Vec3& local);
    void ResetCenterOfMass();
    Vec3 WorldCenterOfMass() const;

    /// World-space velocities (m/s, rad/s).
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& omega);
    /// Velocity of a world point moving with the body.
    Vec3 PointVelocity(const Vec3& worldPoint) const;

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);

    /// Kinematic bodies move there over the next step (pushing what they meet); dynamic ones jump there.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    /// True when the physics engine has put the body to rest.
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    /// The pose to show this frame (interpolated when asked, otherwise the last step's).
    Vec3 RenderPosition() const { return _renderPosition; }
    Quat RenderRotation() const { return _renderRotation; }

    /// The Bullet body, once the world has built it (benchmarks, advanced use).
    btRigidBody* BulletBody() const { return _body.get(); }
    const std::vector<WheelCollider*>& Wheels() const { return _wheels; }

    void OnEnabled() override;
    void OnDisabled() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    friend class PhysicsWorld;
    void ApplySettings();
    void Changed();

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _kinematic = false;
    bool _interpolate = false;
    bool _freeze[3] = {false, false, false};
    float _sleepThreshold = 0.05f;
    bool _centerOfMassSet = false;
    Vec3 _centerOfMass{0.0f};

    // Values set before the Bullet body exists.
    Vec3 _pendingVelocity{0.0f};
    Vec3 _pendingAngular{0.0f};

    PhysicsWorld* _world = nullptr;
    std::unique_ptr<btCompoundShape> _compound;
    std::unique_ptr<btMotionState> _motionState;
    std::unique_ptr<btRigidBody> _body;
    std::vector<Collider*> _colliders;  // solid colliders, in compound order
    std::vector<WheelCollider*> _wheels;
    bool _dirty = true;
    int _generation = 0;
    bool _hasMoveTarget = false;
    Vec3 _movePosition{0.0f};
    Quat _moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 _writtenPosition{0.0f};
    Quat _writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 _previousPosition{0.0f}, _currentPosition{0.0f};
    Quat _previousRotation{1.0f, 0.0f, 0.0f, 0.0f}, _currentRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 _renderPosition{0.0f};
    Quat _renderRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 _preStepVelocity{0.0f};
};

}  // namespace Torvik::Physics
