#include "ui/PauseButton.h"

#include "core/GameUIEvents.h"

namespace Torvik::Game {

void PauseButton::ShowPopUp() { GameUIEvents::SendLeaveButtonClicked(); }

}  // namespace Torvik::Game
