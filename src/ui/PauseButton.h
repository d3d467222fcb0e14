#pragma once
// The driving scene's pause button: asks for the leave-level popup.

#include "platform/engine/Component.h"
#include "ui/IShowPopUpButton.h"

namespace Torvik::Game {

class PauseButton : public Engine::Component, public IShowPopUpButton {
public:
    void ShowPopUp() override;
};

}  // namespace Torvik::Game
