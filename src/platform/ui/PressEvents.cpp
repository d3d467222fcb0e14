#include "platform/ui/PressEvents.h"

#include "platform/engine/Template.h"

namespace Torvik::UI {

void PressEvents::OnPointerDown(const PointerEvent& e) {
    if (_pressed) return;  // a second finger on a held pedal changes nothing
    _pressed = true;
    _pointer = e.PointerId;
    OnPress.Invoke();
}

void PressEvents::OnPointerUp(const PointerEvent& e) {
    if (!_pressed || e.PointerId != _pointer) return;
    _pressed = false;
    OnRelease.Invoke();
}

void PressEvents::OnDisabled() {
    // A control hidden while held must not leave the pedal pressed.
    if (!_pressed) return;
    _pressed = false;
    OnRelease.Invoke();
}

void PressEvents::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("onPress")) OnPress.Configure(f["onPress"], ctx);
    if (f.contains("onRelease")) OnRelease.Configure(f["onRelease"], ctx);
}

}  // namespace Torvik::UI
