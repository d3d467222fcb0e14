// --log-events: one line per delivered ad notification, named as the game's docs name it.
#include "AdsSdkFixture.h"

#include "platform/ads/EventLogBridge.h"
#include "platform/ads/FakeAdNetwork.h"
#include "platform/engine/EventLog.h"

using namespace Torvik::AdsSdk;
using Torvik::Engine::EventLog;

namespace {

// Two checks on how ad notifications become text. In the first, notifications go through the fake
// network's Report and are printed as JSON lines when the next frame delivers them, provided an
// EventLogBridge is alive at that time. The one reported after the inner scope ends must add no
// line, so the count stays at three. The log's switch and sink are static and the sink refers to a
// local vector, so both are reset before the test ends.
TEST(EventLogBridge, PrintsEachDeliveredNotificationWhileItLives) {
    Torvik::Engine::Engine engine;
    auto* fake = static_cast<FakeAdNetwork*>(
        &engine.AddSystem<AdsSdkSystem>(std::make_unique<FakeAdNetwork>()).Network());
    std::vector<std::string> lines;
    EventLog::SetEnabled(true);
    EventLog::SetSink([&](const std::string& line) { lines.push_back(line); });
    {
        EventLogBridge bridge;
        engine.RunFrame();
        fake->Report(Notification::Of(NotificationKind::InterstitialOpened));
        fake->Report(Notification::Failure(NotificationKind::RewardedVideoShowFailed, {520, "none"}));
        fake->Report(Notification::Rewarded(NotificationKind::RewardedVideoRewarded, {}));
        engine.RunFrame();
    }
    fake->Report(Notification::Of(NotificationKind::InterstitialClosed));
    engine.RunFrame();
    EventLog::SetSink(nullptr);
    EventLog::SetEnabled(false);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], R"({"t":0.017,"kind":"ad","notification":"interstitial opened"})");
    EXPECT_NE(lines[1].find(R"("notification":"rewarded video show failed")"), std::string::npos);
    EXPECT_NE(lines[2].find(R"("notification":"rewarded")"), std::string::npos);
}

TEST(NotificationNames, EveryKindHasItsOwnName) {
    std::set<std::string_view> names;
    for (int k = 0; k <= static_cast<int>(NotificationKind::RewardedVideoShowFailed); ++k)
        names.insert(NotificationName(static_cast<NotificationKind>(k)));
    // The set drops duplicates, so two kinds sharing a name would lower the count. The loop ends
    // at RewardedVideoShowFailed, so a kind placed after it would not be checked.
    EXPECT_EQ(names.size(), 23u);
    EXPECT_FALSE(names.contains("unknown"));
}

}  // namespace
