#include "garage/OrbitCamera.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/input/InputDevices.h"
#include "platform/rig/FreeLookCamera.h"
#include "platform/ui/UITree.h"

namespace Torvik::Menu {

using Input::Input;

void OrbitCamera::OnWake() { _freeLookCamera = GetComponent<Rig::FreeLookCamera>(); }

void OrbitCamera::OnStart() {
    if (!_freeLookCamera) return;
    _freeLookCamera->XAxis.InputName.clear();
    _freeLookCamera->YAxis.InputName.clear();
}

void OrbitCamera::OnUpdate() {
    if (!_freeLookCamera) return;
    bool overUi = false;
    if (Input::TouchCount() > 0) {
        // A finger that went down on a control (a slider, the arrows) and slides off it is still
        // working that control, not turning the view.
        const Torvik::Input::Touch first = Input::GetTouch(0);
        const int finger = first.FingerId;
        if (finger != _trackedFinger || first.Phase == Torvik::Input::TouchPhase::Began) {
            _trackedFinger = finger;
            _fingerStartedOnUi = UI::IsPointerOverUI(finger);
        }
        overUi = _fingerStartedOnUi || UI::IsPointerOverUI(finger);
    } else {
        _trackedFinger = -1;
    }
    const bool canMove = Input::GetMouseButton(MouseLeftButton) && !overUi;
    if (!canMove) {
        _freeLookCamera->XAxis.InputValue = 0.0f;
        _freeLookCamera->YAxis.InputValue = 0.0f;
        return;
    }
    if (Input::TouchCount() == 0) return;
    // Two fingers are the rig's pinch: the view zooms without also turning.
    if (Input::TouchCount() >= 2) {
        _freeLookCamera->XAxis.InputValue = 0.0f;
        _freeLookCamera->YAxis.InputValue = 0.0f;
        return;
    }
    // A finger that rests gives no input: keeping the last movement would turn the view on and
    // on under a finger that has stopped.
    // The rig turns an input by its speed times the frame time, while a finger's movement per
    // frame shrinks as frames get shorter: the movement is taken per 1/60 s, so that one swipe
    // turns the view as far at any frame rate (and exactly as the dividers say at 60).
    const float dt = Engine::Time::UnscaledDeltaTime();
    const float perNominalFrame = dt > 0.0f ? 1.0f / (dt * 60.0f) : 1.0f;
    const Engine::Vec2 delta = Input::GetTouch(0).DeltaPosition * perNominalFrame;
    _freeLookCamera->XAxis.InputValue = Input::GetAxis(XAxisName) != 0.0f ? delta.x / _xMobileSpeedDivider : 0.0f;
    _freeLookCamera->YAxis.InputValue = Input::GetAxis(YAxisName) != 0.0f ? delta.y / _yMobileSpeedDivider : 0.0f;
}

void OrbitCamera::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    _xMobileSpeedDivider = f.value("_xMobileSpeedDivider", _xMobileSpeedDivider);
    _yMobileSpeedDivider = f.value("_yMobileSpeedDivider", _yMobileSpeedDivider);
    _xPosition = f.value("_xPosition", _xPosition);
    _yPosition = f.value("_yPosition", _yPosition);
    _validate = f.value("_validate", _validate);
}

}  // namespace Torvik::Menu
