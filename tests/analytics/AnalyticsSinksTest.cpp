// The analytics sinks and the first-launch event, recording into the headless backend: what
// each hub event becomes, the revenue rules, the first-launch rule, and the real scenes'
// sinks delivering each event once.
#include "analytics/EventAnalytics.h"
#include "analytics/FirstLaunchAnalyticsEvent.h"
#include "analytics/RevenueAnalytics.h"
#include "app/GameRegistry.h"
#include "core/AnalyticsEvents.h"
#include "core/Event.h"
#include "core/SavedKeys.h"
#include "game/levels/FinishedLevelStatsPopUp.h"
#include "platform/ads/ImpressionData.h"
#include "platform/analytics/EventsClient.h"
#include "platform/analytics/RecordingBackend.h"
#include "platform/analytics/RevenueClient.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/store/SavedState.h"
#include "platform/store/Store.h"

#include <gtest/gtest.h>

#include <functional>

namespace Torvik {
namespace {

using Analytics::AnalyticsEvents;
using AnalyticsSdk::RecordingBackend;
using AnalyticsSdk::Service;
using Store::SavedState;

// The key and the endpoint that `EventAnalytics` must hand to the client; they have to be kept
// equal to the sink's configured values.
constexpr const char* ContentKey = "5e1f0a9c2b7d4e6f8a0c1e3b5d7f9a2c";
constexpr const char* ContentEndpoint = "https://events.torvik-drive.example/v1/batch";

// Follows an event along its whole way: a test sends it to the `AnalyticsEvents` hub, a sink in
// the loaded scene hears it and passes it to the SDK client, and the recording backend keeps what
// would have been sent. The sink lives with its scene, so loading another scene is how a test
// takes it away.
class AnalyticsSinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetStderrEnabled(false);
        store = Store::Store::OpenInMemory();
        SavedState::Use(store.get());
        AnalyticsSdk::AnalyticsBackend::Use(&backend);
        // The client is shared by the whole process; without the reset a session begun in one test
        // would continue in the next and its start would not be recorded again.
        AnalyticsSdk::EventsClient::Shared().Reset();
        App::RegisterGame();
        engine.AddBetweenFramesCallback([] { ReclaimRetiredHubLists(); });
    }
    void TearDown() override {
        // A revenue sink's dependency check may still be running, so it is waited for before the
        // backend is taken away.
        AnalyticsSdk::RevenueClient::WaitForChecks();
        AnalyticsSdk::AnalyticsBackend::Use(nullptr);
        AnalyticsSdk::EventsClient::Shared().Reset();
        Engine::Log::SetStderrEnabled(true);
    }

    // Registers the scene under the given name and loads it at once, which replaces the scene
    // before it. Using the same name again gives that name the new content.
    static void Load(std::function<void(Engine::Scene&)> build, const std::string& name = "T") {
        Engine::SceneManager::Register(name, std::move(build));
        ASSERT_TRUE(Engine::SceneManager::LoadImmediately(name));
    }
    // The pointer belongs to the scene and is valid until the next load.
    template <class T>
    static T* LoadWith() {
        T* component = nullptr;
        Load([&](Engine::Scene& s) { component = &s.CreateObject("Sink").AddComponent<T>(); });
        return component;
    }
    /// The game's own events, without the client's session records.
    std::vector<nlohmann::json> GameEvents() const {
        std::vector<nlohmann::json> out;
        for (auto& r : backend.Records(Service::Events))
            if (r["name"] != AnalyticsSdk::EventsClient::SessionStartEvent) out.push_back(r);
        return out;
    }

    RecordingBackend backend;
    // Members are destroyed in reverse order: first the engine, while store and backend still
    // exist, then the store, and then this guard detaches the saved state. Moving these
    // declarations changes that order.
    struct StoreGuard {
        ~StoreGuard() { SavedState::Use(nullptr); }
    } storeGuard;
    std::unique_ptr<Store::Store> store;
    Engine::Engine engine;
};

TEST_F(AnalyticsSinksTest, EventSinkSetsUpTheSharedClientAndEachWakeContinuesTheSession) {
    auto* sink = LoadWith<Menu::EventAnalytics>();
    EXPECT_EQ(sink->ApiKey, ContentKey);
    EXPECT_EQ(backend.Endpoint(Service::Events), ContentEndpoint);
    EXPECT_EQ(backend.ApiKey(Service::Events), ContentKey);
    ASSERT_EQ(backend.Records(AnalyticsSdk::EventsClient::SessionStartEvent).size(), 1u);
    EXPECT_EQ(backend.Records(AnalyticsSdk::EventsClient::SessionStartEvent)[0]["properties"]["session_id"],
              backend.SessionId());

    LoadWith<Menu::EventAnalytics>();  // the next scene's sink
    // The second sink configures the client again, but the session goes on: there are two
    // configurations and still one session start.
    EXPECT_EQ(backend.ConfigureCount(Service::Events), 2);
    EXPECT_EQ(backend.Records(AnalyticsSdk::EventsClient::SessionStartEvent).size(), 1u);

    AnalyticsEvents::SendSingleEventTriggered("Heard");
    Load([](Engine::Scene& s) { s.CreateObject("No Sink"); });
    // With no sink in the scene the event is dropped; it is not kept for a later one, as the
    // single record below shows.
    AnalyticsEvents::SendSingleEventTriggered("Lost");
    const auto events = GameEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "Heard");
    EXPECT_TRUE(events[0]["properties"].empty());
}

