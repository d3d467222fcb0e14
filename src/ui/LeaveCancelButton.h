#pragma once
// The leave-level popup's cancel button.

#include "platform/engine/Component.h"
#include "ui/IHidePopUpButton.h"

namespace Torvik::Game {

class LeaveCancelButton : public Engine::Component, public IHidePopUpButton {
public:
    void HidePopUp() override;
};

}  // namespace Torvik::Game
