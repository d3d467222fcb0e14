/*
 * Ties the module's component classes to the names that content uses for them, so changing a
 * string here breaks content that still has the old one.
 */
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

#include "platform/engine/Template.h"

namespace Torvik::Physics {

void RegisterTypes() {
    using Engine::ComponentTypes;
    ComponentTypes::Register<Rigidbody>("Rigidbody");
    // Collider has pure virtual methods, so no object can be of exactly this type.
    ComponentTypes::Register<Collider>("Collider");
    ComponentTypes::Register<BoxCollider>("BoxCollider");
    ComponentTypes::Register<SphereCollider>("SphereCollider");
    ComponentTypes::Register<CapsuleCollider>("CapsuleCollider");
    ComponentTypes::Register<MeshCollider>("MeshCollider");
    ComponentTypes::Register<WheelCollider>("WheelCollider");
    ComponentTypes::Register<ConfigurableJoint>("ConfigurableJoint");
}

}  // namespace Torvik::Physics
