/*
 * Keeps an on/off state and mirrors it in a checkmark object. Clicks and code both go through
 * SetIsOn, which updates the checkmark before it notifies listeners.
 */
#include "platform/ui/Toggle.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"

namespace Torvik::UI {

void Toggle::SetIsOn(bool on, bool notify) {
    // Stops a listener that sets the same state again from causing endless calls.
    if (on == _isOn) return;
    _isOn = on;
    ShowCheckmark();
    if (notify) OnValueChanged.Invoke(_isOn);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::OnWake() {
    Selectable::OnWake();
    // Configure sets _isOn without touching the checkmark, so the two are matched here.
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    if (_checkmark && _checkmark->ActiveSelf() != _isOn) _checkmark->SetActive(_isOn);
}

void Toggle::Configure(const Engine::Json& f, Engine::TemplateContext& context) {
    ConfigureSelectable(f, context);
    _isOn = f.value("isOn", _isOn);
    if (f.contains("checkmark"))
        context.ResolveObject(f["checkmark"], [this](Engine::SceneObject* o) { _checkmark = o; });
    if (f.contains("onValueChanged")) OnValueChanged.Configure(f["onValueChanged"], context);
}

}  // namespace Torvik::UI
