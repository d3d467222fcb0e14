/*
 * Sends the completed level's number to analytics when the window starts, then fills in the time,
 * stars and reward from the level manager. The event goes out first, so it is sent even when
 * ShowRun finds no passed level and returns early.
 */
#include "game/levels/FinishedLevelStatsPopUp.h"

#include "core/AnalyticsEnums.h"
#include "core/AnalyticsEvents.h"
#include "core/SavedKeys.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/store/SavedState.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/vehicle/LevelManager.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace Torvik::Game {

namespace {
const Engine::Vec4 StarLit{1.0f, 0.76f, 0.03f, 1.0f};
const Engine::Vec4 StarDim{1.0f, 1.0f, 1.0f, 0.16f};
}  // namespace

std::string FinishedLevelStatsPopUp::FormatRunTime(float seconds) {
    // Rounding once to whole hundredths before splitting lets the carry work: 59.999 s becomes
    // 6000 and prints 1:00.00, while 83.456 s becomes 8346 and prints 1:23.46. A negative time
    // counts as zero.
    const long hundredths = std::lround(std::max(0.0f, seconds) * 100.0f);
    return fmt::format("{}:{:02}.{:02}", hundredths / 6000, (hundredths / 100) % 60, hundredths % 100);
}

void FinishedLevelStatsPopUp::OnStart() {
    using namespace Analytics;
    // The saved id is sent one higher, so 4 goes out as "5"; the saturating add keeps the largest
    // int from overflowing.
    const int n = Engine::SaturatingAdd(Store::SavedState::GetInt(SavedKeys::LevelIdKey, 1), 1);
    AnalyticsEvents::SendParametrisedEventTriggered(std::string(ToString(EventButtons::LevelCompleted)),
                                                    std::string(ToString(EventParametersButtons::LevelName)),
                                                    std::to_string(n));
    ShowRun();
}

void FinishedLevelStatsPopUp::ShowRun() {
    const Vehicle::LevelManager* manager = _levelManager.Get();
    if (!manager)
        if (auto* scene = Engine::SceneManager::Active()) manager = scene->FindFirst<Vehicle::LevelManager>();
    if (!manager || manager->Result() != Vehicle::LevelResult::Passed) {
        Engine::Log::Warning("Level-finished window \"{}\": no passed level to show; its lines stay as built.",
                             Object().Path());
        return;
    }
    if (auto* label = _timeText.Get()) label->SetText(FormatRunTime(manager->ElapsedTime()));
    // Stars light from the front: with 2 earned, images 0 and 1 are lit and image 2 is dimmed. A
    // missing image is skipped but keeps its place in the count.
    for (size_t i = 0; i < _starImages.size(); ++i)
        if (auto* star = _starImages[i].Get()) star->Color = static_cast<int>(i) < manager->Stars() ? StarLit : StarDim;
    if (auto* label = _dollarsText.Get()) label->SetText(fmt::format("+{} $", manager->Reward()));
}

void FinishedLevelStatsPopUp::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("_timeText")) ctx.ResolveComponent(f["_timeText"], _timeText);
    if (f.contains("_starImages")) ctx.ResolveComponents(f["_starImages"], _starImages);
    if (f.contains("_dollarsText")) ctx.ResolveComponent(f["_dollarsText"], _dollarsText);
    if (f.contains("_levelManager")) ctx.ResolveComponent(f["_levelManager"], _levelManager);
}

}  // namespace Torvik::Game
