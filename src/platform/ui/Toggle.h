#pragma once
// An on/off control: each click flips it and calls onValueChanged(isOn).
// The checkmark object, when set, is shown exactly while the toggle is on.
//
// Content: {"type":"Toggle","isOn":false,"checkmark":"Check",
//           "onValueChanged":[{"target":"/Settings#Settings","method":"Set_Shaft"}], ...Selectable fields}

#include "platform/engine/DesignerEvent.h"
#include "platform/ui/Selectable.h"

namespace Torvik::UI {

class Toggle : public Selectable {
public:
    Engine::DesignerEvent<bool> OnValueChanged;

    bool IsOn() const { return _isOn; }
    /// Sets the state; listeners hear of a change only (and only when `notify`).
    void SetIsOn(bool on, bool notify = true);

    void OnPointerClick(const PointerEvent& e) override;
    void OnWake() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    void ShowCheckmark();
    bool _isOn = false;
    Engine::SceneObject* _checkmark = nullptr;
};

}  // namespace Torvik::UI
