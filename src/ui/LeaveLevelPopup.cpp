#include "ui/LeaveLevelPopup.h"

#include "core/GameUIEvents.h"
#include "platform/engine/Time.h"

namespace Torvik::Game {

void LeaveLevelPopup::OnStart() {
    _hubs.Connect(&GameUIEvents::AddOnLeaveButtonClicked, &GameUIEvents::RemoveOnLeaveButtonClicked,
                  Handler<>::Bind<&PopUp::EnablePopUp>(this));
    _hubs.Connect(&GameUIEvents::AddOnCancelLeaveButtonClicked, &GameUIEvents::RemoveOnCancelLeaveButtonClicked,
                  Handler<>::Bind<&PopUp::DisablePopUp>(this));
    _started = true;
    DisablePopUp();
}

// Shown as the scene was built, before it hides itself at start, it pauses nothing.
void LeaveLevelPopup::OnEnabled() {
    if (!_started || _paused) return;
    _timeScaleBefore = Engine::Time::TimeScale();
    Engine::Time::SetTimeScale(0.0f);
    _paused = true;
}

// Also reached when the scene goes while the popup is shown: the next scene runs in time.
void LeaveLevelPopup::OnDisabled() {
    if (!_paused) return;
    Engine::Time::SetTimeScale(_timeScaleBefore);
    _paused = false;
}

void LeaveLevelPopup::OnDestroyed() { _hubs.DisconnectAll(); }

}  // namespace Torvik::Game
