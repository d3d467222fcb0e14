/*
 * Carries a purchase from click to outcome through two asynchronous answers: the confirmation
 * dialog's, then the wallet's. The outcome only raises a designer event; recording what was bought
 * is left to the derived class's Buy, which runs when the wallet announces a payment to an enabled
 * button.
 */
#include "garage/BuyButton.h"

#include "core/CurrencyEvents.h"
#include "core/MenuUIEvents.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"

namespace Torvik::Menu {

namespace {
// The dialog and the wallet may outlive a button that goes with its scene: they call back
// through a reference that reads null once the button is gone.
template <class F>
auto Guarded(BuyButton* button, F f) {
    return [ref = Engine::ComponentRef<BuyButton>(button), f](bool result) {
        if (auto* b = ref.Get()) (b->*f)(result);
    };
}
}  // namespace

void BuyButton::OnWake() {
    _button = GetComponent<UI::Button>();
    if (_button) _button->OnClick.AddListener([this] { OnClick(); });
}

// Handlers follow the enabled state, so a disabled button records nothing. RunBuy is a plain
// member that forwards to the virtual Buy, which lets the derived override run.
void BuyButton::OnEnabled() { CurrencyEvents::AddOnDollarsSuccesfull(Handler<>::Bind<&BuyButton::RunBuy>(this)); }
void BuyButton::OnDisabled() { CurrencyEvents::RemoveOnDollarsSuccesfull(Handler<>::Bind<&BuyButton::RunBuy>(this)); }

void BuyButton::OnClick() {
    MenuUIEvents::SendPurchaseConfirmation(GetPrice(), Guarded(this, &BuyButton::ConfirmationResult));
}

void BuyButton::ConfirmationResult(bool result) {
    if (result) TryBuy();
}

// The price is asked for again here, so the wallet gets the one current at confirmation.
void BuyButton::TryBuy() { CurrencyEvents::TryBuy(GetPrice(), Guarded(this, &BuyButton::PurchaseResult)); }

void BuyButton::PurchaseResult(bool result) {
    if (result) _purchaseSuccessful.Invoke();
    else _purchaseFailed.Invoke();
}

void BuyButton::RewardedBuy() { _purchaseSuccessful.Invoke(); }

void BuyButton::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("_purchaseSuccessful")) _purchaseSuccessful.Configure(f["_purchaseSuccessful"], ctx);
    if (f.contains("_purchaseFailed")) _purchaseFailed.Configure(f["_purchaseFailed"], ctx);
}

}  // namespace Torvik::Menu
