/*
 * Models a sprung wheel as one ray and turns the ground contact into forces on the car's Bullet
 * body. Raycast measures the contact and leaves _up, _compression and _hit behind; Simulate reads
 * them, so within a step Raycast must come first. Simulate then works out suspension load, tyre
 * grip from that load, and the slips and spin it stores for the query methods. GetWorldPose and
 * Rpm report the state left by the last step.
 */
#include "platform/physics/WheelCollider.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletMath.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Torvik::Physics {

using detail::FromBt;
using detail::ToBt;
using Engine::Quat;
using Engine::Vec3;

namespace {
// Below this ground speed slips are measured against it, so a car at rest reads no slip.
constexpr float MinSlipSpeed = 0.5f;

// Has zero slope at both ends, so the falling part of a friction curve joins its peak and its
// asymptote without a kink. 0.25 gives about 0.16 and 0.5 gives 0.5.
float Smoothstep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The curve passed in supplies the defaults: an absent field keeps its current value, and a value
// that is not an object changes nothing.
FrictionCurve ReadCurve(const Engine::Json& j, FrictionCurve c) {
    if (!j.is_object()) return c;
    c.ExtremumSlip = j.value("extremumSlip", c.ExtremumSlip);
    c.ExtremumValue = j.value("extremumValue", c.ExtremumValue);
    c.AsymptoteSlip = j.value("asymptoteSlip", c.AsymptoteSlip);
    c.AsymptoteValue = j.value("asymptoteValue", c.AsymptoteValue);
    c.Stiffness = j.value("stiffness", c.Stiffness);
    return c;
}
}  // namespace

// With the default forward curve, slip 0.075 is halfway up and gives 0.75, slip 0.375 is halfway
// down and gives 0.875, and 0.6 or more gives 0.75.
float FrictionCurve::Evaluate(float slip) const {
    float s = std::abs(slip);
    float value;
    if (s <= ExtremumSlip) {
        // With a zero extremum slip this branch is reached at slip 0 alone; taking the peak there
        // avoids 0/0.
        float t = ExtremumSlip > 0.0f ? s / ExtremumSlip : 1.0f;
        value = ExtremumValue * t * (2.0f - t);  // rises with zero slope at the peak
    } else if (s < AsymptoteSlip) {
        float t = (s - ExtremumSlip) / std::max(1e-6f, AsymptoteSlip - ExtremumSlip);
        value = ExtremumValue + (AsymptoteValue - ExtremumValue) * Smoothstep(t);
    } else {
        value = AsymptoteValue;
    }
    return value * Stiffness;
}

void WheelCollider::OnEnabled() {
    if (auto* w = PhysicsWorld::Find()) w->Add(*this);
}

// Leaves through the stored _world, not a fresh lookup, so a wheel that joined no world does
// nothing here.
void WheelCollider::OnDisabled() {
    if (_world) _world->Remove(*this);
}

void WheelCollider::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    _radius = f.value("radius", _radius);
    _mass = f.value("mass", _mass);
    if (f.contains("center")) _center = Engine::JsonVec3(f["center"]);
    _travel = f.value("suspensionDistance", _travel);
    _spring = f.value("spring", _spring);
    _damper = f.value("damper", _damper);
    _rollingResistance = f.value("rollingResistance", _rollingResistance);
    if (f.contains("forwardFriction")) _forward = ReadCurve(f["forwardFriction"], _forward);
    if (f.contains("sidewaysFriction")) _sideways = ReadCurve(f["sidewaysFriction"], _sideways);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!_grounded) return false;
    hit = _hit;
    return true;
}

Rigidbody* WheelCollider::AttachedRigidbody() const {
    return _body ? _body : Object().GetComponentInParent<Rigidbody>();
}

// At 20 m/s a 0.35 m wheel turns at about 57.1 rad/s, which is about 546 rpm.
float WheelCollider::Rpm() const { return _angularVelocity * 60.0f / (2.0f * std::numbers::pi_v<float>); }

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    Engine::Transform& t = const_cast<WheelCollider*>(this)->GetTransform();
    Quat frame = _body ? _body->GetTransform().Rotation() : t.Rotation();
    Vec3 up = frame * Engine::UpAxis;
    // A 0.2 m travel compressed by 0.05 m puts the centre 0.15 m below the mount. Compression past
    // the travel makes this negative and lifts the wheel above the mount.
    float extension = _grounded ? _travel - _compression : _travel;
    position = t.TransformPoint(_center) - up * extension;
    // Read right to left: spin about the axle, then steer, then the body's rotation. Swapping spin
    // and steer would make the steering axis roll with the wheel.
    rotation = frame * Engine::AngleAxis(_steerAngle, Engine::UpAxis) * Engine::AngleAxis(_spinAngle, Engine::RightAxis);
}

