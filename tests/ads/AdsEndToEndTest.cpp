// The game headless with the local ad network, as the program runs it with
// --log-events: boot → garage → city → garage. Every switch lets the next scene in
// right after the closing animation; once the interval has run out an interstitial
// opens at the switch, takes the banner away and gives it back when it closes.
#include "ads/AdInitializator.h"
#include "app/EventLogPrinter.h"
#include "app/GameRegistry.h"
#include "core/AnalyticsEvents.h"
#include "core/Event.h"
#include "core/SceneEvents.h"
#include "platform/ads/AdsSdkSystem.h"
#include "platform/ads/EventLogBridge.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EventLog.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/store/SavedState.h"
#include "platform/store/Store.h"

#include <gtest/gtest.h>

#include <regex>

using namespace Torvik;
using Engine::SceneManager;
using Engine::Time;

namespace {

// The time tolerances below are counted in sixtieths of a second: 2 * Frame + 1e-6 allows about
// 0.033 s.
constexpr double Frame = 1.0 / 60.0;

// Runs the whole game in one engine and keeps two records for the test to check afterwards: the
// event log's lines, each with the scene active when it arrived, and the ad impressions passed on
// by analytics.
class AdsEndToEnd : public ::testing::Test {
protected:
    // The order matters. The store is in use before the game registers, and the log's sink is set
    // before the printer and the bridge exist, so that lines they write from their construction on
    // are recorded too.
    void SetUp() override {
        Engine::Log::SetStderrEnabled(false);
        store = Store::Store::OpenInMemory();
        Store::SavedState::Use(store.get());
        engine.AddBetweenFramesCallback([] { ReclaimRetiredHubLists(); });
        // The system takes ownership of the network, so the fixture keeps a plain pointer. The
        // cast is unchecked and holds because the same expression creates a LocalAdNetwork; change
        // both types together.
        network = static_cast<AdsSdk::LocalAdNetwork*>(
            &engine.AddSystem<AdsSdk::AdsSdkSystem>(
                       std::make_unique<AdsSdk::LocalAdNetwork>(AdsSdk::LocalNetworkSettings::Load()))
                 .Network());
        Engine::EventLog::SetEnabled(true);
        // The scene's name is stored with the line, because by the time a test reads the record
        // another scene may be active. The lambda holds this, so TearDown has to clear the sink
        // before the fixture goes away.
        Engine::EventLog::SetSink([this](const std::string& line) { lines.push_back({line, SceneManager::ActiveName()}); });
        printer = std::make_unique<App::EventLogPrinter>();
        bridge = std::make_unique<AdsSdk::EventLogBridge>();
        Analytics::AnalyticsEvents::AddOnImpressionSuccessEvent(
            Handler<const AdsSdk::ImpressionData&>::Bind<&AdsEndToEnd::OnImpression>(this));
        App::RegisterGame();
    }
    // Undoes SetUp from the end backwards. The handler to remove is built again from the same
    // method and object, and the sink stays until the bridge and the printer are gone, so a line
    // written during their destruction still has somewhere to go.
    void TearDown() override {
        Analytics::AnalyticsEvents::RemoveOnImpressionSuccessEvent(
            Handler<const AdsSdk::ImpressionData&>::Bind<&AdsEndToEnd::OnImpression>(this));
        bridge.reset();
        printer.reset();
        Engine::EventLog::SetSink(nullptr);
        Engine::EventLog::SetEnabled(false);
        Engine::Log::SetStderrEnabled(true);
    }
    void OnImpression(const AdsSdk::ImpressionData& d) { impressions.push_back(d); }

    /// Sends the request once the current scene's loader listens, then runs until `next` is active.
    /// Returns the seconds from the start of the closing animation to the activation.
    double Switch(void (*request)(), const std::string& next) {
        engine.RunFrame();
        request();
        // Read before another frame runs, so the result counts from the frame in which the request
        // was made.
        const double requested = Time::RealTime();
        // No frame has run since the request, so this also shows that the closing clip is started
        // within the request itself.
        EXPECT_EQ(TransitionAnimator()->CurrentClip(), "Closing");
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns double. After a timeout the caller therefore still gets a
        // number.
        EXPECT_TRUE(engine.RunUntil([&] { return SceneManager::ActiveName() == next; }, 120)) << next;
        return Time::RealTime() - requested;
    }
    // Looked up afresh on each call, because a switch replaces the active scene and its objects.
    // It takes the first Animator of the scene, so the transition's has to come first.
    Engine::Animator* TransitionAnimator() { return SceneManager::Active()->FindFirst<Engine::Animator>(); }
    // Counts the matching lines by adding the comparison's result, 0 or 1. The quotes are part of
    // the search text, so the notification has to match as a whole and not as the start of a
    // longer one.
    int AdLines(const std::string& notification) const {
        int n = 0;
        for (const auto& l : lines) n += l.Text.find("\"notification\":\"" + notification + "\"") != std::string::npos;
        return n;
    }
    // Gives the time of the first line that contains the fragment, or -1 if there is none. The
    // number starts after the five characters {"t": and ends at the first comma: in
    // {"t":7.250,"kind"... the comma is at index 10, so five characters are read and the result is
    // 7.25.
    double TimeOf(const std::string& fragment) const {
        for (const auto& l : lines)
            if (l.Text.find(fragment) != std::string::npos) return std::stod(l.Text.substr(5, l.Text.find(',') - 5));
        return -1;
    }

