#pragma once
// The driving scene's pause button: asks for the leave-level popup. Esc and a game
// controller's Start button do the same, and close the popup again when it is open.

#include "core/HubConnection.h"
#include "platform/engine/Component.h"
#include "ui/IShowPopUpButton.h"

namespace Torvik::Game {

class PauseButton : public Engine::Component, public IShowPopUpButton {
public:
    void ShowPopUp() override;

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    // The popup's state as the hub last told it; the button never holds the popup itself.
    void Shown() { _popupShown = true; }
    void Hidden() { _popupShown = false; }
    bool _popupShown = false;
    HubConnections _hubs;
};

}  // namespace Torvik::Game
