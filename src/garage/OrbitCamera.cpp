#include "garage/OrbitCamera.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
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
    const bool overUi = Input::TouchCount() > 0 && UI::IsPointerOverUI(Input::GetTouch(0).FingerId);
    const bool canMove = Input::GetMouseButton(MouseLeftButton) && !overUi;
    if (!canMove) {
        _freeLookCamera->XAxis.InputValue = 0.0f;
        _freeLookCamera->YAxis.InputValue = 0.0f;
        return;
    }
    if (Input::TouchCount() == 0) return;
    const Engine::Vec2 delta = Input::GetTouch(0).DeltaPosition;
    if (Input::GetAxis(XAxisName) != 0.0f) _freeLookCamera->XAxis.InputValue = delta.x / _xMobileSpeedDivider;
    if (Input::GetAxis(YAxisName) != 0.0f) _freeLookCamera->YAxis.InputValue = delta.y / _yMobileSpeedDivider;
}

void OrbitCamera::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    _xMobileSpeedDivider = f.value("_xMobileSpeedDivider", _xMobileSpeedDivider);
    _yMobileSpeedDivider = f.value("_yMobileSpeedDivider", _yMobileSpeedDivider);
    _xPosition = f.value("_xPosition", _xPosition);
    _yPosition = f.value("_yPosition", _yPosition);
    _validate = f.value("_validate", _validate);
}

}  // namespace Torvik::Menu
