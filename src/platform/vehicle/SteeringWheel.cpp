/*
 * Turns pointer movement round a point on screen into a wheel angle, and that angle into steering.
 * A press stores the pointer and its bearing, each drag adds the change in bearing, and after
 * release the update winds the angle back to zero. The late update sends the value whether or not
 * the wheel is held. Restart must have measured the centre before any bearing is taken.
 */
#include "platform/vehicle/SteeringWheel.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/ui/UIRect.h"
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

namespace Torvik::Vehicle {

void SteeringWheel::Restart() {
    if (auto* rect = GetComponent<UI::UIRect>()) _centre = rect->ScreenRect().Centre();
    _held = false;
    _pointer = -1;
    _angle = 0.0f;
    ApplyRotation();
}

void SteeringWheel::OnStart() { Restart(); }

void SteeringWheel::OnDisabled() {
    // Only the grip is dropped; the angle stays and winds back when updates run again.
    _held = false;
    _pointer = -1;
}

float SteeringWheel::PointerAngle(Engine::Vec2 p) const {
    Engine::Vec2 d = p - _centre;
    // Screen y is up: clockwise turns make the angle grow.
    return -glm::degrees(std::atan2(d.y, d.x));
}

void SteeringWheel::OnPointerDown(const UI::PointerEvent& e) {
    // A second finger cannot take over a wheel that is already held.
    if (_held) return;
    _held = true;
    _pointer = e.PointerId;
    _grabAngle = PointerAngle(e.Position);
}

void SteeringWheel::OnDrag(const UI::PointerEvent& e) {
    if (!_held || e.PointerId != _pointer) return;
    float now = PointerAngle(e.Position);
    // Summing small differences carries the wheel across the 180 degree seam: from 170 to -170 is
    // a turn of +20, not -340. The grab angle moves on even at the stop, so turning back responds
    // at once.
    _angle = std::clamp(_angle + Engine::DeltaAngle(_grabAngle, now), -_maxAngle, _maxAngle);
    _grabAngle = now;
    ApplyRotation();
}

void SteeringWheel::OnPointerUp(const UI::PointerEvent& e) {
    if (e.PointerId != _pointer) return;
    _held = false;
    _pointer = -1;
}

void SteeringWheel::OnUpdate() {
    if (_held || _angle == 0.0f) return;
    // Unscaled time lets the wheel return while game time is slowed or paused. From 200 degrees at
    // 400 per second it takes 0.5 s.
    _angle = Engine::MoveTowards(_angle, 0.0f, _returnSpeed * Engine::Time::UnscaledDeltaTime());
    ApplyRotation();
}

void SteeringWheel::OnLateUpdate() {
    // After every update, so an input system that also writes steering does not undo the wheel.
    // Looked up each frame when not designer-set: the car is spawned late and may be replaced.
    VehicleController* car = _controller.Get();
    if (!_controllerSet) car = VehicleController::FirstActive();
    if (car) car->SetSteerInput(Value());
}

void SteeringWheel::ApplyRotation() { GetTransform().SetLocalRotation(Engine::AngleAxis(-_angle, Engine::ForwardAxis)); }

void SteeringWheel::Configure(const Engine::Json& f, Engine::TemplateContext& context) {
    _maxAngle = f.value("maxAngle", _maxAngle);
    _returnSpeed = f.value("returnSpeed", _returnSpeed);
    if (f.contains("controller")) {
        _controllerSet = true;
        context.ResolveComponent(f["controller"], _controller);
    }
}

}  // namespace Torvik::Vehicle
