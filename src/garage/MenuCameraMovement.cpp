/*
 * Polls the pointer each frame and, while the button is held, passes the movement since the last
 * frame to Drag, which places the object anew from the target's position. The rotation builds up
 * from step to step, while the offset is worked out once at start.
 */
#include "garage/MenuCameraMovement.h"

#include "garage/DragMath.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/input/InputDevices.h"
#include "platform/render/Camera.h"

namespace Torvik::Menu {

void MenuCameraMovement::OnStart() {
    if (auto* target = _target.Get()) {
        _targetPosition = target->GetTransform().Position();
        // With the target at the origin and a _distance of 5 the offset is (0, 0, -5).
        _targetPosition.z -= _distance;
    }
    _camera = Render::Camera::Main();
}

void MenuCameraMovement::OnUpdate() {
    const Engine::Vec3 position = PointerInViewport(_camera.Get());
    // Starting from the press position makes the first step's movement zero, so the view does not
    // jump from where the last drag ended.
    if (Input::Input::GetMouseButtonDown(0)) _previousPosition = position;
    if (!Input::Input::GetMouseButton(0)) return;
    Drag(_previousPosition, position);
    _previousPosition = position;
}

void MenuCameraMovement::Drag(const Engine::Vec3& previous, const Engine::Vec3& current) {
    auto* target = _target.Get();
    if (!target) return;
    auto& t = GetTransform();
    // Going back to the target first keeps the translation below from adding up over the steps.
    t.SetPosition(target->GetTransform().Position());
    t.Rotate({_sensitivity * ((previous.y - current.y) * _maxAngle), 0.0f, 0.0f});
    // With _sensitivity 1, moving from x 0.5 to 0.75 gives -((0.5 - 0.75) * 180), a turn of 45
    // degrees.
    t.Rotate({0.0f, -(_sensitivity * ((previous.x - current.x) * _maxAngle)), 0.0f}, true);
    t.Translate(_targetPosition);
}

void MenuCameraMovement::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("_target"))
        ctx.ResolveObject(f["_target"], [this](Engine::SceneObject* o) { _target = o; });
    _distance = f.value("_distance", _distance);
    // The default is 0, at which a drag does not turn the view, so content has to set this.
    _sensitivity = f.value("_sensitivity", _sensitivity);
}

}  // namespace Torvik::Menu
