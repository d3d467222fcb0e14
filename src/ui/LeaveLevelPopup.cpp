#include "ui/LeaveLevelPopup.h"

#include "core/GameUIEvents.h"

namespace Torvik::Game {

void LeaveLevelPopup::OnStart() {
    GameUIEvents::AddOnLeaveButtonClicked(Handler<>::Bind<&PopUp::EnablePopUp>(this));
    GameUIEvents::AddOnCancelLeaveButtonClicked(Handler<>::Bind<&PopUp::DisablePopUp>(this));
    DisablePopUp();
}

void LeaveLevelPopup::OnDestroyed() {
    GameUIEvents::RemoveOnLeaveButtonClicked(Handler<>::Bind<&PopUp::EnablePopUp>(this));
    GameUIEvents::RemoveOnCancelLeaveButtonClicked(Handler<>::Bind<&PopUp::DisablePopUp>(this));
}

}  // namespace Torvik::Game
