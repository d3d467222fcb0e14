/*
 * Holds at most one open question, and _pending is both its callback and the sign that it is open.
 * Ask stores the callback, fills in the texts and shows the dialog. Confirm, Cancel, Esc, a car
 * switch and a newer request all end in Answer, which clears _pending, hides the dialog and
 * reports the result.
 */
#include "garage/PurchaseConfirmation.h"

#include "garage/Wallet.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/input/InputDevices.h"
#include "platform/ui/TextLabel.h"

#include <utility>

namespace Torvik::Menu {

void PurchaseConfirmation::OnWake() {
    MenuUIEvents::AddOnPurchaseConfirmation(
        Handler<int, const MenuUIEvents::PurchaseCallback&>::Bind<&PurchaseConfirmation::Ask>(this));
    MenuUIEvents::AddOnSwitchingCar(Handler<const CarData&>::Bind<&PurchaseConfirmation::CarShown>(this));
    DisablePopUp();
}

void PurchaseConfirmation::OnDestroyed() {
    MenuUIEvents::RemoveOnPurchaseConfirmation(
        Handler<int, const MenuUIEvents::PurchaseCallback&>::Bind<&PurchaseConfirmation::Ask>(this));
    MenuUIEvents::RemoveOnSwitchingCar(Handler<const CarData&>::Bind<&PurchaseConfirmation::CarShown>(this));
    // Its scene is going: the asker goes with it, so nobody is left to answer.
    _pending = nullptr;
}

void PurchaseConfirmation::CarShown(const CarData& data) {
    // The recipe's "name" is preferred, then the prefab's own name; without a prefab the name is
    // empty. It is kept for the next Ask, which is given only a price.
    _carName = data.Prefab ? data.Prefab->Recipe().value("name", data.Prefab->Name()) : std::string();
    // The dialog asks about the car shown: switching cars under it withdraws the question.
    if (_pending) Cancel();
}

void PurchaseConfirmation::Ask(int price, const MenuUIEvents::PurchaseCallback& callback) {
    // The earlier asker must hear its false before _pending is overwritten, or it would never get
    // an answer.
    if (_pending) Answer(false);
    // An empty callback is replaced by one that does nothing, because an empty _pending would mean
    // that no question is open.
    _pending = callback ? callback : [](bool) {};
    if (auto* label = _carNameText.Get()) label->SetText(_carName);
    if (auto* label = _priceText.Get()) label->SetText(std::to_string(price) + " $");
    if (auto* label = _balanceText.Get()) {
        const int balance = Wallet::Balance();
        // A balance of 200 against a price of 250 reads "You have 200 $: 50 $ short". This only
        // informs: Confirm still answers true, and the asker deals with the payment.
        label->SetText(balance >= price ? "You have " + std::to_string(balance) + " $"
                                               : "You have " + std::to_string(balance) + " $: " +
                                                     std::to_string(price - balance) + " $ short");
    }
    EnablePopUp();
}

void PurchaseConfirmation::Confirm() { Answer(true); }
void PurchaseConfirmation::Cancel() { Answer(false); }

void PurchaseConfirmation::Answer(bool result) {
    // Lets a second press, or a Cancel with nothing open, pass without effect.
    if (!_pending) return;
    // Taken out first: the answer may ask again, or switch scenes.
    auto callback = std::exchange(_pending, nullptr);
    // Hidden before the callback runs, since a callback that asks again would otherwise have its
    // new dialog closed here.
    DisablePopUp();
    callback(result);
}

void PurchaseConfirmation::OnUpdate() {
    // Esc is left alone while no question is open.
    if (_pending && Input::Input::GetKeyDown(Input::Key::Escape)) Cancel();
}

void PurchaseConfirmation::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("_carNameText")) ctx.ResolveComponent(f["_carNameText"], _carNameText);
    if (f.contains("_priceText")) ctx.ResolveComponent(f["_priceText"], _priceText);
    if (f.contains("_balanceText")) ctx.ResolveComponent(f["_balanceText"], _balanceText);
}

}  // namespace Torvik::Menu
