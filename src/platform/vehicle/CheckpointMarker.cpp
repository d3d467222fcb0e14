#include "platform/vehicle/CheckpointMarker.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/physics/Collider.h"

namespace Torvik::Vehicle {

void CheckpointMarker::OnTriggerEntered(Physics::Collider& other) {
    if (!other.Object().CompareTag(_tag) || !Object().ActiveInHierarchy()) return;
    // Hide first: a wired call may show the next checkpoint, which can be this object again.
    Object().SetActive(false);
    OnReached.Invoke();
}

void CheckpointMarker::Configure(const Engine::Json& f, Engine::TemplateContext& context) {
    _tag = f.value("tag", _tag);
    if (f.contains("onReached")) OnReached.Configure(f["onReached"], context);
}

}  // namespace Torvik::Vehicle