TEST_F(AnalyticsSinksTest, AParametrisedEventCarriesExactlyOneProperty) {
    LoadWith<Menu::EventAnalytics>();
    // The arguments as sent and the one property they must become. A missing parameter name is
    // replaced by the event's name, and a missing value by the resulting key. "AdBreak" with just
    // the name "AdBreakCount" therefore gives AdBreakCount = "AdBreakCount".
    struct Case {
        const char *event, *parameter, *value, *key, *expected;
    } cases[] = {
        {"SceneChanged", "SceneName", "Garage", "SceneName", "Garage"},
        {"ButtonClicked", "Level", "1", "Level", "1"},
        {"ButtonClicked", "", "Play Button", "ButtonClicked", "Play Button"},  // no name: the event's
        {"AdBreak", "AdBreakCount", "", "AdBreakCount", "AdBreakCount"},        // no value: the name
        {"LevelCompleted", "", "", "LevelCompleted", "LevelCompleted"},
    };
    for (const auto& c : cases) AnalyticsEvents::SendParametrisedEventTriggered(c.event, c.parameter, c.value);
    const auto events = GameEvents();
    // Stops before the loop if an event was lost or doubled, since the records are matched with
    // the cases by position.
    ASSERT_EQ(events.size(), std::size(cases));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i]["name"], cases[i].event);
        // Compares the whole object, so an additional property fails as well.
        EXPECT_EQ(events[i]["properties"], (nlohmann::json{{cases[i].key, cases[i].expected}})) << i;
    }
}

TEST_F(AnalyticsSinksTest, AnImpressionIsRecordedWhenItHasARevenueEvenOfZero) {
    auto* sink = LoadWith<Analytics::RevenueAnalytics>();
    engine.RunFrame();  // it subscribes when it starts
    Engine::LogCapture log;
    // Zero is a revenue and is recorded; only a missing revenue keeps the impression out.
    struct Case {
        std::optional<double> revenue;
        bool recorded;
    } cases[] = {{0.0125, true}, {0.0, true}, {std::nullopt, false}};
    for (const auto& c : cases) {
        backend.Clear();
        AnalyticsEvents::SendImpressionSuccessEvent({"local", "interstitial", "house-levels", c.revenue});
        const auto records = backend.Records(Service::Revenue);
        ASSERT_EQ(records.size(), c.recorded ? 1u : 0u) << c.revenue.value_or(-1);
        if (!c.recorded) continue;
        EXPECT_EQ(records[0]["name"], "ad_impression");
        // The parameters are an array, so their order counts. The network becomes `ad_source`, the
        // unit `ad_unit_name` and the instance name `ad_format`, while platform and currency are
        // the same for every impression. The value is sent as a number, all the others as text.
        const nlohmann::json expected = nlohmann::json::array({
            {{"name", "ad_platform"}, {"type", "text"}, {"value", "torvik_ads"}},
            {{"name", "ad_source"}, {"type", "text"}, {"value", "local"}},
            {{"name", "ad_unit_name"}, {"type", "text"}, {"value", "interstitial"}},
            {{"name", "ad_format"}, {"type", "text"}, {"value", "house-levels"}},
            {{"name", "currency"}, {"type", "text"}, {"value", "USD"}},
            {{"name", "value"}, {"type", "double"}, {"value", *c.revenue}},
        });
        EXPECT_EQ(records[0]["parameters"], expected);
    }
    // This is the line of the case without revenue: the impression is logged even though it is not
    // recorded.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info,
                             "[RevenueAnalytics] ImpressionSuccessEvent impressionData = ImpressionData{adNetwork=local, "
                             "adUnit=interstitial, instanceName=house-levels, revenue=null}"));
    // Gone, it records nothing more.
    Load([](Engine::Scene& s) { s.CreateObject("No Sink"); });
    backend.Clear();
    AnalyticsEvents::SendImpressionSuccessEvent({"local", "banner", "house", 0.5});
    EXPECT_TRUE(backend.Records(Service::Revenue).empty());
    (void)sink;
}

