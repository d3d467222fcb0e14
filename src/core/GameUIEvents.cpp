/*
 * Fans out six payload-free notifications, each held in its own static Event, so that a component
 * can raise one without knowing who listens. Add and Remove replace that event's immutable handler
 * list, and Send calls the handlers of the list it finds, on the caller's stack, before it
 * returns. The events share no handlers, and sending a cancel does not check that its counterpart
 * was sent first.
 */
#include "core/GameUIEvents.h"

namespace Torvik::Game {

// constinit makes the build fail unless the event is set up at compile time, with a null list.
// Adds made from another file's static initialisers therefore cannot run ahead of its
// construction.
constinit Event<> GameUIEvents::s_onLeaveButtonClicked;
constinit Event<> GameUIEvents::s_onCancelLeaveButtonClicked;
constinit Event<> GameUIEvents::s_onRestartButtonClicked;
constinit Event<> GameUIEvents::s_onCancelRestartButtonClicked;
constinit Event<> GameUIEvents::s_onShowAdBrake;
constinit Event<> GameUIEvents::s_onHideAdBrake;

void GameUIEvents::AddOnLeaveButtonClicked(Handler<> handler) { s_onLeaveButtonClicked.Add(handler); }
// With A, B, A registered, removing A takes the entry at index 2 and leaves A, B.
void GameUIEvents::RemoveOnLeaveButtonClicked(Handler<> handler) { s_onLeaveButtonClicked.Remove(handler); }
void GameUIEvents::SendLeaveButtonClicked() { s_onLeaveButtonClicked.Send(); }

void GameUIEvents::AddOnCancelLeaveButtonClicked(Handler<> handler) { s_onCancelLeaveButtonClicked.Add(handler); }
void GameUIEvents::RemoveOnCancelLeaveButtonClicked(Handler<> handler) { s_onCancelLeaveButtonClicked.Remove(handler); }
void GameUIEvents::SendCancelLeaveButtonClicked() { s_onCancelLeaveButtonClicked.Send(); }

void GameUIEvents::AddOnRestartButtonClicked(Handler<> handler) { s_onRestartButtonClicked.Add(handler); }
void GameUIEvents::RemoveOnRestartButtonClicked(Handler<> handler) { s_onRestartButtonClicked.Remove(handler); }
void GameUIEvents::SendRestartButtonClicked() { s_onRestartButtonClicked.Send(); }

void GameUIEvents::AddOnCancelRestartButtonClicked(Handler<> handler) { s_onCancelRestartButtonClicked.Add(handler); }
void GameUIEvents::RemoveOnCancelRestartButtonClicked(Handler<> handler) {
    s_onCancelRestartButtonClicked.Remove(handler);
}
void GameUIEvents::SendCancelRestartButtonClicked() { s_onCancelRestartButtonClicked.Send(); }

void GameUIEvents::AddOnShowAdBrake(Handler<> handler) { s_onShowAdBrake.Add(handler); }
void GameUIEvents::RemoveOnShowAdBrake(Handler<> handler) { s_onShowAdBrake.Remove(handler); }
void GameUIEvents::SendShowAdBrake() { s_onShowAdBrake.Send(); }

void GameUIEvents::AddOnHideAdBrake(Handler<> handler) { s_onHideAdBrake.Add(handler); }
void GameUIEvents::RemoveOnHideAdBrake(Handler<> handler) { s_onHideAdBrake.Remove(handler); }
void GameUIEvents::SendHideAdBrake() { s_onHideAdBrake.Send(); }

}  // namespace Torvik::Game
