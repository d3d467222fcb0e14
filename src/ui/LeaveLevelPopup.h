#pragma once
// The "leave the level?" popup of the driving scene: shown by the pause button,
// hidden by its cancel button. It must be on in the scene as built: it subscribes
// when it starts and then hides itself. While it is shown the game is paused: game
// time stands still (time scale 0: the level's clock, the car, physics) and runs on
// when it hides. Real-time timers (ads) go on as ever.

#include "core/HubConnection.h"
#include "ui/PopUp.h"

namespace Torvik::Game {

class LeaveLevelPopup : public PopUp {
public:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    HubConnections _hubs;
    bool _started = false;
    bool _paused = false;
    float _timeScaleBefore = 1.0f;
};

}  // namespace Torvik::Game
