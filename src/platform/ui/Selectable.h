#pragma once
// Base of the UI controls: an interactable flag and a colour tint of its target
// graphic for the states normal, highlighted (pointer over), pressed and disabled.
// A control reacts only while it is interactable itself and every UI group above it is.
//
// Common content fields: "interactable": true, "targetGraphic": "path#Image" (default: the
// graphic on the control's object), "colors": {"normal":[1,1,1,1],"highlighted":[0.96,0.96,0.96,1],
// "pressed":[0.78,0.78,0.78,1],"disabled":[0.78,0.78,0.78,0.5]}

#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace Torvik::UI {

struct ColorTints {
    Vec4 Normal{1.0f};
    Vec4 Highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Vec4 Pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Vec4 Disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Engine::Component, public IPointerHandler {
public:
    ColorTints Colors;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    /// Interactable, active and enabled, and no UI group above says otherwise.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return _target; }
    void SetTargetGraphic(Graphic* graphic);
    /// The tint of the current state.
    Vec4 CurrentTint() const;
    bool IsPressed() const { return _pressed; }
    bool IsHovered() const { return _hovered; }

    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;

    void OnWake() override;
    void OnDisabled() override;
    void OnDestroyed() override;

protected:
    void ConfigureSelectable(const Engine::Json& fields, Engine::TemplateContext& context);

private:
    friend class Graphic;
    bool _interactable = true;
    bool _pressed = false;
    bool _hovered = false;
    Graphic* _target = nullptr;
    bool _targetSet = false;
    Graphic* _configuredTarget = nullptr;
    bool _hasConfiguredTarget = false;
};

}  // namespace Torvik::UI
