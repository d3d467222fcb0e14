#include "ui/LeaveLevelPopup.h"

#include "core/GameUIEvents.h"

namespace Torvik::Game {

void LeaveLevelPopup::OnStart() {
    _hubs.Connect(&GameUIEvents::AddOnLeaveButtonClicked, &GameUIEvents::RemoveOnLeaveButtonClicked,
                  Handler<>::Bind<&PopUp::EnablePopUp>(this));
    _hubs.Connect(&GameUIEvents::AddOnCancelLeaveButtonClicked, &GameUIEvents::RemoveOnCancelLeaveButtonClicked,
                  Handler<>::Bind<&PopUp::DisablePopUp>(this));
    DisablePopUp();
}

void LeaveLevelPopup::OnDestroyed() { _hubs.DisconnectAll(); }

}  // namespace Torvik::Game
