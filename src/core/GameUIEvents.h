#pragma once
// In-level interface: pause, leave and restart prompts and the ad break overlay.
// Add and Remove may be called from any thread; the Send operations only on the main thread.

#include "core/Event.h"

namespace Torvik::Game {

class GameUIEvents {
public:
    GameUIEvents() = delete;

    static void AddOnLeaveButtonClicked(Handler<> handler);
    static void RemoveOnLeaveButtonClicked(Handler<> handler);
    static void SendLeaveButtonClicked();

    static void AddOnCancelLeaveButtonClicked(Handler<> handler);
    static void RemoveOnCancelLeaveButtonClicked(Handler<> handler);
    static void SendCancelLeaveButtonClicked();

    static void AddOnRestartButtonClicked(Handler<> handler);
    static void RemoveOnRestartButtonClicked(Handler<> handler);
    static void SendRestartButtonClicked();

    static void AddOnCancelRestartButtonClicked(Handler<> handler);
    static void RemoveOnCancelRestartButtonClicked(Handler<> handler);
    static void SendCancelRestartButtonClicked();

    static void AddOnShowAdBrake(Handler<> handler);
    static void RemoveOnShowAdBrake(Handler<> handler);
    static void SendShowAdBrake();

    static void AddOnHideAdBrake(Handler<> handler);
    static void RemoveOnHideAdBrake(Handler<> handler);
    static void SendHideAdBrake();

private:
    static Event<> s_onLeaveButtonClicked;
    static Event<> s_onCancelLeaveButtonClicked;
    static Event<> s_onRestartButtonClicked;
    static Event<> s_onCancelRestartButtonClicked;
    static Event<> s_onShowAdBrake;
    static Event<> s_onHideAdBrake;
};

}  // namespace Torvik::Game
