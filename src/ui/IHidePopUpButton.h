#pragma once
// Role of a button that asks for a panel to be hidden, through a hub event.

namespace Torvik {

class IHidePopUpButton {
public:
    virtual ~IHidePopUpButton() = default;
    virtual void HidePopUp() = 0;
};

}  // namespace Torvik
