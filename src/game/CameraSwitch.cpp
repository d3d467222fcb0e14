/*
 * Steps through the scene's cameras in a cycle. When the scene has a CameraManager the step is
 * handed to it; otherwise the objects in the list here are switched on and off directly. OnStart
 * looks up the manager and the main camera, so it has to run before NextCamera can choose between
 * the two ways.
 */
#include "game/CameraSwitch.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/vehicle/CameraManager.h"

namespace Torvik::Game {

constinit Event<int> CameraSwitch::s_onStarChanged;
constinit Event<> CameraSwitch::s_onHideMainCamera;

void CameraSwitch::AddOnStarChanged(Handler<int> h) { s_onStarChanged.Add(h); }
void CameraSwitch::RemoveOnStarChanged(Handler<int> h) { s_onStarChanged.Remove(h); }
void CameraSwitch::AddOnHideMainCamera(Handler<> h) { s_onHideMainCamera.Add(h); }
void CameraSwitch::RemoveOnHideMainCamera(Handler<> h) { s_onHideMainCamera.Remove(h); }
void CameraSwitch::SendHideMainCamera() { s_onHideMainCamera.Send(); }

void CameraSwitch::OnStart() {
    mainCamera = Engine::SceneObject::Find("Main Camera");
    // The object found by name takes slot 0, replacing whatever the content listed there.
    if (cameras.empty()) cameras.push_back(mainCamera);
    else cameras[0] = mainCamera;
    if (auto* scene = Engine::SceneManager::Active()) manager = scene->FindFirst<Vehicle::CameraManager>();
}

void CameraSwitch::NextCamera() {
    if (auto* m = manager.Get()) {
        // Switching objects here would fight the manager, which turned those cameras off.
        m->NextCamera();
        // Copied from the manager, not counted here, so the index matches the manager's own.
        currentCamera = m->CurrentIndex();
        return;
    }
    if (cameras.empty()) return;
    // With three cameras the index runs 0, 1, 2 and back to 0.
    currentCamera = currentCamera < static_cast<int>(cameras.size()) - 1 ? currentCamera + 1 : 0;
    for (const auto& c : cameras)
        if (auto* camera = c.Get()) camera->SetActive(false);
    if (auto* camera = cameras[currentCamera].Get()) camera->SetActive(true);
}

void CameraSwitch::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("cameras")) ctx.ResolveObjects(f["cameras"], cameras);
}

}  // namespace Torvik::Game
