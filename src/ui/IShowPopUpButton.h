#pragma once
// Role of a button that asks for a panel to be shown, through a hub event.

namespace Torvik {

class IShowPopUpButton {
public:
    virtual ~IShowPopUpButton() = default;
    virtual void ShowPopUp() = 0;
};

}  // namespace Torvik
