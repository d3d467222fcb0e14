/*
 * Turns a hide request into the menu hub's cancel event for the levels window.
 */
#include "ui/LevelsWindowButton.h"

#include "core/MenuUIEvents.h"

namespace Torvik::Menu {

void LevelsWindowButton::HidePopUp() { MenuUIEvents::SendCancelLevelsWindowButtonClicked(); }

}  // namespace Torvik::Menu
