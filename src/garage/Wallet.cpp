#include "garage/Wallet.h"

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/store/SavedState.h"
#include "platform/ui/TextLabel.h"
#include "platform/vehicle/UpgradeShop.h"

#include <climits>
#include <string>

namespace Torvik::Menu {

using Store::SavedState;

int Wallet::Balance() { return SavedState::GetInt(CoinsKey, 0); }

void Wallet::OnStart() {
    for (auto* shop : Object().GetScene().FindAll<Vehicle::UpgradeShop>(true)) {
        shop->Payment = [wallet = Engine::ComponentRef<Wallet>(this)](int price) {
            auto* w = wallet.Get();
            return w && w->Spend(price);
        };
        shop->OnUnableToUpgrade.AddListener([] { CurrencyEvents::SendUnableToUpgrade(); });
    }
}

void Wallet::OnEnabled() {
    CurrencyEvents::AddBuyOperation(Handler<int, const CurrencyEvents::PurchaseCallback&>::Bind<&Wallet::Pay>(this));
    Show();
}

void Wallet::OnDisabled() {
    CurrencyEvents::RemoveBuyOperation(Handler<int, const CurrencyEvents::PurchaseCallback&>::Bind<&Wallet::Pay>(this));
}

bool Wallet::Take(int price) {
    // A negative price would pay the player for buying.
    if (price < 0) {
        Engine::Log::Warning("A price of {} $ is refused.", price);
        return false;
    }
    const int balance = Balance();
    if (price > balance) {
        CurrencyEvents::SendDollarsDeficient();
        return false;
    }
    SavedState::SetInt(CoinsKey, balance - price);
    // Every balance the garage shows is up to date before the hub tells anyone.
    Show();
    OnBalanceChanged.Invoke();
    CurrencyEvents::SendDollarsRemoved(price);
    CurrencyEvents::SendDollarsChanged(balance - price);
    return true;
}

bool Wallet::Spend(int price) { return Take(price); }

void Wallet::Pay(int price, const CurrencyEvents::PurchaseCallback& callback) {
    bool paid = false;
    {
        // The price taken and what the buttons record for it (their Buy) are one write: a kill or
        // a failed write leaves both or neither, never dollars gone for nothing.
        Store::SavedState::Transaction purchase;
        paid = Take(price);
        // Before the callback: a button whose success hides it must still record the car.
        if (paid) CurrencyEvents::SendDollarsSuccesfull();
    }
    if (callback) callback(paid);
}

void Wallet::Add(int amount) {
    if (amount <= 0) return;
    const int balance = Balance();
    const int next = balance > INT_MAX - amount ? INT_MAX : balance + amount;
    SavedState::SetInt(CoinsKey, next);
    Show();
    OnBalanceChanged.Invoke();
    CurrencyEvents::SendDollarsAdded(next - balance);
    CurrencyEvents::SendDollarsChanged(next);
}

void Wallet::Show() {
    if (auto* label = _balanceText.Get()) label->SetText(std::to_string(Balance()) + " $");
}

void Wallet::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("_balanceText")) ctx.ResolveComponent(f["_balanceText"], _balanceText);
    if (f.contains("onBalanceChanged")) OnBalanceChanged.Configure(f["onBalanceChanged"], ctx);
}

}  // namespace Torvik::Menu