void WheelCollider::Raycast() {
    _hadContact = _grounded;
    // Cleared before the checks, so a wheel without a body or world counts as airborne and
    // Simulate returns before it touches _body.
    _grounded = false;
    if (!_body || !_body->BulletBody() || !_world) return;
    btRigidBody* body = _body->BulletBody();

    // Work from Bullet's pose: the transform may hold an interpolated one.
    Engine::Transform& bt = _body->GetTransform();
    // The mount's offset is taken between two transforms in the same drawn pose, then reapplied to
    // Bullet's pose below, so interpolation cancels out.
    Quat inv = glm::conjugate(bt.Rotation());
    Vec3 local = inv * (GetTransform().TransformPoint(_center) - bt.Position());
    const btTransform& pose = body->getWorldTransform();
    Quat q = FromBt(pose.getRotation());
    // Bullet's origin is the centre of mass; stepping back by the rotated offset gives the
    // object's own origin.
    Vec3 objectPos = FromBt(pose.getOrigin()) - q * _body->CenterOfMass();
    _rayStart = objectPos + q * local;
    _up = q * Engine::UpAxis;

    RaycastHit hit;
    float length = _travel + _radius;
    if (!_world->Raycast(_rayStart, -_up, length, AllLayers, hit, body)) {
        // Point and Normal keep their old values on a miss, so they describe a contact only while
        // _grounded is true.
        _hit.Collider = nullptr;
        _compression = 0.0f;
        return;
    }
    _grounded = true;
    _hitDistance = hit.Distance;
    // May exceed the travel, up to travel plus radius. With the defaults the ray is 0.55 m long: a
    // hit at 0.5 m gives 0.05 m, one at 0.3 m gives 0.25 m and reaches the bump stop.
    _compression = std::clamp(length - hit.Distance, 0.0f, length);
    _hit.Point = hit.Point;
    _hit.Normal = hit.Normal;
    _hit.Collider = hit.Collider;
}

