#include "game/levels/FinishedLevelStatsPopUp.h"

#include "core/AnalyticsEnums.h"
#include "core/AnalyticsEvents.h"
#include "core/SavedKeys.h"
#include "platform/store/SavedState.h"

#include <string>

namespace Torvik::Game {

void FinishedLevelStatsPopUp::OnStart() {
    using namespace Analytics;
    const int n = Store::SavedState::GetInt(SavedKeys::LevelIdKey, 1) + 1;
    AnalyticsEvents::SendParametrisedEventTriggered(std::string(ToString(EventButtons::LevelCompleted)),
                                                    std::string(ToString(EventParametersButtons::LevelName)),
                                                    std::to_string(n));
}

}  // namespace Torvik::Game
