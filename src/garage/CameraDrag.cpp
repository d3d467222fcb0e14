/*
 * Turns pointer drags into an orbit around the car. OnUpdate measures the pointer's movement
 * between frames, and Rotate adds it to the stored angles and radius, from which the camera's
 * position is rebuilt.
 */
#include "garage/CameraDrag.h"

#include "garage/DragMath.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/input/InputDevices.h"
#include "platform/render/Camera.h"

namespace Torvik::Menu {

void CameraDrag::OnStart() { _camera = GetComponent<Render::Camera>(); }

void CameraDrag::OnUpdate() {
    // Taking the start point on the press frame keeps the first delta from spanning the gap since
    // the last drag.
    if (Input::Input::GetMouseButtonDown(0)) _previousPos = PointerInViewport(_camera);
    if (!Input::Input::GetMouseButton(0)) return;
    const Engine::Vec3 current = PointerInViewport(_camera);
    const Engine::Vec3 delta = _previousPos - current;
    Rotate({delta.x, delta.y});
    _previousPos = current;
}

void CameraDrag::Rotate(Engine::Vec2 delta) {
    // Dragging right by a quarter of the viewport gives delta.x = -0.25, which at speed 180 adds
    // 45 degrees.
    _xAngle -= delta.x * _rotationSpeed;
    _yAngle = ClampPitch(_yAngle - delta.y * _rotationSpeed, _minY, _maxY);
    _radius = ClampRadius(_radius - ScrollDelta());
    // One correction is enough for steps under a full turn: 350 + 45 = 395 becomes 35.
    if (_xAngle > 360.0f) _xAngle -= 360.0f;
    else if (_xAngle < 0.0f) _xAngle += 360.0f;
    auto* car = _carTransform.Get();
    if (!car) return;
    const Engine::Vec3 centre = car->GetTransform().Position();
    GetTransform().SetPosition(OrbitPoint(centre, _yAngle, _xAngle, _radius));
    // Aiming depends on the new position, so it follows SetPosition.
    GetTransform().LookAt(centre);
}

void CameraDrag::SetAngles() {
    const Engine::Vec3 euler = GetTransform().EulerAngles();
    _yAngle = -euler.x;
    _xAngle = euler.y - 180.0f;
}

void CameraDrag::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("_carTransform"))
        ctx.ResolveObject(f["_carTransform"], [this](Engine::SceneObject* o) { _carTransform = o; });
    _rotationSpeed = f.value("_rotationSpeed", _rotationSpeed);
    _xAngle = f.value("_xAngle", _xAngle);
    _yAngle = f.value("_yAngle", _yAngle);
    _radius = f.value("_radius", _radius);
    _maxY = f.value("_maxY", _maxY);
    _minY = f.value("_minY", _minY);
}

}  // namespace Torvik::Menu
