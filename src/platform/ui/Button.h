#pragma once
// A clickable control. A click (press and release over it) while it is
// interactable calls the onClick listeners: code adds them with AddListener,
// content wires component methods.
//
// Content: {"type":"Button","interactable":true,
//           "onClick":[{"target":"/Loader#SceneLoader","method":"LoadGarage"}], ...Selectable fields}
// Put an Image on the same object (or set targetGraphic) so the button can be hit and tinted.

#include "platform/engine/DesignerEvent.h"
#include "platform/ui/Selectable.h"

namespace Torvik::UI {

class Button : public Selectable {
public:
    Engine::DesignerEvent<> OnClick;

    /// Clicks it as the pointer would (nothing when it is not interactable).
    void Press();

    void OnPointerClick(const PointerEvent& e) override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;
};

}  // namespace Torvik::UI
