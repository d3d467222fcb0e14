#pragma once
// The dollars currency. The wallet subscribes to BuyOperation and answers through the callback.
// Add and Remove may be called from any thread; the Send operations only on the main thread.

#include "core/Event.h"

#include <functional>

namespace Torvik::Menu {

class CurrencyEvents {
public:
    /// Receives the outcome of a purchase: true when it went through.
    using PurchaseCallback = std::function<void(bool)>;

    CurrencyEvents() = delete;

    static void AddOnDollarsChanged(Handler<int> handler);
    static void RemoveOnDollarsChanged(Handler<int> handler);
    static void SendDollarsChanged(int dollarsAmount);

    static void AddOnDollarsAdded(Handler<int> handler);
    static void RemoveOnDollarsAdded(Handler<int> handler);
    static void SendDollarsAdded(int dollarsAmount);

    static void AddOnDollarsRemoved(Handler<int> handler);
    static void RemoveOnDollarsRemoved(Handler<int> handler);
    static void SendDollarsRemoved(int dollarsAmount);

    static void AddUnableToUpgrade(Handler<> handler);
    static void RemoveUnableToUpgrade(Handler<> handler);
    static void SendUnableToUpgrade();

    /// Only sends: with no wallet subscribed nothing happens and callback is not called.
    static void AddBuyOperation(Handler<int, const PurchaseCallback&> handler);
    static void RemoveBuyOperation(Handler<int, const PurchaseCallback&> handler);
    static void TryBuy(int price, const PurchaseCallback& callback);

    static void AddOnDollarsDeficient(Handler<> handler);
    static void RemoveOnDollarsDeficient(Handler<> handler);
    static void SendDollarsDeficient();

    /// The wallet took a payment.
    static void AddOnDollarsSuccesfull(Handler<> handler);
    static void RemoveOnDollarsSuccesfull(Handler<> handler);
    static void SendDollarsSuccesfull();

private:
    static Event<int> s_onDollarsChanged;
    static Event<int> s_onDollarsAdded;
    static Event<int> s_onDollarsRemoved;
    static Event<> s_unableToUpgrade;
    static Event<int, const PurchaseCallback&> s_buyOperation;
    static Event<> s_onDollarsDeficient;
    static Event<> s_onDollarsSuccesfull;
};

}  // namespace Torvik::Menu
