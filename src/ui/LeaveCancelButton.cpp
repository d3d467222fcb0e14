/*
 * Turns a hide request into the hub's cancel-leave event, which LeaveLevelPopup and PauseButton
 * both listen for.
 */
#include "ui/LeaveCancelButton.h"

#include "core/GameUIEvents.h"

namespace Torvik::Game {

void LeaveCancelButton::HidePopUp() { GameUIEvents::SendCancelLeaveButtonClicked(); }

}  // namespace Torvik::Game
