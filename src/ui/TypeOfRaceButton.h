#pragma once
// The garage buttons that open and close the type-of-race window, through the menu hub.

#include "platform/engine/Component.h"
#include "ui/IHidePopUpButton.h"
#include "ui/IShowPopUpButton.h"

namespace Torvik::Menu {

class TypeOfRaceButton : public Engine::Component, public IShowPopUpButton, public IHidePopUpButton {
public:
    void ShowPopUp() override;
    void HidePopUp() override;
};

}  // namespace Torvik::Menu
