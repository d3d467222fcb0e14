#pragma once
// The player's dollars: the int "Coins" that level rewards are paid into. The wallet answers
// every purchase request on the currency hub exactly once: it takes the price when the
// balance covers it (raising OnDollarsRemoved, OnDollarsChanged and then OnDollarsSuccesfull
// before calling back true), and otherwise raises OnDollarsDeficient and calls back false.
// The price and what the purchase records for it reach the saved state in one transaction.
// It listens while enabled; a scene has one wallet. The balance label updates at every change.
// It also pays for the kit's upgrade shops of its scene (Spend), whose refusals it announces as
// UnableToUpgrade.
//
// Content: {"type": "Wallet", "_balanceText": "/Menu/Wallet/Amount#TextLabel",
//           "onBalanceChanged": [calls]}

#include "core/CurrencyEvents.h"
#include "core/SavedKeys.h"
#include "platform/engine/Component.h"
#include "platform/engine/DesignerEvent.h"

namespace Torvik::UI {
class TextLabel;
}

namespace Torvik::Menu {

class Wallet : public Engine::Component {
public:
    static constexpr std::string_view CoinsKey = SavedKeys::CoinsKey;

    static int Balance();
    /// Pays dollars in (a reward); amounts of 0 or less change nothing.
    void Add(int amount);
    /// Takes `price` when the balance covers it, without announcing a purchase (the upgrade
    /// shop's payments). True when taken.
    bool Spend(int price);

    /// Handler of CurrencyEvents::BuyOperation.
    void Pay(int price, const CurrencyEvents::PurchaseCallback& callback);

    /// Raised at every change of the balance, before the currency hub announces it.
    Engine::DesignerEvent<> OnBalanceChanged;

    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    bool Take(int price);
    void Show();

    Engine::ComponentRef<UI::TextLabel> _balanceText;
};

}  // namespace Torvik::Menu
