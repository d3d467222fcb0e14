/*
 * Turns the two button calls into open and cancel announcements on the menu hub.
 */
#include "ui/TypeOfRaceButton.h"

#include "core/MenuUIEvents.h"

namespace Torvik::Menu {

void TypeOfRaceButton::ShowPopUp() { MenuUIEvents::SendTypeOfRaceButtonClicked(); }
void TypeOfRaceButton::HidePopUp() { MenuUIEvents::SendCancelTypeOfRaceButtonClicked(); }

}  // namespace Torvik::Menu
