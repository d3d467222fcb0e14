/*
 * Reads the saved counter after the delay, not before it, so a counter raised during the wait
 * suppresses the event; a counter that was never saved counts as 0.
 */
#include "analytics/FirstLaunchAnalyticsEvent.h"

#include "core/AnalyticsEnums.h"
#include "core/AnalyticsEvents.h"
#include "platform/store/SavedState.h"

#include <string>

namespace Torvik::Analytics {

void FirstLaunchAnalyticsEvent::OnStart() { StartRoutine(SendAfterDelay()); }

Engine::Routine FirstLaunchAnalyticsEvent::SendAfterDelay() {
    co_await Engine::WaitGameSeconds{DelaySeconds};
    if (Store::SavedState::GetInt(FirstLaunchPref, 0) == 0)
        AnalyticsEvents::SendSingleEventTriggered(std::string(ToString(EventButtons::FirstLaunch)));
}

}  // namespace Torvik::Analytics
