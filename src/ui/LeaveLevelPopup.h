#pragma once
// The "leave the level?" popup of the driving scene: shown by the pause button,
// hidden by its cancel button. It must be on in the scene as built: it subscribes
// when it starts and then hides itself.

#include "core/HubConnection.h"
#include "ui/PopUp.h"

namespace Torvik::Game {

class LeaveLevelPopup : public PopUp {
public:
    void OnStart() override;
    void OnDestroyed() override;

private:
    HubConnections _hubs;
};

}  // namespace Torvik::Game
