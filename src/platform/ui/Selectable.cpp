/*
 * Turns pointer events and the interactable state into the tint a linked graphic shows. The link
 * has two ends, _target here and _tintSource on the graphic. Configuration records colours and a
 * target, waking makes the link, disabling drops the pointer state and destruction undoes the
 * link.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIGroup.h"

namespace Torvik::UI {

// Walks from the control's own object up to the nearest canvas. A group on the canvas object
// itself still counts, as it is tested before the loop stops.
bool Selectable::IsInteractable() const {
    if (!_interactable || !IsActiveAndEnabled()) return false;
    for (const Engine::SceneObject* o = &Object(); o; o = o->Parent()) {
        if (auto* g = o->GetComponent<UIGroup>(); g && g->Enabled() && !g->Interactable) return false;
        if (o->GetComponent<Canvas>()) break;
    }
    return true;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // Another control may have claimed the old graphic since, so its back pointer is cleared only
    // if it still names this one.
    if (_target && _target->_tintSource == this) _target->_tintSource = nullptr;
    _target = graphic;
    _targetSet = true;
    if (_target) _target->_tintSource = this;
}

Vec4 Selectable::CurrentTint() const {
    if (!IsInteractable()) return Colors.Disabled;
    if (_pressed) return Colors.Pressed;
    if (_hovered) return Colors.Highlighted;
    return Colors.Normal;
}

void Selectable::OnPointerEnter(const PointerEvent&) { _hovered = true; }
void Selectable::OnPointerExit(const PointerEvent&) { _hovered = false; }
void Selectable::OnPointerDown(const PointerEvent&) {
    if (IsInteractable()) _pressed = true;
}
void Selectable::OnPointerUp(const PointerEvent&) { _pressed = false; }

void Selectable::OnWake() {
    // A target set before waking wins, even a null one, because _targetSet records the call and
    // not the pointer.
    if (!_targetSet) SetTargetGraphic(_hasConfiguredTarget ? _configuredTarget : GetComponent<Graphic>());
}

void Selectable::OnDisabled() {
    // UISystem sends events only to active, enabled components, so the up or exit that would clear
    // these may not arrive.
    _pressed = false;
    _hovered = false;
}

void Selectable::OnDestroyed() {
    if (_target && _target->_tintSource == this) _target->_tintSource = nullptr;
    _target = nullptr;
}

void Selectable::ConfigureSelectable(const Engine::Json& f, Engine::TemplateContext& context) {
    _interactable = f.value("interactable", _interactable);
    if (f.contains("colors")) {
        const auto& c = f["colors"];
        Colors.Normal = Engine::JsonColor(c.value("normal", Engine::Json()), Colors.Normal);
        Colors.Highlighted = Engine::JsonColor(c.value("highlighted", Engine::Json()), Colors.Highlighted);
        Colors.Pressed = Engine::JsonColor(c.value("pressed", Engine::Json()), Colors.Pressed);
        Colors.Disabled = Engine::JsonColor(c.value("disabled", Engine::Json()), Colors.Disabled);
    }
    if (f.contains("targetGraphic")) {
        // The tint link is made when the control wakes, once the reference is resolved.
        _hasConfiguredTarget = true;
        context.ResolveComponent(f["targetGraphic"], _configuredTarget);
    }
}

}  // namespace Torvik::UI
