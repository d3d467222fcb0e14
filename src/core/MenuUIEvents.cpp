/*
 * Routes menu notifications from whoever raises them to whoever subscribed, through one static
 * Event per notification. An add or remove swaps in a new handler list for that event alone, and a
 * send runs the handlers one after another before control returns to the sender. Most events carry
 * no data; the star count, the selected car and the purchase request pass their arguments straight
 * through. Nothing is remembered between sends, so the order of paired notifications is up to the
 * senders.
 */
#include "core/MenuUIEvents.h"

namespace Torvik::Menu {

// Constant initialisation puts these events in place before any dynamic initialiser runs, so a
// static object in another file can subscribe during start-up whatever the initialisation order.
constinit Event<int> MenuUIEvents::s_onStarChanged;
constinit Event<> MenuUIEvents::s_onTypeOfRaceButtonClicked;
constinit Event<> MenuUIEvents::s_onCancelTypeOfRaceButtonClicked;
constinit Event<> MenuUIEvents::s_onChoosingSpecialCar;
constinit Event<> MenuUIEvents::s_onEndChoosingSpecialCar;
constinit Event<> MenuUIEvents::s_onChoosingCar;
constinit Event<> MenuUIEvents::s_onEndChoosingCar;
// The payload is a reference, so the event makes no copy of the car data and stores none.
constinit Event<const CarData&> MenuUIEvents::s_onSwitchingCar;
// Handlers receive the price by value and the callback by reference, which means they all see the
// same callback object.
constinit Event<int, const MenuUIEvents::PurchaseCallback&> MenuUIEvents::s_onPurchaseConfirmation;
constinit Event<> MenuUIEvents::s_onConfirmButtonClicked;
constinit Event<> MenuUIEvents::s_onCancelPurchaseButtonClicked;
constinit Event<> MenuUIEvents::s_onLevelsWindowButtonClicked;
constinit Event<> MenuUIEvents::s_onCancelLevelsWindowButtonClicked;
constinit Event<> MenuUIEvents::s_onCanvasSelectionButtonClicked;
constinit Event<> MenuUIEvents::s_onCancelCanvasSelectionButtonClicked;
constinit Event<> MenuUIEvents::s_onShowCanvasSelection;
constinit Event<> MenuUIEvents::s_onHideCanvasSelection;
constinit Event<> MenuUIEvents::s_onHideMainCamera;

void MenuUIEvents::AddOnStarChanged(Handler<int> handler) { s_onStarChanged.Add(handler); }
void MenuUIEvents::RemoveOnStarChanged(Handler<int> handler) { s_onStarChanged.Remove(handler); }
// The number is forwarded unchecked: zero or a negative value would reach the handlers as it is.
void MenuUIEvents::SendStarChanged(int stars) { s_onStarChanged.Send(stars); }

void MenuUIEvents::AddOnTypeOfRaceButtonClicked(Handler<> handler) { s_onTypeOfRaceButtonClicked.Add(handler); }
void MenuUIEvents::RemoveOnTypeOfRaceButtonClicked(Handler<> handler) { s_onTypeOfRaceButtonClicked.Remove(handler); }
void MenuUIEvents::SendTypeOfRaceButtonClicked() { s_onTypeOfRaceButtonClicked.Send(); }

void MenuUIEvents::AddOnCancelTypeOfRaceButtonClicked(Handler<> handler) {
    s_onCancelTypeOfRaceButtonClicked.Add(handler);
}
void MenuUIEvents::RemoveOnCancelTypeOfRaceButtonClicked(Handler<> handler) {
    s_onCancelTypeOfRaceButtonClicked.Remove(handler);
}
void MenuUIEvents::SendCancelTypeOfRaceButtonClicked() { s_onCancelTypeOfRaceButtonClicked.Send(); }

void MenuUIEvents::AddOnChoosingSpecialCar(Handler<> handler) { s_onChoosingSpecialCar.Add(handler); }
void MenuUIEvents::RemoveOnChoosingSpecialCar(Handler<> handler) { s_onChoosingSpecialCar.Remove(handler); }
void MenuUIEvents::SendOnChoosingSpecialCar() { s_onChoosingSpecialCar.Send(); }

void MenuUIEvents::AddOnEndChoosingSpecialCar(Handler<> handler) { s_onEndChoosingSpecialCar.Add(handler); }
void MenuUIEvents::RemoveOnEndChoosingSpecialCar(Handler<> handler) { s_onEndChoosingSpecialCar.Remove(handler); }
// Ending is an event of its own with its own handlers. It is delivered even if no matching start
// was sent, and a second send runs the handlers again.
void MenuUIEvents::SendOnEndChoosingSpecialCar() { s_onEndChoosingSpecialCar.Send(); }

void MenuUIEvents::AddOnChoosingCar(Handler<> handler) { s_onChoosingCar.Add(handler); }
void MenuUIEvents::RemoveOnChoosingCar(Handler<> handler) { s_onChoosingCar.Remove(handler); }
void MenuUIEvents::SendOnChoosingCar() { s_onChoosingCar.Send(); }

void MenuUIEvents::AddOnEndChoosingCar(Handler<> handler) { s_onEndChoosingCar.Add(handler); }
void MenuUIEvents::RemoveOnEndChoosingCar(Handler<> handler) { s_onEndChoosingCar.Remove(handler); }
void MenuUIEvents::SendOnEndChoosingCar() { s_onEndChoosingCar.Send(); }

void MenuUIEvents::AddOnSwitchingCar(Handler<const CarData&> handler) { s_onSwitchingCar.Add(handler); }
void MenuUIEvents::RemoveOnSwitchingCar(Handler<const CarData&> handler) { s_onSwitchingCar.Remove(handler); }
// The reference is only sure to be valid until this call returns. A handler that needs the car
// later must copy what it uses.
void MenuUIEvents::SendOnSwitchingCar(const CarData& data) { s_onSwitchingCar.Send(data); }

void MenuUIEvents::AddOnPurchaseConfirmation(Handler<int, const PurchaseCallback&> handler) {
    s_onPurchaseConfirmation.Add(handler);
}
void MenuUIEvents::RemoveOnPurchaseConfirmation(Handler<int, const PurchaseCallback&> handler) {
    s_onPurchaseConfirmation.Remove(handler);
}
// The answer comes back through callback, which this function never calls itself: with no handler
// registered there is no answer, and with two handlers that both call it the sender hears twice. A
// lambda passed here becomes a temporary std::function that lives until the send has finished, so
// a handler that answers later, after a button click for instance, must keep a copy and not the
// reference.
void MenuUIEvents::SendPurchaseConfirmation(int price, const PurchaseCallback& callback) {
    s_onPurchaseConfirmation.Send(price, callback);
}

void MenuUIEvents::AddOnConfirmButtonClicked(Handler<> handler) { s_onConfirmButtonClicked.Add(handler); }
void MenuUIEvents::RemoveOnConfirmButtonClicked(Handler<> handler) { s_onConfirmButtonClicked.Remove(handler); }
// Carries neither price nor callback; a handler that acts on the confirmation has to have kept
// them from the purchase request.
void MenuUIEvents::SendConfirmButtonClicked() { s_onConfirmButtonClicked.Send(); }

void MenuUIEvents::AddOnCancelPurchaseButtonClicked(Handler<> handler) { s_onCancelPurchaseButtonClicked.Add(handler); }
// Removing one of several handlers allocates the shorter list, so it can throw std::bad_alloc; the
// installed list then stays unchanged. Removing the only handler allocates nothing and puts the
// null list back.
void MenuUIEvents::RemoveOnCancelPurchaseButtonClicked(Handler<> handler) {
    s_onCancelPurchaseButtonClicked.Remove(handler);
}
void MenuUIEvents::SendCancelPurchaseButtonClicked() { s_onCancelPurchaseButtonClicked.Send(); }

void MenuUIEvents::AddOnLevelsWindowButtonClicked(Handler<> handler) { s_onLevelsWindowButtonClicked.Add(handler); }
void MenuUIEvents::RemoveOnLevelsWindowButtonClicked(Handler<> handler) {
    s_onLevelsWindowButtonClicked.Remove(handler);
}
void MenuUIEvents::SendLevelsWindowButtonClicked() { s_onLevelsWindowButtonClicked.Send(); }

// The new list is one entry longer than the current one: with two handlers present, three slots
// are allocated, two entries are copied and the new one goes to index 2.
void MenuUIEvents::AddOnCancelLevelsWindowButtonClicked(Handler<> handler) {
    s_onCancelLevelsWindowButtonClicked.Add(handler);
}
void MenuUIEvents::RemoveOnCancelLevelsWindowButtonClicked(Handler<> handler) {
    s_onCancelLevelsWindowButtonClicked.Remove(handler);
}
void MenuUIEvents::SendCancelLevelsWindowButtonClicked() { s_onCancelLevelsWindowButtonClicked.Send(); }

void MenuUIEvents::AddOnCanvasSelectionButtonClicked(Handler<> handler) {
    s_onCanvasSelectionButtonClicked.Add(handler);
}
void MenuUIEvents::RemoveOnCanvasSelectionButtonClicked(Handler<> handler) {
    s_onCanvasSelectionButtonClicked.Remove(handler);
}
void MenuUIEvents::SendCanvasSelectionButtonClicked() { s_onCanvasSelectionButtonClicked.Send(); }

void MenuUIEvents::AddOnCancelCanvasSelectionButtonClicked(Handler<> handler) {
    s_onCancelCanvasSelectionButtonClicked.Add(handler);
}
void MenuUIEvents::RemoveOnCancelCanvasSelectionButtonClicked(Handler<> handler) {
    s_onCancelCanvasSelectionButtonClicked.Remove(handler);
}
void MenuUIEvents::SendCancelCanvasSelectionButtonClicked() { s_onCancelCanvasSelectionButtonClicked.Send(); }

void MenuUIEvents::AddOnShowCanvasSelection(Handler<> handler) { s_onShowCanvasSelection.Add(handler); }
void MenuUIEvents::RemoveOnShowCanvasSelection(Handler<> handler) { s_onShowCanvasSelection.Remove(handler); }
// Only handlers registered by now are called. One added later gets no replay and must find out the
// current state some other way.
void MenuUIEvents::SendShowCanvasSelection() { s_onShowCanvasSelection.Send(); }

void MenuUIEvents::AddOnHideCanvasSelection(Handler<> handler) { s_onHideCanvasSelection.Add(handler); }
void MenuUIEvents::RemoveOnHideCanvasSelection(Handler<> handler) { s_onHideCanvasSelection.Remove(handler); }
void MenuUIEvents::SendHideCanvasSelection() { s_onHideCanvasSelection.Send(); }

void MenuUIEvents::AddOnHideMainCamera(Handler<> handler) { s_onHideMainCamera.Add(handler); }
void MenuUIEvents::RemoveOnHideMainCamera(Handler<> handler) { s_onHideMainCamera.Remove(handler); }
// Handlers run synchronously, so whatever they change is already done when the sender continues.
void MenuUIEvents::SendHideMainCamera() { s_onHideMainCamera.Send(); }

}  // namespace Torvik::Menu
