/*
 * Links code that spends, earns or displays dollars with the handlers that act on it, without
 * either side knowing the other. No balance is held here: amounts and purchase requests pass
 * straight through static hubs, one per event. The events are independent, so sending one does not
 * raise another.
 */
#include "core/CurrencyEvents.h"

namespace Torvik::Menu {

constinit Event<int> CurrencyEvents::s_onDollarsChanged;
constinit Event<int> CurrencyEvents::s_onDollarsAdded;
constinit Event<int> CurrencyEvents::s_onDollarsRemoved;
constinit Event<> CurrencyEvents::s_unableToUpgrade;
// The callback type needs its class name here because it comes before the declared member's name;
// the parameter lists further down are already in class scope.
constinit Event<int, const CurrencyEvents::PurchaseCallback&> CurrencyEvents::s_buyOperation;
constinit Event<> CurrencyEvents::s_onDollarsDeficient;
constinit Event<> CurrencyEvents::s_onDollarsSuccesfull;

void CurrencyEvents::AddOnDollarsChanged(Handler<int> handler) { s_onDollarsChanged.Add(handler); }
void CurrencyEvents::RemoveOnDollarsChanged(Handler<int> handler) { s_onDollarsChanged.Remove(handler); }
void CurrencyEvents::SendDollarsChanged(int dollarsAmount) { s_onDollarsChanged.Send(dollarsAmount); }

void CurrencyEvents::AddOnDollarsAdded(Handler<int> handler) { s_onDollarsAdded.Add(handler); }
void CurrencyEvents::RemoveOnDollarsAdded(Handler<int> handler) { s_onDollarsAdded.Remove(handler); }
// Raises only the added event; a sender that also wants the handlers of the changed event told
// must call SendDollarsChanged itself.
void CurrencyEvents::SendDollarsAdded(int dollarsAmount) { s_onDollarsAdded.Send(dollarsAmount); }

void CurrencyEvents::AddOnDollarsRemoved(Handler<int> handler) { s_onDollarsRemoved.Add(handler); }
void CurrencyEvents::RemoveOnDollarsRemoved(Handler<int> handler) { s_onDollarsRemoved.Remove(handler); }
void CurrencyEvents::SendDollarsRemoved(int dollarsAmount) { s_onDollarsRemoved.Send(dollarsAmount); }

void CurrencyEvents::AddUnableToUpgrade(Handler<> handler) { s_unableToUpgrade.Add(handler); }
void CurrencyEvents::RemoveUnableToUpgrade(Handler<> handler) { s_unableToUpgrade.Remove(handler); }
void CurrencyEvents::SendUnableToUpgrade() { s_unableToUpgrade.Send(); }

void CurrencyEvents::AddBuyOperation(Handler<int, const PurchaseCallback&> handler) { s_buyOperation.Add(handler); }
void CurrencyEvents::RemoveBuyOperation(Handler<int, const PurchaseCallback&> handler) {
    s_buyOperation.Remove(handler);
}
// Returns nothing, so the caller learns the outcome only through the callback and must not treat
// the return of this call as a completed purchase. The price is forwarded as given, with no check
// for zero or negative values.
void CurrencyEvents::TryBuy(int price, const PurchaseCallback& callback) { s_buyOperation.Send(price, callback); }

void CurrencyEvents::AddOnDollarsDeficient(Handler<> handler) { s_onDollarsDeficient.Add(handler); }
void CurrencyEvents::RemoveOnDollarsDeficient(Handler<> handler) { s_onDollarsDeficient.Remove(handler); }
void CurrencyEvents::SendDollarsDeficient() { s_onDollarsDeficient.Send(); }

void CurrencyEvents::AddOnDollarsSuccesfull(Handler<> handler) { s_onDollarsSuccesfull.Add(handler); }
void CurrencyEvents::RemoveOnDollarsSuccesfull(Handler<> handler) { s_onDollarsSuccesfull.Remove(handler); }
void CurrencyEvents::SendDollarsSuccesfull() { s_onDollarsSuccesfull.Send(); }

}  // namespace Torvik::Menu
