/*
 * Reacts to an object tagged Player crossing its trigger. OnStart hides the gates and looks up the
 * camera manager that both trigger handlers use; entering shows the gates and removes the arrow,
 * while leaving only hands the camera back, so the gates stay shown.
 */
#include "game/TrailerCamera.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/CameraManager.h"

namespace Torvik::Game {

void TrailerCamera::OnStart() {
    if (auto* gates = checkPoints.Get()) gates->SetActive(false);
    if (auto* scene = Engine::SceneManager::Active()) manager = scene->FindFirst<Vehicle::CameraManager>();
}

void TrailerCamera::OnTriggerEntered(Physics::Collider& other) {
    if (!other.Object().CompareTag("Player")) return;
    if (auto* m = manager.Get()) {
        m->ActivateCamera(cameraIndex);
        m->SetAllowCameraChange(false);
    }
    if (auto* gates = checkPoints.Get()) gates->SetActive(true);
    // An arrow already waiting to be destroyed is not destroyed twice, and clearing the reference
    // makes later entries skip this step.
    if (auto* arrow = helpArrow.Get(); arrow && !arrow->IsDestroyPending()) Engine::SceneObject::Destroy(arrow);
    helpArrow = {};
}

void TrailerCamera::OnTriggerExited(Physics::Collider& other) {
    if (!other.Object().CompareTag("Player")) return;
    if (auto* m = manager.Get()) {
        // The exit goes to camera 0 whatever was in use before entry, since the earlier index is
        // not stored.
        m->ActivateCamera(0);
        m->SetAllowCameraChange(true);
    }
}

void TrailerCamera::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    cameraIndex = f.value("cameraIndex", cameraIndex);
    if (f.contains("helpArrow")) ctx.ResolveObject(f["helpArrow"], [this](Engine::SceneObject* o) { helpArrow = o; });
    if (f.contains("checkPoints")) ctx.ResolveObject(f["checkPoints"], [this](Engine::SceneObject* o) { checkPoints = o; });
}

}  // namespace Torvik::Game
