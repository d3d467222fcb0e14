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
    ComponentTypes::Register<Engine::Collider>("Collider");
    ComponentTypes::Register<Engine::BoxCollider>("BoxCollider");
    ComponentTypes::Register<Engine::SphereCollider>("SphereCollider");
    ComponentTypes::Register<Engine::CapsuleCollider>("CapsuleCollider");
    ComponentTypes::Register<Engine::MeshCollider>("MeshCollider");
    ComponentTypes::Register<WheelCollider>("WheelCollider");
    ComponentTypes::Register<ConfigurableJoint>("ConfigurableJoint");
}

}  // namespace Torvik::Physics
