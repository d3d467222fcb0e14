/*
 * Keeps a body's settings and passes them, with velocities and forces, to a Bullet body that the
 * physics world builds. Mass, kinematic state and centre of mass mark the body dirty and wait for
 * the world's next sync, while drag, gravity use, rotation locks and sleep limits reach an
 * existing Bullet body at once. Before that body exists, settings and velocities are only stored
 * and forces are dropped.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletMath.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace Torvik::Physics {

using detail::FromBt;
using detail::ToBt;
using Engine::Vec3;

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

// Setters that need the Bullet body brought up to date come through here. They only raise flags,
// so several changes in a row cost one pass at the next sync.
void Rigidbody::Changed() {
    _dirty = true;
    if (_world) _world->StructureChanged();
}

void Rigidbody::SetMass(float mass) {
    // Bullet treats a mass of zero as a static body, so the mass is kept above zero.
    _mass = std::max(mass, 1e-4f);
    Changed();
}

void Rigidbody::SetDrag(float drag) {
    _drag = std::max(0.0f, drag);
    ApplySettings();
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = std::max(0.0f, drag);
    ApplySettings();
}

void Rigidbody::SetUseGravity(bool use) {
    _useGravity = use;
    ApplySettings();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (_kinematic == kinematic) return;
    _kinematic = kinematic;
    Changed();
}

void Rigidbody::SetFreezeRotation(bool x, bool y, bool z) {
    _freeze[0] = x;
    _freeze[1] = y;
    _freeze[2] = z;
    ApplySettings();
}

void Rigidbody::SetSleepThreshold(float speed) {
    _sleepThreshold = std::max(0.0f, speed);
    ApplySettings();
}

// The flag, not the value, marks the centre as chosen: setting (0,0,0) still fixes it there.
void Rigidbody::SetCenterOfMass(const Vec3& local) {
    _centerOfMass = local;
    _centerOfMassSet = true;
    Changed();
}

void Rigidbody::ResetCenterOfMass() {
    _centerOfMassSet = false;
    Changed();
}

Vec3 Rigidbody::WorldCenterOfMass() const {
    if (_body) return FromBt(_body->getCenterOfMassPosition());
    return const_cast<Rigidbody*>(this)->GetTransform().TransformPoint(_centerOfMass);
}

// Damping is converted because Bullet multiplies velocity by (1 - damping)^dt each step. A drag of
// 1 gives damping 0.632, so exactly exp(-1), about 37% of the speed, is left after one second
// whatever the step length.
void Rigidbody::ApplySettings() {
    if (!_body) return;
    // Drag removes that fraction of the velocity per second, as Bullet's damping does per step.
    _body->setDamping(1.0f - std::exp(-_drag), 1.0f - std::exp(-_angularDrag));
    // The angular limit is twice the linear one in rad/s: 0.05 gives 0.1. The floor of 0.05 takes
    // over for linear limits under 0.025.
    _body->setSleepingThresholds(_sleepThreshold, std::max(0.05f, 2.0f * _sleepThreshold));
    _body->setAngularFactor(btVector3(_freeze[0] ? 0.0f : 1.0f, _freeze[1] ? 0.0f : 1.0f, _freeze[2] ? 0.0f : 1.0f));
    if (_kinematic) return;
    if (_useGravity) {
        _body->setFlags(_body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        if (_world) _body->setGravity(ToBt(_world->Gravity()));
    } else {
        // Both calls are needed: the flag keeps later changes of world gravity off this body, and
        // the zero clears the gravity it already holds.
        _body->setFlags(_body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        _body->setGravity(btVector3(0, 0, 0));
    }
}

Vec3 Rigidbody::Velocity() const { return _body ? FromBt(_body->getLinearVelocity()) : _pendingVelocity; }

void Rigidbody::SetVelocity(const Vec3& velocity) {
    _pendingVelocity = velocity;
    if (!_body) return;
    _body->setLinearVelocity(ToBt(velocity));
    // Only a non-zero velocity wakes the body, so writing zero to a sleeping one lets it sleep on.
    if (glm::dot(velocity, velocity) > 0.0f) _body->activate(true);
}

Vec3 Rigidbody::AngularVelocity() const { return _body ? FromBt(_body->getAngularVelocity()) : _pendingAngular; }

void Rigidbody::SetAngularVelocity(const Vec3& omega) {
    _pendingAngular = omega;
    if (!_body) return;
    _body->setAngularVelocity(ToBt(omega));
    if (glm::dot(omega, omega) > 0.0f) _body->activate(true);
}

Vec3 Rigidbody::PointVelocity(const Vec3& worldPoint) const {
    if (!_body) return _pendingVelocity;
    // Bullet takes an offset from the centre of mass and adds spin cross offset. Spin (0,2,0) at
    // offset (1,0,0) adds (0,0,-2).
    return FromBt(_body->getVelocityInLocalPoint(ToBt(worldPoint) - _body->getCenterOfMassPosition()));
}

namespace {
// A push this small neither wakes a body nor keeps it awake: steady helpers (anti-roll bars,
// downforce) add near-zero forces to cars at rest, which must still fall asleep.
bool Wakes(const btRigidBody& body, const Vec3& amount, float mass) {
    // For forces and impulses the limit grows with mass: 10 N for a 1000 kg car. Mass-free modes
    // pass 1, so their limit is 0.01.
    float limit = 0.01f * mass;
    return glm::dot(amount, amount) > limit * limit;
}
}  // namespace

// Forces add up until the next step, while impulses change the velocity at once. With mass 2 and a
// 0.02 s step, an amount of 10 adds 0.1 m/s as Force, 0.2 as Acceleration, 5 as Impulse and 10 as
// VelocityChange.
void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (!_body || _kinematic) return;
    if (Wakes(*_body, force, mode == ForceMode::Force || mode == ForceMode::Impulse ? _mass : 1.0f)) _body->activate(true);
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: _body->applyCentralForce(f); break;
        case ForceMode::Acceleration: _body->applyCentralForce(f * _mass); break;
        case ForceMode::Impulse: _body->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: _body->applyCentralImpulse(f * _mass); break;
    }
}

void Rigidbody::AddRelativeForce(const Vec3& localForce, ForceMode mode) {
    AddForce(GetTransform().TransformDirection(localForce), mode);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (!_body || _kinematic) return;
    if (Wakes(*_body, torque, mode == ForceMode::Force || mode == ForceMode::Impulse ? _mass : 1.0f)) _body->activate(true);
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: _body->applyTorque(t); break;
        case ForceMode::Impulse: _body->applyTorqueImpulse(t); break;
        // Mass-free modes scale by the inertia so the angular change is what was asked.
        case ForceMode::Acceleration:
            // Bullet stores the inverse inertia, so inverting it gives the world inertia: 4 kg·m²
            // and a wanted 3 rad/s² make a torque of 12.
            _body->applyTorque(_body->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::VelocityChange:
            _body->applyTorqueImpulse(_body->getInvInertiaTensorWorld().inverse() * t);
            break;
    }
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    if (!_body || _kinematic) return;
    if (Wakes(*_body, force, mode == ForceMode::Force || mode == ForceMode::Impulse ? _mass : 1.0f)) _body->activate(true);
    // The lever arm must start at the centre of mass, which can differ from the object's origin.
    btVector3 rel = ToBt(worldPoint) - _body->getCenterOfMassPosition();
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: _body->applyForce(f, rel); break;
        case ForceMode::Acceleration: _body->applyForce(f * _mass, rel); break;
        case ForceMode::Impulse: _body->applyImpulse(f, rel); break;
        case ForceMode::VelocityChange: _body->applyImpulse(f * _mass, rel); break;
    }
}

// Only records a target. The first move call also captures the current rotation, so moving alone
// does not turn the body, and a later MoveRotation keeps this position.
void Rigidbody::MovePosition(const Vec3& position) {
    if (!_hasMoveTarget) _moveRotation = GetTransform().Rotation();
    _movePosition = position;
    _hasMoveTarget = true;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    if (!_hasMoveTarget) _movePosition = GetTransform().Position();
    _moveRotation = rotation;
    _hasMoveTarget = true;
}

bool Rigidbody::IsSleeping() const { return _body && _body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() {
    if (_body) _body->activate(true);
}

void Rigidbody::Sleep() {
    if (!_body || _kinematic) return;
    // Velocities are cleared first, otherwise the body would resume its old motion when woken.
    _body->setLinearVelocity(btVector3(0, 0, 0));
    _body->setAngularVelocity(btVector3(0, 0, 0));
    _body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::OnEnabled() {
    if (auto* w = PhysicsWorld::Find()) w->Add(*this);
}

void Rigidbody::OnDisabled() {
    if (_world) _world->Remove(*this);
}

// Current values serve as defaults, so absent keys change nothing. A freezeRotation that is not an
// array of exactly three is ignored.
void Rigidbody::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    _mass = std::max(1e-4f, f.value("mass", _mass));
    _drag = f.value("drag", _drag);
    _angularDrag = f.value("angularDrag", _angularDrag);
    _useGravity = f.value("useGravity", _useGravity);
    _kinematic = f.value("isKinematic", _kinematic);
    _interpolate = f.value("interpolate", _interpolate);
    _sleepThreshold = f.value("sleepThreshold", _sleepThreshold);
    if (f.contains("centerOfMass")) SetCenterOfMass(Engine::JsonVec3(f["centerOfMass"]));
    if (f.contains("freezeRotation") && f["freezeRotation"].is_array() && f["freezeRotation"].size() == 3)
        SetFreezeRotation(f["freezeRotation"][0].get<bool>(), f["freezeRotation"][1].get<bool>(),
                          f["freezeRotation"][2].get<bool>());
    // Mass and kinematic state were written directly above, without their setters, so the change
    // is announced here.
    Changed();
}

}  // namespace Torvik::Physics
