#pragma once
// The lock overlay over a car the player does not own: shown (opaque, catching the pointer)
// while a locked car is selected, hidden when an owned one is. It listens only while enabled.
//
// Content: {"type": "Lock", "_specialCarActivated": [calls], "_specialCarDeactivated": [calls]}

#include "platform/engine/Component.h"
#include "platform/engine/DesignerEvent.h"

namespace Torvik::UI {
class UIGroup;
}

namespace Torvik::Menu {

class Lock : public Engine::Component {
public:
    static constexpr float Visible = 1.0f;
    static constexpr float Invisible = 0.0f;

    void Activate();
    void Disable();
    void ActivateSpecialCar();
    void DisableSpecialCar();

    void OnWake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    Engine::DesignerEvent<> _specialCarActivated;
    Engine::DesignerEvent<> _specialCarDeactivated;

private:
    UI::UIGroup* _canvasGroup = nullptr;
};

}  // namespace Torvik::Menu
