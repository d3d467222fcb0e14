/*
 * Runs bodies, colliders, wheels and joints of the scene through a Bullet world and reports
 * contacts to components. Add and Remove keep the lists and mark what went stale; a sync before a
 * step or query then rebuilds the Bullet objects concerned. A fixed step syncs, feeds transforms
 * to Bullet, simulates wheels, steps, writes poses back, and compares the touching pairs with
 * those of the step before to find enters and exits. Around drawing, Render shows a blended pose
 * and BeginFrame restores the simulated one. The written pose kept on a body tells a transform
 * moved by hand from one set here.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/detail/BulletMath.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace Torvik::Physics {

using detail::FromBt;
using detail::ToBt;
using Engine::Quat;
using Engine::Vec3;

namespace {

// What a Bullet object's user index says its user pointer is.
constexpr int OwnerBody = 1;
constexpr int OwnerCollider = 2;

// A contact point closer than this counts as touching (Bullet keeps points a little apart too).
constexpr float ContactSlop = 0.01f;

/// Feeds a kinematic body the pose it should reach by the end of the step.
struct KinematicMotionState : btMotionState {
    btTransform Pose;
    explicit KinematicMotionState(const btTransform& pose) : Pose(pose) {}
    void getWorldTransform(btTransform& out) const override { out = Pose; }
    // Empty because the scene decides where a kinematic body is; nothing Bullet computes may flow
    // back.
    void setWorldTransform(const btTransform&) override {}
};

// Bullet places a body by its centre of mass, the scene by the object's origin. The offset is
// turned with the body before it is added: an object at (0,1,0) turned 90° about z with its centre
// at (1,0,0) gives a Bullet origin of (0,2,0). WritePoses does the reverse.
btTransform WithCenterOfMass(const Vec3& position, const Quat& rotation, const Vec3& com) {
    return btTransform(ToBt(rotation), ToBt(position + rotation * com));
}

bool SamePose(const Engine::Mat4& a, const Engine::Mat4& b) { return a == b; }

// Length of a matrix column, which is the world scale along that local axis.
float ColumnLength(const Engine::Mat4& m, int c) { return glm::length(Vec3(m[c])); }

}  // namespace

// ---------------------------------------------------------------- life

PhysicsWorld::PhysicsWorld()
    : _config(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_config.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _config.get())) {
    _world->setGravity(btVector3(0.0f, -9.81f, 0.0f));
}

// Walks copies of the lists, since Remove erases from the originals. Joints go first because their
// constraints refer to the bodies.
PhysicsWorld::~PhysicsWorld() {
    // Components normally leave before the world; detach any that did not.
    for (auto* j : std::vector<ConfigurableJoint*>(_joints)) Remove(*j);
    for (auto* w : std::vector<WheelCollider*>(_wheels)) Remove(*w);
    for (auto* c : std::vector<Collider*>(_colliders)) Remove(*c);
    for (auto* b : std::vector<Rigidbody*>(_bodies)) Remove(*b);
}

// Null when there is no current engine or it has no physics system; callers treat that as a world
// without physics.
PhysicsWorld* PhysicsWorld::Find() {
    auto* e = Engine::Engine::TryCurrent();
    return e ? e->FindSystem<PhysicsWorld>() : nullptr;
}

Vec3 PhysicsWorld::Gravity() const { return FromBt(_world->getGravity()); }

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    _world->setGravity(ToBt(gravity));
    // Bullet keeps a gravity per body and writes the new one into active bodies, so the bodies'
    // own settings are applied again on top.
    for (auto* b : _bodies) b->ApplySettings();
}

void PhysicsWorld::SceneUnloading(Engine::Scene&) {
    // The scene's components remove themselves as they are torn down; pairs must not outlive them.
    _pairs.clear();
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Add(Collider& c) {
    // A second Add changes nothing, which keeps duplicates out of the list. The Bullet object is
    // not made here but in the next structure sync.
    if (c._world == this) return;
    c._world = this;
    c._dirty = true;
    _colliders.push_back(&c);
    _structureDirty = true;
}

// Taking one solid collider out brings down the whole Bullet body. DestroyBody saves its
// velocities and leaves it dirty, so the next sync rebuilds it from the remaining colliders and it
// moves on at the same speed.
void PhysicsWorld::Remove(Collider& c) {
    if (c._world != this) return;
    if (c._attached && !c._isTrigger && c._attached->_body) DestroyBody(*c._attached);  // its compound holds c's shape
    if (c._attached) c._attached->_dirty = true;
    DestroyStandalone(c);
    c._shape.reset();
    c._attached = nullptr;
    c._childIndex = -1;
    // DispatchContacts and Deliver compare this field with their own world after hooks have run,
    // to notice that a collider left in the middle of a dispatch.
    c._world = nullptr;
    std::erase(_colliders, &c);
    // A wheel remembers what it last stood on; clear it so the pointer does not outlive the
    // collider.
    for (auto* w : _wheels)
        if (w->_hit.Collider == &c) w->_hit.Collider = nullptr;
    DropPairsOf(&c);
    _structureDirty = true;
}

void PhysicsWorld::Add(Rigidbody& b) {
    if (b._world == this) return;
    b._world = this;
    b._dirty = true;
    _bodies.push_back(&b);
    _structureDirty = true;
}

void PhysicsWorld::Remove(Rigidbody& b) {
    if (b._world != this) return;
    for (auto* j : _joints)
        if (j->_connected == &b) {
            DestroyJoint(*j);
            j->_connected = nullptr;  // the body may be on its way out: never keep a pointer to it
        }
    DestroyBody(b);
    for (auto* c : _colliders)
        if (c->_attached == &b) c->_dirty = true;
    // The wheels stay registered without a body, and the next sync looks for another one above
    // them.
    for (auto* w : b._wheels) w->_body = nullptr;
    b._wheels.clear();
    b._colliders.clear();
    b._world = nullptr;
    std::erase(_bodies, &b);
    _structureDirty = true;
}

void PhysicsWorld::Add(WheelCollider& w) {
    if (w._world == this) return;
    w._world = this;
    _wheels.push_back(&w);
    _structureDirty = true;
}

void PhysicsWorld::Remove(WheelCollider& w) {
    if (w._world != this) return;
    // The body's wheel list is corrected right here, so no structure sync is asked for.
    if (w._body) std::erase(w._body->_wheels, &w);
    w._body = nullptr;
    w._world = nullptr;
    w._grounded = false;
    std::erase(_wheels, &w);
}

void PhysicsWorld::Add(ConfigurableJoint& j) {
    if (j._world == this) return;
    j._world = this;
    j._dirty = true;
    _joints.push_back(&j);
    _structureDirty = true;
}

void PhysicsWorld::Remove(ConfigurableJoint& j) {
    if (j._world != this) return;
    // The constraint must leave the Bullet world while the joint still owns it.
    DestroyJoint(j);
    j._world = nullptr;
    std::erase(_joints, &j);
}

void PhysicsWorld::DropPairsOf(const Collider* c) {
    std::erase_if(_pairs, [c](const Pair& p) { return p.A == c || p.B == c; });
}

// ---------------------------------------------------------------- structure

Rigidbody* PhysicsWorld::FindBodyFor(const Collider& c) const {
    // Walks from the collider's own object towards the root and takes the first body registered
    // with this world. A body that is not registered is passed over, so the collider then falls to
    // the next one further up, or becomes static if there is none.
    for (const Engine::SceneObject* o = &c.Object(); o; o = o->Parent())
        for (auto* b : o->GetComponents<Rigidbody>())
            if (b->_world == this) return b;
    return nullptr;
}

// Costs one flag test when nothing changed, so queries can call it freely and still see components
// added since the last step.
void PhysicsWorld::Sync() {
    if (_structureDirty) SyncStructure();
}

// The order matters: attachments are settled first, bodies are rebuilt from them, body-following
// triggers then find the new Bullet body, and joints come last because they compare body
// generations that the rebuild has just raised.
void PhysicsWorld::SyncStructure() {
    _structureDirty = false;
    for (auto* c : _colliders) {
        Rigidbody* b = FindBodyFor(*c);
        if (b != c->_attached) {
            if (c->_attached && !c->_builtTrigger) c->_attached->_dirty = true;
            c->_attached = b;
            c->_dirty = true;
        }
        if (c->_dirty && b && (!c->_isTrigger || !c->_builtTrigger)) b->_dirty = true;
    }
    for (auto* b : _bodies)
        if (b->_dirty) RebuildBody(*b);
    for (auto* c : _colliders) {
        bool standalone = !c->_attached || c->_isTrigger;
        if (standalone) {
            if (c->_dirty || !c->_standalone || c->_builtFor != c->_attached) RebuildStandalone(*c);
        } else {
            DestroyStandalone(*c);
        }
        c->_dirty = false;
    }
    for (auto* w : _wheels) {
        Rigidbody* b = nullptr;
        for (const Engine::SceneObject* o = &w->Object(); o && !b; o = o->Parent())
            for (auto* candidate : o->GetComponents<Rigidbody>())
                if (candidate->_world == this) {
                    b = candidate;
                    break;
                }
        // Skipping an unchanged link also keeps the wheel from being listed twice on its body.
        if (b == w->_body) continue;
        if (w->_body) std::erase(w->_body->_wheels, w);
        w->_body = b;
        if (b) b->_wheels.push_back(w);
    }
    for (auto* j : _joints) {
        // Unlike colliders and wheels, a joint takes a body from its own object and does not
        // search the parents.
        auto* body = j->Object().GetComponent<Rigidbody>();
        // Comparing pointers is not enough. A Rigidbody can stay the same while RebuildBody gives
        // it a new btRigidBody, and the old constraint would refer to the deleted one; the
        // generation number shows that.
        bool stale = j->_dirty || body != j->_builtBody || j->_connected != j->_builtConnected ||
                     (body && body->_generation != j->_builtGeneration) ||
                     (j->_connected && j->_connected->_generation != j->_builtConnectedGeneration);
        if (stale) RebuildJoint(*j);
    }
}

void PhysicsWorld::DestroyBody(Rigidbody& b) {
    if (!b._body) return;
    // Constraints hold references to the Bullet body, so they go before it. Marked dirty, these
    // joints are made again once the body is back.
    for (auto* j : _joints)
        if (j->_constraint && (j->_builtBody == &b || j->_builtConnected == &b)) {
            DestroyJoint(*j);
            j->_dirty = true;
        }
    // Saved so that a rebuild, for instance after adding a collider, does not stop a moving body;
    // RebuildBody puts the values back.
    b._pendingVelocity = FromBt(b._body->getLinearVelocity());
    b._pendingAngular = FromBt(b._body->getAngularVelocity());
    _world->removeRigidBody(b._body.get());
    b._body.reset();
    b._compound.reset();
    b._motionState.reset();
    // The shapes are freed after the compound that points at them.
    for (auto* c : b._colliders) {
        c->_childIndex = -1;
        c->_shape.reset();
    }
    b._colliders.clear();
    b._dirty = true;
}

// Replaces the Bullet body with one made from the current transform and colliders. It gathers the
// solid colliders, settles the centre of mass, places the child shapes around it, creates the body
// and gives it back its velocity. Wheels are untouched, since they hang on the Rigidbody and not
// on the Bullet object.
void PhysicsWorld::RebuildBody(Rigidbody& b) {
    DestroyBody(b);
    Engine::Transform& t = b.GetTransform();
    Vec3 pos = t.Position();
    Quat rot = t.Rotation();
    Quat inv = glm::conjugate(rot);

    std::vector<Collider*> solids;
    for (auto* c : _colliders)
        if (c->_attached == &b && !c->_isTrigger) {
            // Bullet's triangle meshes cannot be simulated as dynamic bodies; a kinematic body may
            // keep them.
            if (!b._kinematic && dynamic_cast<MeshCollider*>(c)) {
                Engine::Log::Warning("Mesh collider on \"{}\" cannot move with body \"{}\"; it is left out.",
                                     c->Object().Path(), b.Object().Path());
                continue;
            }
            solids.push_back(c);
        }
        else if (c->_attached == &b) {
            c->_dirty = true;  // body-following triggers need the new body
        }

    // Without a centre of mass set by hand, take the mean of the collider centres in body space,
    // weighted by volume. Volumes 1 at x = 0 and 3 at x = 4 give (0·1 + 4·3) / 4 = 3. With no
    // solid colliders it is the object's origin.
    if (!b._centerOfMassSet) {
        Vec3 sum(0.0f);
        float weight = 0.0f;
        for (auto* c : solids) {
            // Mesh colliders report a volume of zero. The small floor keeps the sum of weights
            // above zero, so a body made of meshes alone gets the plain mean of their centres.
            float v = std::max(1e-6f, c->Volume(c->GetTransform().LossyScale()));
            sum += inv * (c->WorldCenter() - pos) * v;
            weight += v;
        }
        b._centerOfMass = weight > 0.0f ? sum / weight : Vec3(0.0f);
    }
    const Vec3 com = b._centerOfMass;

    b._compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
    for (auto* c : solids) {
        c->_shape = c->CreateShape(c->GetTransform().LossyScale());
        if (!c->_shape) continue;
        Quat localRot = inv * c->GetTransform().Rotation();
        // Child shapes are placed from the centre of mass, because that is the origin of the body
        // in Bullet.
        Vec3 localPos = inv * (c->WorldCenter() - pos) - com;
        // Counts the colliders that really got a shape, so the index is the same in the compound
        // and in the body's list. ColliderOf depends on that match; a collider without a shape
        // must not take up a number.
        c->_childIndex = static_cast<int>(b._colliders.size());
        b._compound->addChildShape(btTransform(ToBt(localRot), ToBt(localPos)), c->_shape.get());
        b._colliders.push_back(c);
    }

    // A mass of zero tells Bullet that forces do not move the body.
    float mass = b._kinematic ? 0.0f : b._mass;
    btVector3 inertia(0, 0, 0);
    if (!b._kinematic) {
        if (b._colliders.empty()) inertia = btVector3(1, 1, 1) * (0.1f * mass);
        else b._compound->calculateLocalInertia(mass, inertia);
    }
    btTransform pose = WithCenterOfMass(pos, rot, com);
    if (b._kinematic) b._motionState = std::make_unique<KinematicMotionState>(pose);
    btRigidBody::btRigidBodyConstructionInfo info(mass, b._motionState.get(), b._compound.get(), inertia);
    info.m_startWorldTransform = pose;
    // Bullet keeps friction and restitution per body and not per child shape, so the first
    // collider's material speaks for the whole compound.
    if (!b._colliders.empty()) {
        info.m_friction = b._colliders.front()->Material().Friction;
        info.m_restitution = b._colliders.front()->Material().Bounciness;
    }
    b._body = std::make_unique<btRigidBody>(info);
    b._body->setWorldTransform(pose);
    b._body->setInterpolationWorldTransform(pose);
    b._body->setUserPointer(&b);
    b._body->setUserIndex(OwnerBody);
    if (b._kinematic) {
        b._body->setCollisionFlags(b._body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Kept awake so that Bullet goes on reading its pose and deriving a velocity from the
        // movement.
        b._body->setActivationState(DISABLE_DEACTIVATION);
    }
    _world->addRigidBody(b._body.get());
    b.ApplySettings();
    if (!b._kinematic) {
        b._body->setLinearVelocity(ToBt(b._pendingVelocity));
        b._body->setAngularVelocity(ToBt(b._pendingAngular));
    }
    // The body starts from this pose: SyncPoses must not take it for a teleport, and blending must
    // not start from where the body was before the rebuild.
    b._writtenPosition = b._previousPosition = b._currentPosition = b._renderPosition = pos;
    b._writtenRotation = b._previousRotation = b._currentRotation = b._renderRotation = rot;
    b._dirty = false;
    // Tells joints built on the former Bullet body that they are stale.
    ++b._generation;
}

void PhysicsWorld::DestroyStandalone(Collider& c) {
    if (!c._standalone) return;
    _world->removeCollisionObject(c._standalone.get());
    c._standalone.reset();
    c._shape.reset();
}

void PhysicsWorld::RebuildStandalone(Collider& c) {
    DestroyStandalone(c);
    c._shape = c.CreateShape(c.GetTransform().LossyScale());
    // Remember what the object was built from; SyncStructure and SyncPoses compare against these
    // fields to decide whether it still fits.
    c._builtTrigger = c._isTrigger;
    c._builtFor = c._attached;
    c._builtPose = c.GetTransform().LocalToWorld();
    // With no shape there is no object, and later structure syncs try again because the object is
    // still missing.
    if (!c._shape) return;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c._shape.get());
    object->setWorldTransform(ToBt(c.WorldCenter(), c.GetTransform().Rotation()));
    object->setFriction(c._material.Friction);
    object->setRestitution(c._material.Bounciness);
    object->setUserPointer(&c);
    object->setUserIndex(OwnerCollider);
    // Contacts with a trigger are still found, but the solver does not push anything apart for
    // them.
    int flags = c._isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    int group, mask;
    if (c._attached) {
        // A trigger riding on a body: moved to the body's pose before every step, never touching it.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        group = btBroadphaseProxy::DefaultFilter;
        mask = btBroadphaseProxy::AllFilter;
        // Keeps the trigger from reporting the solid colliders of the body it rides on.
        if (c._attached->_body) object->setIgnoreCollisionCheck(c._attached->_body.get(), true);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        group = btBroadphaseProxy::StaticFilter;
        // Static objects are not tested against each other, which also means that a static trigger
        // does not report static colliders.
        mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
        // Counts as asleep from the start, so in DispatchContacts the state of a pair with a
        // static side depends on the other side alone.
        object->setActivationState(ISLAND_SLEEPING);
    }
    object->setCollisionFlags(flags);
    _world->addCollisionObject(object.get(), group, mask);
    c._standalone = std::move(object);
}

void PhysicsWorld::DestroyJoint(ConfigurableJoint& j) {
    if (!j._constraint) return;
    _world->removeConstraint(j._constraint.get());
    j._constraint.reset();
}

void PhysicsWorld::RebuildJoint(ConfigurableJoint& j) {
    DestroyJoint(j);
    j._dirty = false;
    auto* body = j.Object().GetComponent<Rigidbody>();
    // Recorded before the early returns: a joint that cannot be made now is not tried again until
    // one of these values changes or it is marked dirty.
    j._builtBody = body;
    j._builtConnected = j._connected;
    j._builtGeneration = body ? body->_generation : -1;
    j._builtConnectedGeneration = j._connected ? j._connected->_generation : -1;
    // A broken joint ends here on each rebuild until SetConnectedBody is given a different body.
    if (!body || !body->_body || !j._connected || !j._connected->_body || j._broken) return;
    if (body->_world != this || j._connected->_world != this) return;

    Engine::Transform& ta = body->GetTransform();
    Engine::Transform& tb = j._connected->GetTransform();
    Vec3 anchorWorld = ta.TransformPoint(j._anchor);
    Vec3 connectedLocal = j._connectedAnchorSet ? j._connectedAnchor : tb.InverseTransformPoint(anchorWorld);
    // Stored so that ConnectedAnchor() reports the point in use. The set flag stays as it was, so
    // a derived anchor is derived afresh in the next rebuild.
    j._connectedAnchor = connectedLocal;

    // Frames in each body's centre-of-mass space; B's frame takes the current relative turn as zero.
    btTransform frameA(btQuaternion::getIdentity(), ToBt(j._anchor - body->_centerOfMass));
    // The turn of this body as seen from the connected one. If this body is yawed 30° and the
    // other 0°, frame B is yawed 30° too; both frames then point the same way in the world and the
    // limits count from there.
    Quat relative = glm::conjugate(tb.Rotation()) * ta.Rotation();
    btTransform frameB(ToBt(relative), ToBt(connectedLocal - j._connected->_centerOfMass));
    auto c = std::make_unique<btGeneric6DofSpring2Constraint>(*body->_body, *j._connected->_body, frameA, frameB,
                                                              RO_XYZ);
    // Equal lower and upper limits lock the three linear axes, which holds the anchors together.
    c->setLinearLowerLimit(btVector3(0, 0, 0));
    c->setLinearUpperLimit(btVector3(0, 0, 0));
    for (int axis = 0; axis < 3; ++axis) {
        // Stiff: a coupling that gives under load reads as a trailer left behind.
        c->setParam(BT_CONSTRAINT_STOP_ERP, 0.9f, axis);
        c->setParam(BT_CONSTRAINT_STOP_CFM, 0.0f, axis);
    }
    for (int axis = 0; axis < 3; ++axis) {
        float limit = j._limits[axis];
        // Clamped before the test for a free axis, so the y axis is never freed: 180 becomes 89,
        // or about ±1.553 rad.
        if (axis == 1) limit = std::min(limit, 89.0f);  // the middle axis of the XYZ order must stay below 90°
        // Bullet leaves an axis free when its lower limit is above its upper one.
        if (limit >= 180.0f) c->setLimit(3 + axis, 1.0f, -1.0f);  // free
        else {
            // Negative limits count as zero, which locks the axis; 30° becomes about ±0.524 rad.
            float r = glm::radians(std::max(0.0f, limit));
            c->setLimit(3 + axis, -r, r);
        }
    }
    // Bullet compares impulses, not forces, so the limit is multiplied by the step: 10000 N over a
    // step of 0.02 s is 200 N·s. An infinite force leaves Bullet's default, which does not break.
    if (std::isfinite(j._breakForce)) c->setBreakingImpulseThreshold(j._breakForce * Engine::Time::FixedStep);
    // The second argument switches collisions between the linked bodies off, hence the negation.
    _world->addConstraint(c.get(), !j._enableCollision);
    j._constraint = std::move(c);
    body->_body->activate(true);
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::BeginFrame() {
    // Frame time goes in here and FixedStep takes its step out; the remainder is what Render
    // blends by.
    if (Engine::Engine::TryCurrent()) _accumulator += Engine::Time::DeltaTime();
    // Interpolated bodies showed a blended pose for drawing; the frame's logic gets the
    // simulated one back (unless someone moved the body since, which then counts as a teleport).
    for (auto* b : _bodies) {
        if (!b->_body || b->_kinematic || !b->_interpolate) continue;
        Engine::Transform& t = b->GetTransform();
        if (t.Position() != b->_writtenPosition || t.Rotation() != b->_writtenRotation) continue;
        t.SetPositionAndRotation(b->_currentPosition, b->_currentRotation);
        // Record what the transform now holds, so SyncPoses does not mistake this restore for a
        // move by hand.
        b->_writtenPosition = t.Position();
        b->_writtenRotation = t.Rotation();
    }
}

// Brings Bullet up to date with the scene just before a step. Kinematic bodies get the pose to
// reach during the step, dynamic bodies jump if their transform was changed, body-following
// triggers are placed on their body, and static colliders are moved or rebuilt if their matrix
// changed.
void PhysicsWorld::SyncPoses() {
    for (auto* b : _bodies) {
        if (!b->_body) continue;
        Engine::Transform& t = b->GetTransform();
        if (b->_kinematic) {
            // The move target is not cleared here: WritePoses still needs it to put the transform
            // there after the step.
            Vec3 p = b->_hasMoveTarget ? b->_movePosition : t.Position();
            Quat q = b->_hasMoveTarget ? b->_moveRotation : t.Rotation();
            // The cast relies on RebuildBody, which gives this type of motion state to kinematic
            // bodies.
            static_cast<KinematicMotionState*>(b->_motionState.get())->Pose = WithCenterOfMass(p, q, b->_centerOfMass);
            b->_preStepVelocity = FromBt(b->_body->getLinearVelocity());
            continue;
        }
        if (b->_hasMoveTarget) {
            t.SetPositionAndRotation(b->_movePosition, b->_moveRotation);
            b->_hasMoveTarget = false;
        }
        Vec3 p = t.Position();
        Quat q = t.Rotation();
        // An exact comparison works because the written pose was read back from the transform and
        // not taken from the computed value.
        if (p != b->_writtenPosition || q != b->_writtenRotation) {
            // Moved by hand since the last step: jump there.
            btTransform pose = WithCenterOfMass(p, q, b->_centerOfMass);
            b->_body->setWorldTransform(pose);
            b->_body->setInterpolationWorldTransform(pose);
            b->_body->activate(true);
            // Ray tests made before the step, while wheels are simulated, pick objects by their
            // bounds, so these must move along with the body.
            _world->updateSingleAabb(b->_body.get());
            // Resetting the previous pose as well makes the body appear at the new place at once,
            // without being blended across the gap.
            b->_writtenPosition = b->_previousPosition = b->_currentPosition = p;
            b->_writtenRotation = b->_previousRotation = b->_currentRotation = q;
        }
        // Kept for the collision hooks: by the time they run, the solver has already changed the
        // velocity.
        b->_preStepVelocity = FromBt(b->_body->getLinearVelocity());
    }
    for (auto* c : _colliders) {
        btCollisionObject* o = c->_standalone.get();
        if (!o) continue;
        if (Rigidbody* b = c->_attached) {
            if (!b->_body) continue;
            // Follow the body: its centre-of-mass frame back to its object frame, then the collider's offset.
            const btTransform& bp = b->_body->getWorldTransform();
            Quat bq = FromBt(bp.getRotation());
            Vec3 objectPos = FromBt(bp.getOrigin()) - bq * b->_centerOfMass;
            Engine::Transform& bt = b->GetTransform();
            Quat inv = glm::conjugate(bt.Rotation());
            // The offset is measured between two scene transforms and then applied to the Bullet
            // pose, so both parts of the sum come from matching poses.
            Vec3 localPos = inv * (c->WorldCenter() - bt.Position());
            Quat localRot = inv * c->GetTransform().Rotation();
            o->setWorldTransform(ToBt(objectPos + bq * localPos, bq * localRot));
            // Sleeping and waking with its body lets the trigger's pairs survive while the body
            // rests.
            o->setActivationState(b->_body->isActive() ? ACTIVE_TAG : ISLAND_SLEEPING);
            continue;
        }
        const Engine::Mat4& m = c->GetTransform().LocalToWorld();
        // A static collider that has not moved costs one matrix comparison per step.
        if (SamePose(m, c->_builtPose)) continue;
        bool rescaled = false;
        // Scale is built into the shape, so a change in column length needs a new one, while
        // moving or turning only needs a new pose. The tolerance absorbs the rounding that
        // rotation leaves in the lengths.
        for (int col = 0; col < 3; ++col)
            rescaled |= std::abs(ColumnLength(m, col) - ColumnLength(c->_builtPose, col)) > 1e-5f;
        if (rescaled) {
            RebuildStandalone(*c);
            continue;
        }
        c->_builtPose = m;
        o->setWorldTransform(ToBt(c->WorldCenter(), c->GetTransform().Rotation()));
        _world->updateSingleAabb(o);
    }
}

void PhysicsWorld::SimulateWheels(float dt) {
    for (auto* b : _bodies) {
        if (!b->_body || b->_kinematic || b->_wheels.empty()) continue;
        // A sleeping body is left alone unless one of its wheels has motor torque; then it is
        // woken so that it can drive off.
        if (!b->_body->isActive()) {
            bool driven = false;
            for (auto* w : b->_wheels) driven |= w->_motorTorque != 0.0f;
            if (!driven) continue;
            b->_body->activate(true);
        }
        int grounded = 0;
        // Two passes, because Simulate takes the number of wheels on the ground: with four wheels
        // and one in the air, each call must get 3, which is known only after the last ray.
        for (auto* w : b->_wheels) {
            if (!w->IsActiveAndEnabled()) continue;
            w->Raycast();
            grounded += w->_grounded ? 1 : 0;
        }
        for (auto* w : b->_wheels)
            if (w->IsActiveAndEnabled()) w->Simulate(dt, grounded);
    }
}

void PhysicsWorld::WritePoses() {
    for (auto* b : _bodies) {
        if (!b->_body) continue;
        Engine::Transform& t = b->GetTransform();
        if (b->_kinematic) {
            if (b->_hasMoveTarget) {
                t.SetPositionAndRotation(b->_movePosition, b->_moveRotation);
                b->_hasMoveTarget = false;
            }
            b->_renderPosition = t.Position();
            b->_renderRotation = t.Rotation();
            continue;
        }
        // Done before the sleep test, so a body that has come to rest ends up with equal previous
        // and current poses.
        b->_previousPosition = b->_currentPosition;
        b->_previousRotation = b->_currentRotation;
        if (!b->_body->isActive()) continue;
        const btTransform& pose = b->_body->getWorldTransform();
        Quat q = glm::normalize(FromBt(pose.getRotation()));
        // Takes the centre-of-mass offset off again, the reverse of WithCenterOfMass.
        Vec3 p = FromBt(pose.getOrigin()) - q * b->_centerOfMass;
        t.SetPositionAndRotation(p, q);
        // Read back what the transform holds, so the next step does not take rounding for a teleport.
        b->_writtenPosition = b->_currentPosition = b->_renderPosition = t.Position();
        b->_writtenRotation = b->_currentRotation = b->_renderRotation = t.Rotation();
    }
    for (auto* j : _joints)
        if (j->_constraint && !j->_constraint->isEnabled()) {
            j->_broken = true;
            DestroyJoint(*j);
        }
}

// One simulation step. Structure comes before poses because a rebuild reads the transforms itself,
// wheels act before Bullet integrates, and contacts are dispatched last so that hooks see the
// transforms after the step.
void PhysicsWorld::FixedStep(float dt) {
    Sync();
    SyncPoses();
    SimulateWheels(dt);
    // Zero substeps makes Bullet advance by exactly dt, without its own time accumulator;
    // splitting time into steps and blending between them is done here.
    _world->stepSimulation(dt, 0, dt);
    ++_steps;
    _accumulator -= dt;
    WritePoses();
    CollectPairs();
    DispatchContacts();
}

void PhysicsWorld::Render() {
    float dt = Engine::Time::FixedStep;
    if (_accumulator < 0.0 || _accumulator > dt) _accumulator = 0.0;  // the engine dropped or skipped steps
    // Share of a step that has not been simulated yet. With a step of 0.02 and 0.005 left over it
    // is 0.25, so the body is drawn a quarter of the way from the previous pose to the current
    // one.
    float alpha = static_cast<float>(_accumulator / dt);
    for (auto* b : _bodies) {
        if (!b->_body || b->_kinematic || !b->_interpolate || !b->_body->isActive()) continue;
        Vec3 p = glm::mix(b->_previousPosition, b->_currentPosition, alpha);
        Quat q = glm::slerp(b->_previousRotation, b->_currentRotation, alpha);
        Engine::Transform& t = b->GetTransform();
        t.SetPositionAndRotation(p, q);
        // Recorded as written too, so that BeginFrame recognises the blended pose and swaps the
        // simulated one back in.
        b->_writtenPosition = b->_renderPosition = t.Position();
        b->_writtenRotation = b->_renderRotation = t.Rotation();
    }
}

// ---------------------------------------------------------------- contacts

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
    if (!object) return nullptr;
    if (object->getUserIndex() == OwnerCollider) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != OwnerBody) return nullptr;
    auto* b = static_cast<Rigidbody*>(object->getUserPointer());
    // The child index of a contact is also the place in the body's collider list, as RebuildBody
    // fills both together. Without a usable index the answer is clear only when the body has a
    // single collider; otherwise the result is null and callers skip it.
    if (childIndex >= 0 && childIndex < static_cast<int>(b->_colliders.size())) return b->_colliders[childIndex];
    return b->_colliders.size() == 1 ? b->_colliders.front() : nullptr;
}

void PhysicsWorld::CollectPairs() {
    _current.clear();
    int count = _dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            // Bullet keeps points for shapes that are merely near: one 0.02 apart is skipped, one
            // 0.005 apart counts.
            if (p.getDistance() > ContactSlop) continue;
            Collider* a = ColliderOf(m->getBody0(), p.m_index0);
            Collider* b = ColliderOf(m->getBody1(), p.m_index1);
            if (!a || !b || a == b) continue;
            // Ordering by address gives a pair one form, whichever way round Bullet lists the two
            // bodies.
            if (b < a) std::swap(a, b);
            _current.push_back({a, b, a->_isTrigger || b->_isTrigger, m});
        }
    }
    // Several points or manifolds can name the same pair. Sorting puts them side by side for
    // unique, and DispatchContacts needs the list sorted as well.
    std::sort(_current.begin(), _current.end());
    _current.erase(std::unique(_current.begin(), _current.end(), [](const Pair& x, const Pair& y) { return x.SameAs(y); }),
                   _current.end());
}

namespace {
// A solid collider on a body has no Bullet object of its own, so the body's state stands for it.
// The caller treats null as asleep.
const btCollisionObject* BulletObjectOf(const Collider& c) {
    if (auto* o = c.AttachedRigidbody(); o && !c.IsTrigger()) return o->BulletBody();
    return nullptr;
}
}  // namespace

void PhysicsWorld::DispatchContacts() {
    struct Event {
        Pair P;
        bool Enter;
        std::vector<ContactPoint> Contacts;  // seen from A
    };
    std::vector<Event> events;

    auto asleep = [this](const Collider* c) {
        const btCollisionObject* o = c->_standalone ? c->_standalone.get() : BulletObjectOf(*c);
        return !o || !o->isActive();
    };

    // Both lists are sorted: walk them together.
    std::vector<Pair> kept;
    // Example: with AB and AC before and AC and AD now, AB is an exit, AC gives no event and AD is
    // an enter.
    size_t i = 0, k = 0;
    while (i < _pairs.size() || k < _current.size()) {
        if (k == _current.size() || (i < _pairs.size() && _pairs[i] < _current[k])) {
            const Pair& old = _pairs[i++];
            // Bullet stops testing a pair when both sides sleep, so its absence does not mean that
            // they parted. The pair is kept, and no exit or second enter is reported while it
            // rests.
            if (asleep(old.A) && asleep(old.B)) kept.push_back({old.A, old.B, old.Trigger, nullptr});
            else events.push_back({old, false, {}});
        } else if (i == _pairs.size() || _current[k] < _pairs[i]) {
            events.push_back({_current[k++], true, {}});
        } else {
            ++i;
            ++k;
        }
    }

    // Gather contact data now: a hook may remove a body, and its manifolds with it.
    for (auto& e : events) {
        // Exits and trigger events carry no contact points.
        if (!e.Enter || e.P.Trigger || !e.P.Manifold) continue;
        btPersistentManifold* m = e.P.Manifold;
        for (int n = 0; n < m->getNumContacts(); ++n) {
            const btManifoldPoint& p = m->getContactPoint(n);
            Collider* c0 = ColliderOf(m->getBody0(), p.m_index0);
            Collider* c1 = ColliderOf(m->getBody1(), p.m_index1);
            // One manifold serves two whole bodies and can hold points of several child pairs, so
            // take those of this pair alone, in either order.
            bool aIs0 = c0 == e.P.A && c1 == e.P.B;
            bool aIs1 = c1 == e.P.A && c0 == e.P.B;
            if (!aIs0 && !aIs1) continue;
            Vec3 point = (FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB())) * 0.5f;
            Vec3 normalTowardA = FromBt(p.m_normalWorldOnB) * (aIs0 ? 1.0f : -1.0f);  // normal on B points at body 0
            e.Contacts.push_back({point, normalTowardA, p.getDistance()});
        }
    }

    // The kept pairs must be in the list for the next comparison, and that walk needs it sorted
    // again.
    if (!kept.empty()) {
        _current.insert(_current.end(), kept.begin(), kept.end());
        std::sort(_current.begin(), _current.end());
    }
    // Swapped before the hooks run, so that a collider removed by a hook is dropped from the list
    // the next step will use.
    std::swap(_pairs, _current);
    // Manifolds belong to Bullet and may be gone by the next step; the comparison needs just the
    // two colliders.
    for (auto& p : _pairs) p.Manifold = nullptr;

    _dispatching = true;
    for (auto& e : events) {
        if (e.P.A->_world != this || e.P.B->_world != this) continue;
        Deliver(*e.P.A, *e.P.B, e.P.Trigger, e.Enter, e.Contacts);
        // The other side is told only if the first side's hooks left both colliders registered.
        if (e.P.A->_world != this || e.P.B->_world != this) continue;
        // The other side sees the same points with the normals reversed.
        for (auto& c : e.Contacts) c.Normal = -c.Normal;
        Deliver(*e.P.B, *e.P.A, e.P.Trigger, e.Enter, e.Contacts);
    }
    _dispatching = false;
}

// Calls the hooks of one side; DispatchContacts calls it a second time with the sides swapped. The
// loop goes by index and reads the size anew, because a hook may add components to the object it
// runs on.
void PhysicsWorld::Deliver(Collider& self, Collider& other, bool trigger, bool enter,
                           const std::vector<ContactPoint>& contacts) {
    Collision collision;
    if (!trigger) {
        // There is no hook for the end of a solid contact.
        if (!enter) return;
        collision.Other = &other;
        collision.OtherObject = &other.Object();
        collision.OtherBody = other._attached;
        Vec3 vSelf = self._attached ? self._attached->_preStepVelocity : Vec3(0.0f);
        Vec3 vOther = other._attached ? other._attached->_preStepVelocity : Vec3(0.0f);
        // A side without a body counts as standing still: moving at 10 along x into a static wall
        // gives -10.
        collision.RelativeVelocity = vOther - vSelf;
        collision.Contacts = contacts;
    }
    auto callOn = [&](Engine::SceneObject& o) {
        if (o.IsDestroyPending()) return;
        const auto& components = o.Components();
        for (size_t n = 0; n < components.size(); ++n) {
            Engine::Component* c = components[n].get();
            if (!c->IsActiveAndEnabled()) continue;
            if (trigger) {
                if (enter) c->OnTriggerEntered(other);
                else c->OnTriggerExited(other);
            } else {
                c->OnCollisionEntered(collision);
            }
            if (self._world != this || other._world != this) return;
        }
    };
    Engine::SceneObject& own = self.Object();
    callOn(own);
    if (self._world != this || other._world != this) return;
    // Skipped when the body sits on the collider's own object, whose components have already been
    // called.
    if (self._attached && &self._attached->Object() != &own) callOn(self._attached->Object());
}

// ---------------------------------------------------------------- queries

namespace {

// A null collider matches no mask. Layer 3 tests bit value 8, and masking with 31 keeps the shift
// within range.
bool LayerIn(const Collider* c, int mask) { return c && (mask & (1 << (c->Object().Layer() & 31))) != 0; }

// Bullet's ray test against convex shapes converges only roughly, badly so on large boxes
// (a 2 km ground slab reads centimetres off). Boxes are common ground here: test them exactly.
bool RayBox(const btVector3& from, const btVector3& to, const btTransform& world, const btVector3& half, float& t,
            btVector3& normal) {
    // Works in the box's own space, where the faces are axis-aligned, and narrows the part of the
    // ray inside the three slabs. From y = 5 to y = -5 against a half height of 1, the fractions
    // are 0.6 and 0.4; swapped, the ray enters at 0.4 through the upper face, so the normal is +y.
    btTransform inv = world.inverse();
    btVector3 a = inv * from, b = inv * to, d = b - a;
    float enter = 0.0f, leave = 1.0f;
    int axis = -1;
    float sign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: a miss if the ray runs outside them, otherwise the axis
        // sets no bound.
        if (std::abs(d[i]) < 1e-12f) {
            if (a[i] < -half[i] || a[i] > half[i]) return false;
            continue;
        }
        float t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
        float s = -1.0f;
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1.0f;
        }
        // Strictly greater, so a ray starting inside or exactly on the face it enters through
        // finds no entry axis there.
        if (t0 > enter) {
            enter = t0;
            axis = i;
            sign = s;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (axis < 0) return false;  // starts inside
    btVector3 n(0, 0, 0);
    n[axis] = sign;
    t = enter;
    normal = world.getBasis() * n;
    return true;
}

// Collects the objects whose bounds the ray crosses; they are then tested one by one below.
struct RayCandidates : btCollisionWorld::ClosestRayResultCallback {
    RayCandidates(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    const btCollisionObject* Ignore = nullptr;
    // Mutable because Bullet declares needsCollision const.
    mutable std::vector<const btCollisionObject*> Found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Bullet asks this for objects whose bounds the ray meets. Noting the object and answering
        // false skips Bullet's own shape test, since Raycast does that itself.
        if (o != Ignore && (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) == 0) Found.push_back(o);
        return false;
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    std::function<Collider*(const btCollisionObject*, int)> Resolve;
    const btCollisionObject* Probe = nullptr;
    bool Triggers = false;
    int Mask = AllLayers;
    std::vector<Collider*> Found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == Probe) return false;
        return Triggers || (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) == 0;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance means that the shapes are near but do not overlap.
        if (cp.getDistance() > 0.0f) return 0;
        bool probeIs0 = w0->getCollisionObject() == Probe;
        Collider* c = probeIs0 ? Resolve(w1->getCollisionObject(), index1) : Resolve(w0->getCollisionObject(), index0);
        // Bullet reports single contact points, so the same collider can turn up several times;
        // the search keeps it in the list once.
        if (LayerIn(c, Mask) && (Triggers || !c->IsTrigger()) && std::find(Found.begin(), Found.end(), c) == Found.end())
            Found.push_back(c);
        return 0;
    }
};

}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask, RaycastHit& hit,
                           const btCollisionObject* ignore) {
    // This brings structure up to date, not poses: an object moved by hand since the last step is
    // still found where Bullet has it, unless it is rebuilt here.
    Sync();
    // The direction need not have unit length, but one of almost zero length, or a distance of
    // zero or less, finds nothing.
    float len = glm::length(direction);
    if (len < 1e-9f || maxDistance <= 0.0f) return false;
    Vec3 dir = direction / len;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    RayCandidates candidates(from, to);
    candidates.Ignore = ignore;
    _world->rayTest(from, to, candidates);

    float best = 1.0f;
    btVector3 bestNormal(0, 1, 0);
    Collider* bestCollider = nullptr;
    auto testShape = [&](const btCollisionObject* o, const btCollisionShape* shape, const btTransform& world, int child) {
        Collider* c = ColliderOf(o, child);
        // Checked per child, since colliders of one body may lie on different layers. A collider
        // outside the mask does not hide what is behind it.
        if (!LayerIn(c, layerMask)) return;
        float t;
        btVector3 n;
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            if (!RayBox(from, to, world, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), t, n)) return;
        } else {
            btCollisionWorld::ClosestRayResultCallback single(from, to);
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                            btTransform(btQuaternion::getIdentity(), to), const_cast<btCollisionObject*>(o),
                                            shape, world, single);
            if (!single.hasHit()) return;
            t = single.m_closestHitFraction;
            n = single.m_hitNormalWorld;
        }
        // The second test lets a hit at the very end of the ray, at fraction 1, count when nothing
        // nearer was found.
        if (t < best || !bestCollider) {
            best = t;
            bestNormal = n;
            bestCollider = c;
        }
    };
    for (const btCollisionObject* o : candidates.Found) {
        const btCollisionShape* shape = o->getCollisionShape();
        if (shape->isCompound()) {
            auto* compound = static_cast<const btCompoundShape*>(shape);
            // Children are tested one by one so that their index leads back to the collider that
            // was hit.
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                testShape(o, compound->getChildShape(i), o->getWorldTransform() * compound->getChildTransform(i), i);
        } else {
            testShape(o, shape, o->getWorldTransform(), -1);
        }
    }
    if (!bestCollider) return false;
    // The best value is a fraction of the ray: 0.25 of a maximum distance of 40 is a hit at 10. On
    // a miss the caller's hit is left as it was.
    hit.Point = origin + dir * (best * maxDistance);
    hit.Normal = glm::normalize(FromBt(bestNormal));
    hit.Distance = best * maxDistance;
    hit.Collider = bestCollider;
    hit.Body = bestCollider->AttachedRigidbody();
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, int layerMask,
                                                   bool includeTriggers) {
    Sync();
    // The floor gives the sphere a usable size when the radius is zero or negative.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe is not added to the world; contactTest checks it against the world's objects for
    // this one call.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCallback cb;
    cb.Resolve = [this](const btCollisionObject* o, int child) { return ColliderOf(o, child); };
    cb.Probe = &probe;
    cb.Triggers = includeTriggers;
    cb.Mask = layerMask;
    _world->contactTest(&probe, cb);
    return cb.Found;
}

// ---------------------------------------------------------------- facade

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask, RaycastHit& hit) {
    auto* w = PhysicsWorld::Find();
    return w && w->Raycast(origin, direction, maxDistance, layerMask, hit);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, int layerMask, bool includeTriggers) {
    auto* w = PhysicsWorld::Find();
    return w ? w->OverlapSphere(center, radius, layerMask, includeTriggers) : std::vector<Collider*>{};
}

Vec3 Physics::Gravity() {
    auto* w = PhysicsWorld::Find();
    // Without a world this gives the same value the constructor starts with, while SetGravity then
    // has no effect.
    return w ? w->Gravity() : Vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vec3& gravity) {
    if (auto* w = PhysicsWorld::Find()) w->SetGravity(gravity);
}

}  // namespace Torvik::Physics
