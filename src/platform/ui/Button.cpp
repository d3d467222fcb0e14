/*
 * Gives pointer clicks and calls from code the same path to the listeners, so a non-interactable
 * button ignores both.
 */
#include "platform/ui/Button.h"

#include "platform/engine/Template.h"

namespace Torvik::UI {

void Button::Press() {
    if (IsInteractable()) OnClick.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

void Button::Configure(const Engine::Json& f, Engine::TemplateContext& context) {
    ConfigureSelectable(f, context);
    if (f.contains("onClick")) OnClick.Configure(f["onClick"], context);
}

}  // namespace Torvik::UI
