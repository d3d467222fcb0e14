/*
 * Holds the settings of a joint and leaves the Bullet constraint itself to the physics world.
 * Setters store a value, mark the joint dirty and tell the world that its structure changed; the
 * world then makes the constraint again from the stored fields. Enabling registers the joint with
 * the current world, and disabling takes it out again.
 */
#include "platform/physics/ConfigurableJoint.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

namespace Torvik::Physics {

// Defined here because the header only forward-declares btTypedConstraint, and its unique_ptr
// needs the full type to delete it.
ConfigurableJoint::ConfigurableJoint() = default;
ConfigurableJoint::~ConfigurableJoint() = default;

// Before registration there is no world to tell; the flag alone is enough, since Add leads to a
// build anyway.
void ConfigurableJoint::Changed() {
    _dirty = true;
    if (_world) _world->StructureChanged();
}

void ConfigurableJoint::SetConnectedBody(Rigidbody* body) {
    if (body == _connected) return;
    _connected = body;
    if (!_connectedAnchorSet) _connectedAnchor = Vec3(0.0f);
    // A different body mends a broken joint; passing the current one returns above and leaves it
    // broken.
    _broken = false;
    Changed();
}

void ConfigurableJoint::SetAnchor(const Vec3& local) {
    _anchor = local;
    Changed();
}

void ConfigurableJoint::SetConnectedAnchor(const Vec3& local) {
    _connectedAnchor = local;
    _connectedAnchorSet = true;
    Changed();
}

void ConfigurableJoint::SetAngularLimits(float x, float y, float z) {
    _limits[0] = x;
    _limits[1] = y;
    _limits[2] = z;
    Changed();
}

void ConfigurableJoint::SetEnableCollision(bool enable) {
    if (enable == _enableCollision) return;
    _enableCollision = enable;
    Changed();  // Bullet takes the switch when the constraint is added: the joint is made again
}

void ConfigurableJoint::SetBreakForce(float newtons) {
    _breakForce = newtons;
    Changed();
}

void ConfigurableJoint::OnEnabled() {
    if (auto* w = PhysicsWorld::Find()) w->Add(*this);
}

void ConfigurableJoint::OnDisabled() {
    if (_world) _world->Remove(*this);
}

void ConfigurableJoint::Configure(const Engine::Json& f, Engine::TemplateContext& context) {
    if (f.contains("connectedBody")) context.ResolveComponent(f["connectedBody"], _connected);
    if (f.contains("anchor")) _anchor = Engine::JsonVec3(f["anchor"]);
    // Goes through the setter so the anchor counts as set; otherwise the build would replace it
    // with a derived one.
    if (f.contains("connectedAnchor")) SetConnectedAnchor(Engine::JsonVec3(f["connectedAnchor"]));
    _limits[0] = f.value("angularXLimit", _limits[0]);
    _limits[1] = f.value("angularYLimit", _limits[1]);
    _limits[2] = f.value("angularZLimit", _limits[2]);
    _enableCollision = f.value("enableCollision", _enableCollision);
    if (f.contains("breakForce")) _breakForce = f["breakForce"].get<float>();
    Changed();
}

}  // namespace Torvik::Physics
