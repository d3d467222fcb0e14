/*
 * Each frame either spins the object or, while the button is held, turns the pointer's movement
 * into a drag step. A step splits in two: vertical movement and the wheel change the camera's
 * pitch and radius, horizontal movement turns the object itself. The camera's yaw therefore stays
 * as configured.
 */
#include "garage/ObjectRotation.h"

#include "garage/DragMath.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/input/InputDevices.h"
#include "platform/render/Camera.h"

namespace Torvik::Menu {

namespace {
// A drag over a quarter of the viewport is 45 degrees.
constexpr float DegreesPerViewport = 180.0f;
}

bool ObjectRotation::CameraInUse() const {
    auto* camera = _camera.Get();
    return camera && camera->IsActiveAndEnabled();
}

void ObjectRotation::OnUpdate() {
    if (Input::Input::GetMouseButtonDown(0)) _previousPos = PointerInViewport(_camera.Get());
    if (Input::Input::GetMouseButton(0)) {
        const Engine::Vec3 current = PointerInViewport(_camera.Get());
        const Engine::Vec3 delta = _previousPos - current;
        if (CameraInUse()) Drag({delta.x, delta.y});
        // Updated even when the camera is off, so that a camera switched on in mid-drag does not
        // get all the movement made before it as one jump.
        _previousPos = current;
    } else {
        // The speed is in degrees per second: at 5, a frame of 0.02 s turns the object by 0.1
        // degrees.
        GetTransform().Rotate({0.0f, _rotationSpeed * Engine::Time::DeltaTime(), 0.0f});
    }
}

void ObjectRotation::Drag(Engine::Vec2 delta) {
    MoveCamera(delta);
    RotateObject(delta);
}

void ObjectRotation::MoveCamera(Engine::Vec2 delta) {
    // From pitch 0, a pointer y falling by 0.1 gives delta.y 0.1 and a pitch of -18, which lifts
    // the camera.
    _angleY = ClampPitch(_angleY - delta.y * DegreesPerViewport, _minY, _maxY);
    // The wheel is read only as part of a drag step; one notch away from the player takes a radius
    // of 5 to 4.
    _radius = ClampRadius(_radius - ScrollDelta());
    auto* camera = _camera.Get();
    if (!camera) return;
    auto& t = camera->GetTransform();
    t.SetPosition(OrbitPoint(GetTransform().Position(), _angleY, _angleX, _radius));
    // Must follow the move, since the direction depends on the new position.
    t.LookAt(GetTransform().Position());
}

void ObjectRotation::RotateObject(Engine::Vec2 delta) { GetTransform().Rotate({0.0f, delta.x * DegreesPerViewport, 0.0f}); }

void ObjectRotation::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    _rotationSpeed = f.value("_rotationSpeed", _rotationSpeed);
    if (f.contains("_camera")) ctx.ResolveComponent(f["_camera"], _camera);
    // Starting values are taken as given; the limits are applied from the first drag step on.
    _angleY = f.value("_angleY", _angleY);
    _angleX = f.value("_angleX", _angleX);
    _radius = f.value("_radius", _radius);
    _maxY = f.value("_maxY", _maxY);
    _minY = f.value("_minY", _minY);
}

}  // namespace Torvik::Menu
