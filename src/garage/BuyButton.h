#pragma once
// A button that buys something in dollars: a click asks the confirmation dialog, a confirmed
// purchase asks the wallet, and the outcome raises one of two designer-wired events. While
// enabled it records the purchase (Buy) whenever the wallet announces a payment.
//
// Content: {"type": "<derived>", "_purchaseSuccessful": [calls], "_purchaseFailed": [calls]}

#include "platform/engine/Component.h"
#include "platform/engine/DesignerEvent.h"

namespace Torvik::UI {
class Button;
}

namespace Torvik::Menu {

class BuyButton : public Engine::Component {
public:
    /// After a rewarded video was watched to the end; checks nothing itself.
    virtual void RewardedBuy();

    void ConfirmationResult(bool result);
    void TryBuy();
    void PurchaseResult(bool result);

    void OnWake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    Engine::DesignerEvent<> _purchaseSuccessful;
    Engine::DesignerEvent<> _purchaseFailed;

protected:
    virtual void Buy() {}
    virtual int GetPrice() = 0;

private:
    void OnClick();
    void RunBuy() { Buy(); }

    UI::Button* _button = nullptr;
};

}  // namespace Torvik::Menu
