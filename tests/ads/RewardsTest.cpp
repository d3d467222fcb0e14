// Rewarded gates and the daily reward: in the real garage (the offer car by video, the daily
// dollars) and with hand-made gates and timers on a clock the test sets.
#include "../garage/GarageFixture.h"
#include "../platform/store/StoreTestSupport.h"

#include "ads/RewardCountdown.h"
#include "ads/RewardedConstraint.h"
#include "core/CurrencyEvents.h"
#include "core/HubConnection.h"
#include "platform/engine/Template.h"
#include "platform/engine/WallClock.h"

#include <chrono>

namespace TorvikTest {
namespace {

using Ads::RewardedConstraint;
using Menu::DailyReward::RewardCountdown;

// The key in the saved state under which the gate records a watched video. It must keep its
// lower-case form with hyphens, because `IsGateKey` refuses the same key in capitals or without
// hyphens.
constexpr const char* OfferGate = "7c1e4b2a-93d5-4f08-b6e1-2a9f5c3d8e71";

// The real garage with the wall clock replaced by `now`. Two clocks are in play:
// `engine.RunForSeconds` moves the engine's time, while `now` moves only when a test changes it.
// The countdown ticks in a running scene and uses the wall clock to bridge the time between two
// launches.
class Rewards : public GarageTest {
protected:
    void SetUp() override {
        GarageTest::SetUp();
        // The function reads `now` on each call, so changing the member is enough to move the
        // clock. It refers to this fixture and is therefore taken out again in `TearDown`.
        Engine::WallClock::SetOverride([this] { return now; });
    }
    void TearDown() override {
        Engine::WallClock::SetOverride(nullptr);
        GarageTest::TearDown();
    }
    /// Leaves the scene (the timer saves) and comes back `later` seconds after.
    void Relaunch(double later) {
        // Has to come before `now` moves: leaving the garage makes the timer save, and the save
        // must carry the time of leaving for `later` to count as time away.
        ASSERT_TRUE(Engine::SceneManager::LoadImmediately("Boot"));
        now += later;
        OpenGarage();
    }
    // Looks the component up afresh on each call, since a relaunch builds a new garage; a
    // reference kept from before would point to a destroyed timer.
    RewardCountdown& Timer() { return *Path("Menu/Daily Reward")->GetComponent<RewardCountdown>(); }

