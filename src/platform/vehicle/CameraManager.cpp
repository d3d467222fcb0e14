/*
 * Keeps a list of cameras and switches one on and the rest off. OnStart applies the start index,
 * and NextCamera steps `_index` and hands it to ActivateCamera, which records the result in
 * `_active`. A direct ActivateCamera leaves `_index` alone, so with `_index` 0, ActivateCamera(2)
 * followed by NextCamera lands on 1.
 */
#include "platform/vehicle/CameraManager.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/render/Camera.h"

namespace Torvik::Vehicle {

namespace {
void Switch(Engine::SceneObject& o, bool on) {
    if (auto* camera = o.GetComponent<Render::Camera>()) {
        // An enabled camera on an inactive object would not run, so the object is woken first.
        // Switching off disables just the component, and the object stays active.
        if (on && !o.ActiveSelf()) o.SetActive(true);
        camera->SetEnabled(on);
    } else {
        o.SetActive(on);
    }
}
}  // namespace

void CameraManager::ActivateCamera(int index) {
    if (index < 0 || index >= static_cast<int>(_cameras.size())) return;
    // Off first, so there is never a frame with two cameras on.
    for (int i = 0; i < static_cast<int>(_cameras.size()); ++i)
        if (i != index && _cameras[i]) Switch(*_cameras[i], false);
    // A null entry still becomes the active one, with every other camera off.
    if (_cameras[index]) Switch(*_cameras[index], true);
    _active = index;
}

void CameraManager::NextCamera() {
    if (!_allowCameraChange || _cameras.empty()) return;
    _index = (_index + 1) % static_cast<int>(_cameras.size());
    ActivateCamera(_index);
}

void CameraManager::OnStart() { ActivateCamera(_index); }

void CameraManager::Configure(const Engine::Json& f, Engine::TemplateContext& context) {
    if (f.contains("cameras") && f["cameras"].is_array()) {
        // Sized with nulls first so that each callback can fill its own slot, which keeps the
        // content's order whenever it runs.
        _cameras.assign(f["cameras"].size(), nullptr);
        for (size_t i = 0; i < f["cameras"].size(); ++i)
            context.ResolveObject(f["cameras"][i], [this, i](Engine::SceneObject* o) { _cameras[i] = o; });
    }
    _index = f.value("startIndex", _index);
    _allowCameraChange = f.value("allowCameraChange", _allowCameraChange);
}

}  // namespace Torvik::Vehicle
