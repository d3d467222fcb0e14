#pragma once
// The purchase confirmation dialog: asked on the menu hub, it shows the car and its price and
// calls back exactly once, true on confirm and false on cancel (its cancel button or Esc).
// A new request while one is open cancels the open one first. It subscribes when it wakes,
// so it is on in the scene as built, and hides itself.
//
// Content: {"type": "PurchaseConfirmation", "_carNameText": "...#TextLabel",
//           "_priceText": "...#TextLabel", "_balanceText": "...#TextLabel"}

#include "core/MenuUIEvents.h"
#include "ui/PopUp.h"

#include <string>

namespace Torvik::UI {
class TextLabel;
}

namespace Torvik::Menu {

class PurchaseConfirmation : public PopUp {
public:
    void Ask(int price, const MenuUIEvents::PurchaseCallback& callback);
    void Confirm();
    void Cancel();
    bool IsOpen() const { return static_cast<bool>(_pending); }

    void OnWake() override;
    void OnUpdate() override;
    void OnDestroyed() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    void Answer(bool result);
    void CarShown(const CarData& data);

    MenuUIEvents::PurchaseCallback _pending;
    std::string _carName;
    Engine::ComponentRef<UI::TextLabel> _carNameText;
    Engine::ComponentRef<UI::TextLabel> _priceText;
    Engine::ComponentRef<UI::TextLabel> _balanceText;
};

}  // namespace Torvik::Menu