    struct Line {
        std::string Text;
        std::string Scene;
    };
    // Declared first and therefore destroyed last. Members go in reverse order: the engine is torn
    // down while the store is still there, then the store goes, and at the end SavedState drops
    // its pointer.
    struct StoreGuard {
        ~StoreGuard() { Store::SavedState::Use(nullptr); }
    } storeGuard;
    std::unique_ptr<Store::Store> store;
    Engine::Engine engine;
    // Not owned: it points into the ads system inside the engine and is valid as long as the
    // engine is.
    AdsSdk::LocalAdNetwork* network = nullptr;
    std::unique_ptr<App::EventLogPrinter> printer;
    std::unique_ptr<AdsSdk::EventLogBridge> bridge;
    std::vector<Line> lines;
    std::vector<AdsSdk::ImpressionData> impressions;
};

TEST_F(AdsEndToEnd, BootGarageCityGarageWithAnInterstitialOnlyOnceTheIntervalRanOut) {
    ASSERT_TRUE(SceneManager::LoadImmediately("Boot"));
    ASSERT_TRUE(engine.RunUntil([] { return SceneManager::ActiveName() == "Garage"; }, 240));
    EXPECT_EQ(AdLines("interstitial opened"), 0) << "the boot's coordinator never shows one";
    EXPECT_GE(AdLines("interstitial ready"), 1) << "although one was ready";
    engine.RunFrames(3);
    EXPECT_TRUE(network->BannerDisplayed()) << "the garage shows the banner";

    // Within the garage's interval: no interstitial, the city comes in after the closing clip.
    const double toCity = Switch(&SceneEvents::SendLoadCity, "City");
    // The closing animation is expected to last half a second, give or take two frames.
    EXPECT_NEAR(toCity, 0.5, 2 * Frame + 1e-6);
    EXPECT_EQ(AdLines("interstitial opened"), 0);

    // The city's interval runs out; the switch back shows an interstitial, and the garage comes in just as fast.
    engine.RunForSeconds(6.0);
    // Index of the first line logged from the switch on. It is cast back to an index for the loop
    // below; a double holds counts of this size exactly.
    const double linesBefore = static_cast<double>(lines.size());
    const double toGarage = Switch(&SceneEvents::SendLoadGarage, "Garage");
    EXPECT_NEAR(toGarage, toCity, Frame + 1e-6) << "the scene activates right after the closing animation";
    // The ad is already asked for when the garage becomes active, while its opening is waited for
    // separately below. The scene change thus does not depend on the ad.
    ASSERT_TRUE(network->FullScreen().has_value()) << "an interstitial was asked for at the switch";
    EXPECT_EQ(network->FullScreen()->Unit, AdsSdk::AdUnit::Interstitial);

    // The count was 0 before the city's interval ran out, so reaching 1 means the ad of this
    // switch.
    ASSERT_TRUE(engine.RunUntil([&] { return AdLines("interstitial opened") == 1; }, 10));
    const double openedAt = Time::RealTime();
    EXPECT_FALSE(network->BannerDisplayed()) << "opening hid the banner";
    EXPECT_FALSE(network->BannerOnScreen());
    EXPECT_TRUE(engine.AppPaused()) << "the app counts as paused under a full-screen ad";
    // Looks at the lines since the switch and uses the scene stored with them, which tells what
    // was active at the moment of opening rather than now.
    for (size_t i = static_cast<size_t>(linesBefore); i < lines.size(); ++i)
        if (lines[i].Text.find("interstitial opened") != std::string::npos) {
            EXPECT_EQ(lines[i].Scene, "Garage") << "it opens over the new scene";
            // regex_match has to cover the whole line, so this fixes the format: a time with
            // exactly three decimals, then kind and notification in this order, and no further
            // field.
            EXPECT_TRUE(std::regex_match(lines[i].Text,
                                         std::regex(R"(\{"t":\d+\.\d{3},"kind":"ad","notification":"interstitial opened"\})")))
                << lines[i].Text;
        }

    ASSERT_TRUE(engine.RunUntil([&] { return AdLines("interstitial closed") == 1; }, 600));
    EXPECT_NEAR(Time::RealTime() - openedAt, 5.0, 2 * Frame + 1e-6) << "headless, it closes itself after five seconds";
    EXPECT_TRUE(network->BannerDisplayed()) << "closing gave the banner back";
    // BannerDisplayed is true as soon as the ad closes; whether the banner is on screen and the
    // app runs again is checked one frame later.
    engine.RunFrame();
    EXPECT_TRUE(network->BannerOnScreen());
    EXPECT_FALSE(engine.AppPaused());
    EXPECT_EQ(SceneManager::ActiveName(), "Garage");

    // The list may hold impressions of other units. Without the flag the loop would pass even if
    // no interstitial had been reported.
    bool interstitialImpression = false;
    for (const auto& d : impressions)
        if (d.AdUnit == "interstitial") {
            interstitialImpression = true;
            EXPECT_EQ(d.Revenue, 0.0125) << "priced from content/settings/ads.json";
        }
    EXPECT_TRUE(interstitialImpression);

    // The cut starts two characters after the last colon, past the colon and the opening quote,
    // and runs to the line's end. A line ending in "name":"Garage"} leaves Garage"}, which is why
    // the expected names carry the closing quote and brace.
    std::vector<std::string> scenes;
    for (const auto& l : lines)
        if (l.Text.find("\"kind\":\"scene\"") != std::string::npos) scenes.push_back(l.Text.substr(l.Text.rfind(':') + 2));
    EXPECT_EQ(scenes, (std::vector<std::string>{"Boot\"}", "Garage\"}", "City\"}", "Garage\"}"}));
    // TimeOf takes the first match, so this compares the garage's first appearance, after the
    // boot, with the opening of the ad.
    EXPECT_LT(TimeOf("\"name\":\"Garage\""), TimeOf("interstitial opened"));
}

}  // namespace
