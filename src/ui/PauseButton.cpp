/*
 * Asks for the leave-level popup through the game hub, and makes Escape or the controller's Start
 * button open or close it in turn. The flag that decides which follows the hub's events, so it
 * stays right when the popup is closed by its own cancel button.
 */
#include "ui/PauseButton.h"

#include "core/GameUIEvents.h"
#include "platform/input/InputDevices.h"

namespace Torvik::Game {

void PauseButton::ShowPopUp() { GameUIEvents::SendLeaveButtonClicked(); }

void PauseButton::OnStart() {
    _hubs.Connect(&GameUIEvents::AddOnLeaveButtonClicked, &GameUIEvents::RemoveOnLeaveButtonClicked,
                  Handler<>::Bind<&PauseButton::Shown>(this));
    _hubs.Connect(&GameUIEvents::AddOnCancelLeaveButtonClicked, &GameUIEvents::RemoveOnCancelLeaveButtonClicked,
                  Handler<>::Bind<&PauseButton::Hidden>(this));
}

void PauseButton::OnDestroyed() { _hubs.DisconnectAll(); }

void PauseButton::OnUpdate() {
    auto* devices = Input::Input::Devices();
    if (!devices) return;
    if (!devices->GetKeyDown(Input::Key::Escape) && !devices->GetPadButtonDown(Input::PadButton::Start)) return;
    if (_popupShown) GameUIEvents::SendCancelLeaveButtonClicked();
    else ShowPopUp();
}

}  // namespace Torvik::Game
