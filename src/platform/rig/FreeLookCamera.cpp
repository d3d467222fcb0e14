/*
 * Turns axis input, mouse drag, stick, wheel and pinch into two orbit angles and a distance, then
 * places the object on a sphere around its target. The input sources move only the wanted values,
 * each axis's Value and Radius; OnLateUpdate then limits them, eases Current and _radius towards
 * them, and Place uses the eased ones alone. Limits come before easing because wrapping shifts the
 * wanted and the eased angle together. Snap takes the same path without easing.
 */
#include "platform/rig/FreeLookCamera.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/input/InputDevices.h"
#include "platform/ui/UITree.h"

#include <algorithm>
#include <cmath>

namespace Torvik::Rig {

using Engine::Vec3;

namespace {
// The share of the gap closed depends on elapsed time, not on the frame count: for a fixed target,
// two steps of dt/2 land where one of dt does. With damping 0.12 and dt 0.12 it is 1 - 1/e, about
// 63%. Zero damping returns early, which also avoids dividing by zero.
float Ease(float current, float target, float damping, float dt) {
    if (damping <= 0.0f) return target;
    return current + (target - current) * (1.0f - std::exp(-dt / damping));
}

// With limits 0 and 360, a wrapped Value of 370 with Current 350 becomes 10 with Current -10:
// still 20 degrees to go, in the same direction.
void Keep(FreeLookCamera::Axis& a) {
    if (a.Wrap) {
        const float span = a.Max - a.Min;
        while (a.Value > a.Max) {
            a.Value -= span;
            a.Current -= span;  // the eased value follows across the seam instead of spinning back
        }
        while (a.Value < a.Min) {
            a.Value += span;
            a.Current += span;
        }
    } else {
        a.Value = std::clamp(a.Value, a.Min, a.Max);
    }
}

void ReadAxis(FreeLookCamera::Axis& a, const Engine::Json& j) {
    if (!j.is_object()) return;
    a.InputName = j.value("inputName", a.InputName);
    a.Speed = j.value("speed", a.Speed);
    a.Value = a.Current = j.value("value", a.Value);
    a.Min = j.value("min", a.Min);
    a.Max = j.value("max", a.Max);
    a.Wrap = j.value("wrap", a.Wrap);
    a.Damping = j.value("damping", a.Damping);
}
}  // namespace

void FreeLookCamera::OnWake() {
    XAxis.Wrap = true;
    Snap();
}

void FreeLookCamera::Snap() {
    Keep(XAxis);
    Keep(YAxis);
    XAxis.Current = XAxis.Value;
    YAxis.Current = YAxis.Value;
    Radius = std::clamp(Radius, MinRadius, MaxRadius);
    _radius = Radius;
    Place();
}

void FreeLookCamera::Gestures(float dt) {
    using Input::Input;
    auto* devices = Input::Devices();
    if (!devices) return;
    if (MouseDrag) {
        // A drag belongs to the view only when it starts off the UI, and fingers come through the axes.
        if (devices->GetMouseButtonDown(0)) _dragging = !devices->MouseFromTouch() && !UI::IsPointerOverUI(-1);
        if (!devices->GetMouseButton(0)) _dragging = false;
        if (_dragging && !devices->MouseFromTouch()) {
            XAxis.Value += devices->MouseDelta().x * MouseDragSpeed;
            YAxis.Value -= devices->MouseDelta().y * MouseDragSpeed;
        }
    }
    if (RightStick) {
        // A stick gives a rate, so it is scaled by dt; mouse, wheel and pinch give movements and
        // are not.
        XAxis.Value += devices->GetAxis("Right Stick X") * XAxis.Speed * dt;
        YAxis.Value += devices->GetAxis("Right Stick Y") * YAxis.Speed * dt;
    }
    if (ScrollZoom) Radius -= devices->MouseWheel() * ZoomSpeed * 0.1f;
    if (PinchZoom) {
        const auto& touches = devices->Touches();
        if (touches.size() >= 2) {
            const float distance = glm::length(touches[0].Position - touches[1].Position);
            // The first frame with two fingers only records their distance, as -1 marks no pinch
            // yet. Spreading them by 50 at ZoomSpeed 6 then takes 1.2 off Radius.
            if (_pinchDistance > 0.0f) Radius -= (distance - _pinchDistance) * ZoomSpeed * 0.004f;
            _pinchDistance = distance;
        } else {
            _pinchDistance = -1.0f;
        }
    }
}

void FreeLookCamera::OnLateUpdate() {
    const float dt = Engine::Time::UnscaledDeltaTime();
    for (Axis* a : {&XAxis, &YAxis}) {
        if (!a->InputName.empty()) a->InputValue = Input::Input::GetAxis(a->InputName);
        a->Value += a->InputValue * a->Speed * dt;
    }
    Gestures(dt);
    Keep(XAxis);
    Keep(YAxis);
    Radius = std::clamp(Radius, MinRadius, MaxRadius);
    XAxis.Current = Ease(XAxis.Current, XAxis.Value, XAxis.Damping, dt);
    YAxis.Current = Ease(YAxis.Current, YAxis.Value, YAxis.Damping, dt);
    _radius = Ease(_radius, Radius, ZoomDamping, dt);
    Place();
}

void FreeLookCamera::Place() {
    auto* target = Target.Get();
    const Vec3 centre = (target ? target->GetTransform().Position() : Vec3(0.0f)) + LookOffset;
    const float yaw = glm::radians(XAxis.Current), pitch = glm::radians(YAxis.Current);
    // A unit vector, so _radius is the exact distance. Yaw 0 and pitch 0 give (0, 0, -1), behind
    // the target; yaw 90 gives (-1, 0, 0).
    const Vec3 offset(-std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch));
    auto& t = GetTransform();
    t.SetPosition(centre + offset * _radius);
    t.LookAt(centre);
}

void FreeLookCamera::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("target"))
        ctx.ResolveObject(f["target"], [this](Engine::SceneObject* o) { Target = o; });
    if (f.contains("lookOffset")) LookOffset = Engine::JsonVec3(f["lookOffset"], LookOffset);
    if (f.contains("xAxis")) ReadAxis(XAxis, f["xAxis"]);
    if (f.contains("yAxis")) ReadAxis(YAxis, f["yAxis"]);
    // Without limits in the content the horizontal axis gets a full turn, 0 to 360, in place of
    // the Axis defaults.
    XAxis.Min = f.contains("xAxis") ? f["xAxis"].value("min", 0.0f) : 0.0f;
    XAxis.Max = f.contains("xAxis") ? f["xAxis"].value("max", 360.0f) : 360.0f;
    Radius = f.value("radius", Radius);
    MinRadius = f.value("minRadius", MinRadius);
    MaxRadius = f.value("maxRadius", MaxRadius);
    ZoomSpeed = f.value("zoomSpeed", ZoomSpeed);
    ZoomDamping = f.value("zoomDamping", ZoomDamping);
    MouseDrag = f.value("mouseDrag", MouseDrag);
    MouseDragSpeed = f.value("mouseDragSpeed", MouseDragSpeed);
    RightStick = f.value("rightStick", RightStick);
    ScrollZoom = f.value("scrollZoom", ScrollZoom);
    PinchZoom = f.value("pinchZoom", PinchZoom);
}

}  // namespace Torvik::Rig
