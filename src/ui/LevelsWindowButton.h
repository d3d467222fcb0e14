#pragma once
// The garage button that closes the levels window, through the menu hub.

#include "platform/engine/Component.h"
#include "ui/IHidePopUpButton.h"

namespace Torvik::Menu {

class LevelsWindowButton : public Engine::Component, public IHidePopUpButton {
public:
    void HidePopUp() override;
};

}  // namespace Torvik::Menu