TEST_F(AnalyticsSinksTest, RevenueSinkKeepsTheAppOnlyWhenEveryDependencyIsThere) {
    Engine::LogCapture log;
    // The revenue service has not been configured yet, so the check ends with UnavailableInvalid
    // and the sink keeps no app.
    auto* unresolved = LoadWith<Analytics::RevenueAnalytics>();
    engine.RunFrame();
    // The check finishes apart from the frame that starts it; without the wait its result might
    // not be there yet.
    AnalyticsSdk::RevenueClient::WaitForChecks();
    EXPECT_EQ(unresolved->App(), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "Could not resolve all Torvik Revenue Analytics dependencies: UnavailableInvalid"));

    backend.Configure(Service::Revenue, "https://revenue.torvik-drive.example/v1/batch", "b3c91d07e54a4f28a6d0c7e19f2b8a45");
    auto* resolved = LoadWith<Analytics::RevenueAnalytics>();
    engine.RunFrame();
    AnalyticsSdk::RevenueClient::WaitForChecks();
    EXPECT_EQ(resolved->App(), AnalyticsSdk::RevenueClient::DefaultInstance());
    // Still the one error of the first sink, so the successful check added none.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
}

TEST_F(AnalyticsSinksTest, FirstLaunchIsSentOneSecondInOnlyWhileTheGarageWasNeverRequested) {
    // `visits` is the stored counter, and `nullopt` leaves the key out. Missing and 0 both count
    // as a first launch, 1 and 7 do not.
    struct Case {
        std::optional<int> visits;
        size_t sent;
    } cases[] = {{std::nullopt, 1}, {0, 1}, {1, 0}, {7, 0}};
    for (const auto& c : cases) {
        // A fresh store for each case, so the counter of the previous one cannot be mistaken for
        // this one's.
        store = Store::Store::OpenInMemory();
        SavedState::Use(store.get());
        if (c.visits) SavedState::SetInt(SavedKeys::IsFirstLaunchKey, *c.visits);
        backend.Clear();
        // The event sink has to be in the same scene, or the first-launch event would find no
        // listener and leave no record.
        Load([](Engine::Scene& s) {
            auto& o = s.CreateObject("Boot");
            o.AddComponent<Menu::EventAnalytics>();
            o.AddComponent<Analytics::FirstLaunchAnalyticsEvent>();
        });
        // Nothing may be sent at 0.9 s; the next 0.2 s bring the time to 1.1 s, just past the
        // delay of one second.
        engine.RunForSeconds(0.9);
        EXPECT_TRUE(backend.Records("FirstLaunch").empty());
        engine.RunForSeconds(0.2);
        EXPECT_EQ(backend.Records("FirstLaunch").size(), c.sent) << c.visits.value_or(-1);
        // It only reads the counter.
        EXPECT_EQ(SavedState::HasKey(SavedKeys::IsFirstLaunchKey), c.visits.has_value());
    }
}

// The real scenes, as the program runs them: each sink once per scene, each event once.
TEST_F(AnalyticsSinksTest, TheBootAndGarageScenesDeliverEachEventOnce) {
    ASSERT_TRUE(Engine::SceneManager::LoadImmediately("Boot"));
    ASSERT_TRUE(engine.RunUntil([] { return Engine::SceneManager::ActiveName() == "Garage"; }, 60 * 10));
    // Gives the garage time to send anything it might repeat, so that the exact list below also
    // rules out duplicates.
    engine.RunForSeconds(1.0);
    std::vector<std::string> names;
    for (const auto& r : GameEvents()) names.push_back(r["name"].get<std::string>() + ":" + r["properties"].dump());
    // The order is checked too: the first launch is reported before the change to the garage.
    EXPECT_EQ(names, (std::vector<std::string>{"FirstLaunch:{}", "SceneChanged:{\"SceneName\":\"Garage\"}"}));
    EXPECT_EQ(backend.Records(AnalyticsSdk::EventsClient::SessionStartEvent).size(), 1u);
}

TEST_F(AnalyticsSinksTest, LevelCompletedNamesTheStoredLevelPlusOne) {
    // The event names the level one above the stored id: 4 becomes "5". With nothing stored the
    // result is "2", so the missing id is read as 1.
    struct Case {
        std::optional<int> levelId;
        const char* value;
    } cases[] = {{4, "5"}, {std::nullopt, "2"}};
    for (const auto& c : cases) {
        store = Store::Store::OpenInMemory();
        SavedState::Use(store.get());
        SavedState::SetString(SavedKeys::CurrentSceneKey, "Levels");
        if (c.levelId) SavedState::SetInt(SavedKeys::LevelIdKey, *c.levelId);
        ASSERT_TRUE(Engine::SceneManager::LoadImmediately("City"));
        engine.RunFrames(2);
        // Removes what loading the scene has recorded, leaving just what opening the window sends.
        backend.Clear();
        // The window is still inactive at this point, so the search has to include inactive
        // objects. Activating it is what sends the event.
        auto* window = Engine::SceneManager::Active()->FindFirst<Game::FinishedLevelStatsPopUp>(true);
        ASSERT_NE(window, nullptr);
        window->Object().SetActive(true);
        engine.RunFrames(2);
        const auto completed = backend.Records("LevelCompleted");
        ASSERT_EQ(completed.size(), 1u) << c.value;
        EXPECT_EQ(completed[0]["properties"], (nlohmann::json{{"LevelName", c.value}}));
    }
}

}  // namespace
}  // namespace Torvik
