#pragma once
// Driving.
// Add and Remove may be called from any thread; the Send operations only on the main thread.

#include "core/Event.h"

namespace Torvik::Game {

class GameplayEvents {
public:
    GameplayEvents() = delete;

    /// The player's car entered a death zone.
    static void AddOnDeathZoneEnter(Handler<> handler);
    static void RemoveOnDeathZoneEnter(Handler<> handler);
    static void SendDeathZoneEnter();

private:
    static Event<> s_onDeathZoneEnter;
};

}  // namespace Torvik::Game
