#pragma once
// Press and release of a UI element as designer-wired events: what a pedal or a
// held arrow button needs (a Button only reports whole clicks).
//
// Content: {"type":"PressEvents","onPress":[calls],"onRelease":[calls]}
// Needs a raycast target (an Image) on the same object. A release is reported for
// every press, wherever the pointer is let go.

#include "platform/engine/Component.h"
#include "platform/engine/DesignerEvent.h"
#include "platform/ui/PointerEvents.h"

namespace Torvik::UI {

class PressEvents : public Engine::Component, public IPointerHandler {
public:
    Engine::DesignerEvent<> OnPress;
    Engine::DesignerEvent<> OnRelease;
    bool Pressed() const { return _pressed; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDisabled() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    bool _pressed = false;
    int _pointer = 0;
};

}  // namespace Torvik::UI