void WheelCollider::Simulate(float dt, int groundedWheels) {
    if (!_grounded) {
        // In the air the wheel keeps spinning, slowed by its brake.
        float decay = _brakeTorque > 0.0f ? 0.0f : std::exp(-0.5f * dt);
        _angularVelocity *= decay;
        _spinAngle = std::fmod(_spinAngle + glm::degrees(_angularVelocity * dt), 360.0f);
        _hit.Force = 0.0f;
        _hit.ForwardSlip = _hit.SidewaysSlip = 0.0f;
        _locked = false;
        return;
    }
    btRigidBody* body = _body->BulletBody();
    const Vec3 n = _hit.Normal;
    const Vec3 point = _hit.Point;
    const Vec3 com = FromBt(body->getCenterOfMassPosition());

    // Contact velocity relative to the ground (which may be a moving body).
    Vec3 v = _body->PointVelocity(point);
    Rigidbody* ground = _hit.Collider ? _hit.Collider->AttachedRigidbody() : nullptr;
    if (ground && ground->BulletBody()) v -= ground->PointVelocity(point);

    // Suspension: spring on compression, damper on the speed along the suspension axis.
    float travelSpeed = -glm::dot(v, _up);
    float spring = _spring * std::min(_compression, _travel);
    // At 0.25 m compression with the defaults, the spring gives 7000 N and the last 0.05 m adds
    // 17500 N.
    float bump = _compression > _travel ? (_compression - _travel) * _spring * 10.0f : 0.0f;  // bump stop
    // The floor stops a fast rebound from pulling the car down: 1750 N of spring less 2250 N of
    // damping gives 0, not -500 N.
    float suspension = std::max(0.0f, spring + bump + _damper * travelSpeed);
    float load = suspension * std::max(0.0f, glm::dot(_up, n));

    // Tyre frame on the ground plane.
    Quat frame = FromBt(body->getWorldTransform().getRotation());
    Vec3 fwd = frame * (Engine::AngleAxis(_steerAngle, Engine::UpAxis) * Engine::ForwardAxis);
    fwd -= n * glm::dot(fwd, n);
    // A wheel pointing straight along the normal has no direction left in the ground plane and
    // could not be normalized, so forward is rebuilt from the body's right axis.
    if (glm::dot(fwd, fwd) < 1e-8f) fwd = glm::cross(frame * Engine::RightAxis, n);
    fwd = glm::normalize(fwd);
    Vec3 side = glm::normalize(glm::cross(n, fwd));

    float vLong = glm::dot(v, fwd);
    float vLat = glm::dot(v, side);
    // The share of the car this wheel carries: the force that cancels its slide in one step.
    float share = 1.0f / (body->getInvMass() * std::max(1, groundedWheels));
    // A 1200 kg car on four wheels has a share of 300 kg; sliding at 0.1 m/s with a 0.02 s step
    // needs 1500 N to stop.
    float stopLong = share * vLong / dt;
    float stopLat = share * vLat / dt;

    // Longitudinal: drive plus a brake (and rolling resistance) that holds but never reverses.
    float gripLong = _forward.Evaluate(_forward.ExtremumSlip) * load;
    float drive = _motorTorque / _radius;
    float brake = _brakeTorque / _radius;
    float hold = brake + _rollingResistance * load;
    // Aims for the force that leaves the wheel's share at rest after the drive, limited by what
    // the brake can hold. With 1500 N needed and no drive, a 1000 N hold gives -1000 N and a 2000
    // N hold gives -1500 N.
    float brakeForce = std::clamp(-stopLong - drive, -hold, hold);
    float fx = drive + brakeForce;
    // The speed condition keeps a braked car at rest out of the sliding branch, and ensures that
    // the division by speed there is not by zero.
    _locked = brake > gripLong && std::abs(vLong) > MinSlipSpeed;

    float slipAngle = std::atan2(vLat, std::max(std::abs(vLong), MinSlipSpeed));
    float fy;
    float forwardSlip;
    if (_locked) {
        // A locked tyre slides: friction opposes the whole slide.
        float speed = std::sqrt(vLong * vLong + vLat * vLat);
        // A slip beyond the asymptote selects the flat end of the curve, stiffness included.
        float mu = _forward.Evaluate(_forward.AsymptoteSlip + 1.0f);
        fx = -vLong / speed * mu * load;
        fy = -vLat / speed * mu * load;
        // Friction may stop the slide within this step but not reverse it, which would make the
        // car jitter.
        fx = std::clamp(fx, -std::abs(stopLong), std::abs(stopLong));
        fy = std::clamp(fy, -std::abs(stopLat), std::abs(stopLat));
        _angularVelocity = 0.0f;
        forwardSlip = -vLong / std::max(std::abs(vLong), MinSlipSpeed);
    } else {
        bool spinning = std::abs(fx) > gripLong;
        // A 6000 N demand on 4000 N of grip gives an excess of 0.5. The force is then cut to 4000
        // N, and the excess appears as wheelspin in the slip.
        float excess = spinning ? (std::abs(fx) - gripLong) / std::max(gripLong, 1.0f) : 0.0f;
        fx = std::clamp(fx, -gripLong, gripLong);
        float used = gripLong > 0.0f ? std::abs(fx) / gripLong : 0.0f;
        // Friction ellipse, softened so a car stays steerable under full drive or brake.
        float lateralShare = std::max(0.35f, std::sqrt(std::max(0.0f, 1.0f - used * used)));
        fy = -std::copysign(_sideways.Evaluate(slipAngle) * load, vLat) * lateralShare;
        fy = std::clamp(fy, -std::abs(stopLat), std::abs(stopLat));
        float sign = fx >= 0.0f ? 1.0f : -1.0f;
        forwardSlip = sign * (used * _forward.ExtremumSlip + excess);
        // Wheel speed is derived from slip, not integrated from torque: 10 m/s with slip 0.65
        // gives a surface speed of 16.5 m/s.
        float surface = vLong + forwardSlip * std::max(std::abs(vLong), MinSlipSpeed);
        _angularVelocity = surface / _radius;
    }

    // Suspension at the contact; tyre forces at the wheel centre, which keeps body roll moderate.
    Vec3 suspensionForce = _up * suspension;
    Vec3 tyreForce = fwd * fx + side * fy;
    Vec3 tyrePoint = point + n * _radius;
    body->applyForce(ToBt(suspensionForce), ToBt(point - com));
    body->applyForce(ToBt(tyreForce), ToBt(tyrePoint - com));
    if (ground && ground->BulletBody() && !ground->IsKinematic()) {
        btRigidBody* g = ground->BulletBody();
        // Bullet does not wake a sleeping body when a force is applied, so it is activated before
        // the reaction is passed on.
        g->activate(true);
        g->applyForce(ToBt(-suspensionForce - tyreForce), ToBt(point) - g->getCenterOfMassPosition());
    }

    _spinAngle = std::fmod(_spinAngle + glm::degrees(_angularVelocity * dt), 360.0f);
    _hit.ForwardDir = fwd;
    _hit.SidewaysDir = side;
    // This is the force along the suspension axis, not the smaller load along the normal that sets
    // the grip.
    _hit.Force = suspension;
    _hit.ForwardSlip = forwardSlip;
    _hit.SidewaysSlip = slipAngle;
    _lastCompression = _compression;
}

}  // namespace Torvik::Physics