    double now = 1'900'000'000.0;  // local seconds, a day in 2030
};

TEST_F(Rewards, TheOfferCarsVideoUnlocksTheOfferCarWhicheverCarWasShown) {
    ads->Plan.RewardedAvailable = true;
    OpenGarage();
    engine.RunForSeconds(2.0);  // the ad SDK initialises
    // The offer car is the second to last in the list.
    const int offer = static_cast<int>(selection->CarsData().size()) - 2;
    selection->SetCarIndex(offer, true);
    auto* gate = Path("Menu/Car Info/Van/Watch Video")->GetComponent<RewardedConstraint>();
    ASSERT_NE(gate, nullptr);
    selection->SetCarIndex(1, true);  // the player looks elsewhere while the video plays
    gate->WatchAd();
    // The video's outcome arrives through SDK notifications, which need frames to be delivered.
    engine.RunFrames(3);
    EXPECT_EQ(SavedState::GetInt("BoughtCar" + std::to_string(offer), 0), 1);
    EXPECT_FALSE(SavedState::HasKey("BoughtCar1")) << "only the offer car is given";
    EXPECT_EQ(selection->GetCarIndex(), offer);
    EXPECT_EQ(SavedState::GetInt(OfferGate, 0), 1);
    EXPECT_TRUE(PlayShown());

    // The second half repeats the request with no video to show: the selection must stay on car 1
    // instead of jumping to the offer car.
    ads->Plan.RewardedAvailable = false;
    selection->SetCarIndex(1, true);
    gate->WatchAd();
    engine.RunFrames(3);
    EXPECT_EQ(selection->GetCarIndex(), 1) << "no video, nothing happens";
}

// A hand-made gate: its key, its replay at start, and the order of event and key.
class Gate : public GameTest {
protected:
    // Builds a scene with one gate and returns it after its first frame. The listener is attached
    // while the scene is still loading, because the replay of a passed gate happens at start and a
    // later listener would miss it.
    RewardedConstraint* MakeGate(bool replay) {
        RewardedConstraint* gate = nullptr;
        Load([&](Scene& s) {
            auto& g = s.CreateObject("Gate").AddComponent<RewardedConstraint>();
            Engine::TemplateContext ctx(s, nullptr);
            g.Configure({{"_hash", OfferGate}, {"_activateRewardedOnStart", replay}}, ctx);
            ctx.Finish();
            g._adWatchFinished.AddListener([this] { keyAtEvent.push_back(SavedState::GetInt(OfferGate, 0)); });
            gate = &g;
        });
        engine.RunFrame();
        return gate;
    }
    // The gate's saved value at each raising of the event, so its size is the number of times the
    // event was raised.
    std::vector<int> keyAtEvent;
};

TEST_F(Gate, APassedGateReplaysAtStartOnlyWhenAskedToAndABadKeyIsNeverPassed) {
    struct Case {
        int Stored;
        bool Replay;
        bool Watched;
        size_t Events;
    };
    // A stored 0 means not watched, while 1 and 7 both count as watched. The event needs a watched
    // gate and the replay flag together: a stored 1 without the flag leaves the gate passed but
    // silent.
    for (Case c : {Case{0, true, false, 0}, Case{1, false, true, 0}, Case{1, true, true, 1}, Case{7, true, true, 1}}) {
        SCOPED_TRACE(std::to_string(c.Stored) + (c.Replay ? " replay" : ""));
        keyAtEvent.clear();
        // Stored before the gate is made, as it decides about the replay when it starts.
        SavedState::SetInt(OfferGate, c.Stored);
        auto* gate = MakeGate(c.Replay);
        EXPECT_EQ(gate->AdWatched(), c.Watched);
        EXPECT_EQ(keyAtEvent.size(), c.Events);
    }
    for (const char* bad : {"", "7C1E4B2A-93D5-4F08-B6E1-2A9F5C3D8E71", "7c1e4b2a93d54f08b6e12a9f5c3d8e71", "gate-key"})
        EXPECT_FALSE(RewardedConstraint::IsGateKey(bad)) << bad;
    EXPECT_TRUE(RewardedConstraint::IsGateKey(OfferGate));
}

TEST(RewardCountdownFormat, CustomTimeSpanPatterns) {
    struct Case {
        long long Seconds;
        const char* Pattern;
        const char* Text;
    };
    // 90061 s is one day plus 01:01:01. Without a `d` in the pattern the day is dropped, with it
    // the text begins "1.". 3725 s is 1 h 2 min 5 s and becomes "1h 02m", so units that are not
    // asked for are cut off, not rounded. A backslash or quotes mark literal text.
    for (Case c : {Case{86398, "hh\\:mm\\:ss", "23:59:58"}, Case{90061, "hh\\:mm\\:ss", "01:01:01"},
                   Case{90061, "d\\.hh\\:mm\\:ss", "1.01:01:01"}, Case{3725, "h'h 'mm'm'", "1h 02m"}, Case{0, "hh\\:mm\\:ss", "00:00:00"}})
        EXPECT_EQ(RewardCountdown::FormatSpan(c.Seconds, c.Pattern), c.Text) << c.Pattern;
}

TEST_F(Rewards, TheDailyCountdownCarriesAcrossRunsAndPaysIntoTheWalletWhenCollected) {
    OpenGarage();
    EXPECT_FALSE(Timer().IsRewardReady());
    EXPECT_EQ(Timer().Remaining(), 86400 - 1) << "the first tick shows one second less at once";
    EXPECT_EQ(TextAt("Menu/Daily Reward/Time"), "23:59:59");
    engine.RunForSeconds(10.0);
    // The engine's 10 s do not move the wall clock, so it is advanced by the same amount to keep
    // the two in step.
    now += 10.0;
    Relaunch(3600.0);
    // The full day less the first tick, the 10 s played, the hour away and the first tick after
    // the return: 82788 s. The tolerance of 2 covers where in a second the ticks fall.
    EXPECT_NEAR(static_cast<double>(Timer().Remaining()), 86400 - 1 - 10 - 3600 - 1, 2.0);
    EXPECT_FALSE(Path("Menu/Daily Reward/Collect")->ActiveSelf());

    Relaunch(86400.0);
    EXPECT_TRUE(Timer().IsRewardReady());
    EXPECT_EQ(TextAt("Menu/Daily Reward/Time"), "<b>READY!</b>");
    ASSERT_TRUE(Path("Menu/Daily Reward/Collect")->ActiveSelf());
    Press("Menu/Daily Reward/Collect");
    EXPECT_EQ(SavedState::GetInt("Coins", -1), 50);
    EXPECT_EQ(TextAt("Menu/Wallet/Amount"), "50 $");
    EXPECT_FALSE(Timer().IsRewardReady());
    EXPECT_FALSE(Path("Menu/Daily Reward/Collect")->ActiveSelf());
    EXPECT_FALSE(SavedState::HasKey("LastSavedTime")) << "the reset forgets the save";
    // Leaving the garage saves the new countdown; 60 s later it must still be running, with the
    // wallet unchanged.
    Relaunch(60.0);
    EXPECT_FALSE(Timer().IsRewardReady()) << "collected once, counted again";
    EXPECT_EQ(SavedState::GetInt("Coins", -1), 50);
}

TEST_F(Rewards, AClockSetBackOrAnUnreadableSaveRestartsTheCountdownWithoutPaying) {
    struct Case {
        const char* Name;
        // Writes the save time under test; it receives the current `now`.
        std::function<void(double)> Save;
    };
    // A save from two hours in the future, a date in day-first form, and a 30 February in
    // otherwise correct form. Each must be treated as no usable save.
    const std::vector<Case> cases = {
        {"clock set back", [](double t) { SavedState::SetString("LastSavedTime", Engine::WallClock::Format(t + 7200)); }},
        {"unreadable", [](double) { SavedState::SetString("LastSavedTime", "31.12.2029 23:00:00"); }},
        {"not a date", [](double) { SavedState::SetString("LastSavedTime", "02/30/2030 10:00:00"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Engine::SceneManager::LoadImmediately("Boot"));  // the last garage saves first
        c.Save(now);
        // With an accepted save time a countdown of 0 would pay at once, so the full day checked
        // below proves that the stored countdown was discarded along with the time.
        SavedState::SetInt("LastSavedCountdown", 0);  // would be ready
        Engine::LogCapture log;
        OpenGarage();
        EXPECT_FALSE(Timer().IsRewardReady());
        EXPECT_EQ(Timer().Remaining(), 86400 - 1);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "LastSavedTime"));
        EXPECT_FALSE(SavedState::HasKey("Coins"));
    }
    ASSERT_TRUE(Engine::SceneManager::LoadImmediately("Boot"));
    EXPECT_EQ(SavedState::GetString("LastSavedTime", ""), Engine::WallClock::Format(now)) << "saved readable again";
}

TEST(WallClockText, RoundTripsAndRefusesOtherForms) {
    const double t = 1'900'000'000.0;
    // The seconds are turned into text without a time zone shift, so the result does not depend on
    // the machine's zone.
    EXPECT_EQ(Engine::WallClock::Format(t), "03/17/2030 17:46:40");
    EXPECT_EQ(Engine::WallClock::Parse(Engine::WallClock::Format(t)), t);
    // Fields need two digits, month and hour must be in range, nothing may follow the seconds, and
    // the day must exist: 29 February is refused for 2031 but accepted for the leap year 2032
    // below.
    for (const char* bad : {"", "3/17/2030 17:46:40", "13/01/2030 00:00:00", "03/17/2030 24:00:00", "03/17/2030 17:46:40 PM",
                            "02/29/2031 00:00:00"})
        EXPECT_FALSE(Engine::WallClock::Parse(bad).has_value()) << bad;
    EXPECT_TRUE(Engine::WallClock::Parse("02/29/2032 00:00:00").has_value());
}

// Against a real file: the dollars of the daily reward and the reset of its countdown are one
// write, so a run killed between the two can neither pay the reward again on the next launch
// nor lose it.
class DailyRewardOnDisk : public Rewards {
protected:
    void SetUp() override {
        Rewards::SetUp();
        std::string error;
        store = Store::Store::OpenInDir(dir.Path(), &error);
        ASSERT_NE(store, nullptr) << error;
        // Replaces the store set up by the base fixture, so from here on the garage saves to the
        // file.
        SavedState::Use(store.get());
    }
    void TearDown() override {
        // The handlers point to this fixture, so they go first. The store stays open while the
        // base fixture is torn down, and is detached from the saved state before it is closed.
        hubs.DisconnectAll();
        Rewards::TearDown();
        SavedState::Use(nullptr);
        store.reset();
    }
    // Reads the file through a database handle of its own, so it sees what has been written there
    // rather than what the game holds in memory. A missing key reads as "-", and the time is
    // reduced to "set" because its exact value does not matter here.
    std::string OnFile() {
        Store::Testing::RawDb raw(dir.File("saved-state.db"));
        auto value = [&](const char* key) {
            return raw.QueryText(std::string("SELECT coalesce((SELECT value FROM saved_state WHERE key = '") + key + "'), '-')");
        };
        return "Coins=" + value("Coins") + " LastSavedCountdown=" + value("LastSavedCountdown") +
               " LastSavedTime=" + (value("LastSavedTime") == "-" ? "-" : "set");
    }

public:
    // Looks at the file in the middle of the payment, while the announcement is being made; that
    // is the moment at which a half-written collection would show.
    void Heard(int) { seen.push_back(OnFile()); }

protected:
    Store::Testing::TempDir dir;
    HubConnections hubs;
    std::vector<std::string> seen;  // the file at each announcement of the payment
};

TEST_F(DailyRewardOnDisk, TheRewardAndTheResetOfItsCountdownReachTheFileTogether) {
    OpenGarage();
    Relaunch(86400.0);
    ASSERT_TRUE(Timer().IsRewardReady());
    const std::string before = OnFile();
    // The file still holds 86399, saved when the first garage was left. That the countdown has run
    // out is known so far only to the running timer.
    ASSERT_EQ(before, "Coins=- LastSavedCountdown=86399 LastSavedTime=set");
    hubs.Connect(&Menu::CurrencyEvents::AddOnDollarsAdded, &Menu::CurrencyEvents::RemoveOnDollarsAdded,
                 Handler<int>::Bind<&DailyRewardOnDisk::Heard>(this));
    hubs.Connect(&Menu::CurrencyEvents::AddOnDollarsChanged, &Menu::CurrencyEvents::RemoveOnDollarsChanged,
                 Handler<int>::Bind<&DailyRewardOnDisk::Heard>(this));
    Press("Menu/Daily Reward/Collect");
    const std::string after = "Coins=50 LastSavedCountdown=- LastSavedTime=-";
    // Without an announcement the loop below would check nothing and pass.
    ASSERT_FALSE(seen.empty()) << "the reward was not paid";
    for (const auto& line : seen) EXPECT_TRUE(line == before || line == after) << line << ": half a collection on file";
    EXPECT_EQ(OnFile(), after);

    // The reward is no longer ready after the first collection, so a direct call that bypasses the
    // hidden button must not pay either.
    Timer().CollectReward();
    EXPECT_EQ(SavedState::GetInt("Coins", 0), 50) << "a second collection of the same reward pays nothing";
}

}  // namespace
}  // namespace TorvikTest
