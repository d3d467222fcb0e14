#pragma once
// The driving scene's list of cameras: one is on, the others off.
// An entry whose object carries a Camera has that component switched; any other entry is an
// object switched on and off as a whole.
//
// Content: "cameras": ["/Cameras/Chase", ...]  "startIndex": 0  "allowCameraChange": true

#include "platform/engine/Component.h"

#include <vector>

namespace Torvik::Vehicle {

class CameraManager : public Engine::Component {
public:
    /// Turns camera `index` on and every other off; the manager's own index stays as it is.
    void ActivateCamera(int index);
    /// Moves to the following camera, wrapping; does nothing while camera changes are not allowed.
    void NextCamera();
    int CurrentIndex() const { return _index; }
    bool AllowCameraChange() const { return _allowCameraChange; }
    void SetAllowCameraChange(bool allow) { _allowCameraChange = allow; }
    const std::vector<Engine::SceneObject*>& Cameras() const { return _cameras; }
    void SetCameras(std::vector<Engine::SceneObject*> cameras) { _cameras = std::move(cameras); }
    /// The entry that is on, or -1.
    int ActiveCamera() const { return _active; }

    void OnStart() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    std::vector<Engine::SceneObject*> _cameras;
    int _index = 0;
    int _active = -1;
    bool _allowCameraChange = true;
};

}  // namespace Torvik::Vehicle
