// The level manager's results in the saved state, its failure rules and its event line.

#include "platform/engine/Engine.h"
#include "platform/engine/EventLog.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/store/SavedState.h"
#include "platform/store/Store.h"
#include "platform/ui/TextLabel.h"
#include "platform/vehicle/LevelManager.h"
#include "TestKitKeys.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace Torvik::Vehicle {
namespace {

using namespace Torvik::Engine;
using Store::SavedState;

// Loads a level with known settings: a 60 s limit, 150 coins and 20 experience. The builder
// refills window, label and manager on each load, so a pointer kept from an earlier load must not
// be used. The store outlives the loads, which lets a test play several runs against one saved
// state.
class LevelManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = Store::Store::OpenInMemory();
        SavedState::Use(store.get());
        KitKeys::Use(Testing::TestKitKeys());
        // A frame then advances the clock by one fixed step, so a time divided by FixedStep gives
        // the number of frames to run.
        static_cast<SimulatedClock&>(engine.GetClock()).SetFrameStep(Time::FixedStep);
        SceneManager::Register("Level", [this](Scene& s) {
            window = &s.CreateObject("Failed Window");
            window->SetActive(false);
            // A child of the failed window, so it is inactive until the window opens.
            label = &s.CreateObject("Touches", window).AddComponent<UI::TextLabel>();
            manager = &s.CreateObject("Level").AddComponent<LevelManager>();
            manager->SetTimeLimit(60.0f);
            manager->SetReward(150);
            manager->SetExperience(20);
            manager->SetFailedWindow(window);
            manager->SetTouchLabel(label);
        });
    }
    void TearDown() override {
        SavedState::Use(nullptr);
        KitKeys::Use({});
        // The sinks in these tests capture a local vector by reference, so the sink must go before
        // a later event could write to it.
        EventLog::SetSink(nullptr);
    }
    /// Plays the level once, `seconds` long, with `touches` touches, then passes it.
    void PlayAndPass(float seconds, int touches) {
        SceneManager::LoadImmediately("Level");
        engine.RunFrames(1);
        for (int i = 0; i < touches; ++i) manager->AddTouch();
        // The cast drops a part step, which is why the callers compare times within 0.05 s. With
        // the fixture's limits, seconds must stay below 60 and touches below 3, or the level fails
        // before PassLevel.
        engine.RunFrames(static_cast<int>(seconds / Time::FixedStep));
        manager->PassLevel();
    }

    Engine::Engine engine;
    std::unique_ptr<Store::Store> store;
    SceneObject* window = nullptr;
    UI::TextLabel* label = nullptr;
    LevelManager* manager = nullptr;
};

TEST_F(LevelManagerTest, PassWritesTheLevelRecordAndTotals) {
    // The index counts from zero: the keys below end in 4, while the event line reports level 5.
    SavedState::SetInt("LevelID", 4);
    SavedState::SetInt("Completed0", 1);
    SavedState::SetInt("Coins", 1000);
    std::vector<std::string> lines;
    EventLog::SetSink([&](const std::string& l) { lines.push_back(l); });

    PlayAndPass(23.0f, 0);  // 23 s of a 60 s limit, untouched

    EXPECT_EQ(manager->Result(), LevelResult::Passed);
    EXPECT_EQ(store->GetInt("Completed4"), 1);
    // 37 of the 60 seconds are left, more than half, and there were no touches, so the run earns
    // three stars.
    EXPECT_EQ(store->GetInt("Star4"), 3);
    EXPECT_FLOAT_EQ(store->GetFloat("Minutes4"), 0.0f);
    EXPECT_NEAR(store->GetFloat("Seconds4"), 23.0f, 0.05f);
    EXPECT_EQ(store->GetInt("TotalPassed"), 1);
    // Counts completed levels, here the seeded level 0 and level 4, while TotalPassed counts
    // passes.
    EXPECT_EQ(store->GetInt("PassedLevels"), 2);
    EXPECT_EQ(store->GetInt("Coins"), 1150);
    EXPECT_EQ(store->GetInt("LevelXP"), 20);
    // Nothing of a failure, and the key of another level untouched.
    EXPECT_FALSE(store->HasKey("TotalFailed"));
    EXPECT_FALSE(store->HasKey("Completed3"));
    EXPECT_FALSE(window->ActiveSelf());
    ASSERT_EQ(lines.size(), 1u);
    // The pattern stops after "23." because the decimals depend on the step.
    EXPECT_NE(lines[0].find(R"("kind":"level","level":5,"result":"passed","time":23.)"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(R"("touches":0,"stars":3})"), std::string::npos) << lines[0];

    manager->PassLevel();  // once only
    manager->FailLevel();
    EXPECT_EQ(store->GetInt("TotalPassed"), 1);
    EXPECT_FALSE(store->HasKey("TotalFailed"));
}

TEST_F(LevelManagerTest, BestTimeAndBestStarsAreKept) {
    struct Run {
        float seconds;
        int touches;
        int stars, bestStars;
        float bestSeconds;
    } runs[] = {
        {40.0f, 1, 2, 2, 40.0f},  // a third of the time left, one touch: 2 stars
        {20.0f, 0, 3, 3, 20.0f},                   // faster and clean
        {55.0f, 2, 1, 3, 20.0f},                   // slower and worse: nothing improves
    };
    for (const auto& r : runs) {
        PlayAndPass(r.seconds, r.touches);
        // PlayAndPass reloads the scene, so this is a new manager with the stars of this run,
        // while the store still holds the best of the earlier ones.
        EXPECT_EQ(manager->Stars(), r.stars);
        EXPECT_EQ(store->GetInt("Star0"), r.bestStars);
        // The best time is stored in two parts and put together again here. The third run took 55
        // s, so the 20 s of the second must still stand.
        EXPECT_NEAR(store->GetFloat("Minutes0") * 60.0f + store->GetFloat("Seconds0"), r.bestSeconds, 0.05f);
    }
    EXPECT_EQ(store->GetInt("TotalPassed"), 3);
    // Three passes of one level count as one passed level.
    EXPECT_EQ(store->GetInt("PassedLevels"), 1);
}

// Three stars need no touches and at least half the time left, two need at most one touch and at
// least a quarter left, and the rest get one. With no limit the touches alone decide.
TEST_F(LevelManagerTest, StarRuleHoldsExactlyAtItsBoundaries) {
    struct Case {
        float limit, elapsed;
        int touches, stars;
    };
    SceneManager::LoadImmediately("Level");
    for (const Case& c : {Case{60.0f, 30.0f, 0, 3},    // exactly half the time left
                          Case{60.0f, 30.01f, 0, 2},   // just under half
                          Case{60.0f, 0.0f, 1, 2},     // one touch never earns three
                          Case{60.0f, 45.0f, 1, 2},    // exactly a quarter left
                          Case{60.0f, 45.01f, 1, 1},   // just under a quarter
                          Case{60.0f, 45.0f, 0, 2},
                          Case{60.0f, 0.0f, 2, 1},     // two touches: one star whatever the time
                          Case{0.0f, 500.0f, 0, 3},    // no limit: only the touches count
                          Case{0.0f, 500.0f, 1, 2},
                          Case{0.0f, 500.0f, 2, 1}}) {
        manager->SetTimeLimit(c.limit);
        // StarsFor takes the time and the touches as arguments, so the cases need no frames and
        // leave the level running.
        EXPECT_EQ(manager->StarsFor(c.elapsed, c.touches), c.stars)
            << c.elapsed << " s of " << c.limit << " with " << c.touches << " touches";
    }
}

TEST_F(LevelManagerTest, MinutesAndSecondsSplitTheTime) {
    SceneManager::LoadImmediately("Level");
    // Zero switches the limit off. Under the fixture's 60 s the level would fail before 83.5 s
    // were up.
    manager->SetTimeLimit(0.0f);
    engine.RunFrames(1);
    engine.RunFrames(static_cast<int>(83.5f / Time::FixedStep));
    manager->PassLevel();
    // 83.5 s is stored as 1 minute and 23.5 seconds.
    EXPECT_FLOAT_EQ(store->GetFloat("Minutes0"), 1.0f);
    EXPECT_NEAR(store->GetFloat("Seconds0"), 23.5f, 0.05f);
    EXPECT_EQ(store->GetInt("Star0"), 3);  // no limit: only touches count
}

TEST_F(LevelManagerTest, TimeOutFailsWithTheTouchLabelFilled) {
    SceneManager::LoadImmediately("Level");
    engine.RunFrames(1);
    manager->AddTouch();
    engine.RunFrames(static_cast<int>(59.0f / Time::FixedStep));
    // About 59 s have gone, just short of the limit. The next 2 s cross it with no call from the
    // test, so the manager's own update must end the level.
    EXPECT_EQ(manager->Result(), LevelResult::Running);
    engine.RunFrames(static_cast<int>(2.0f / Time::FixedStep));
    EXPECT_EQ(manager->Result(), LevelResult::Failed);
    EXPECT_TRUE(window->ActiveSelf());
    EXPECT_EQ(label->Text, "1");
    EXPECT_EQ(store->GetInt("TotalFailed"), 1);
    EXPECT_FALSE(store->HasKey("Completed0"));
    EXPECT_FALSE(store->HasKey("Minutes0"));
    // Some 61 s were run, but the elapsed time stops where the level failed.
    EXPECT_NEAR(manager->ElapsedTime(), 60.0f, 0.05f);
}

TEST_F(LevelManagerTest, PassArrivingOnceTheClockRanOutIsAFailure) {
    SceneManager::LoadImmediately("Level");
    engine.RunFrames(1);
    engine.RunFrames(static_cast<int>(30.0f / Time::FixedStep));
    manager->SetTimeLimit(29.0f);  // out, and no update has looked yet
    // The clock reads about 30 s against a limit of 29 and no frame has run since, so PassLevel
    // must check the time itself before it gives a pass.
    manager->PassLevel();
    EXPECT_EQ(manager->Result(), LevelResult::Failed);
    EXPECT_TRUE(window->ActiveSelf());
    EXPECT_EQ(store->GetInt("TotalFailed"), 1);
    EXPECT_FALSE(store->HasKey("Completed0"));
    EXPECT_FALSE(store->HasKey("TotalPassed"));
}

TEST_F(LevelManagerTest, ThirdTouchFails) {
    SceneManager::LoadImmediately("Level");
    engine.RunFrames(1);
    manager->AddTouch();
    manager->AddTouch();
    EXPECT_EQ(manager->Result(), LevelResult::Running);
    EXPECT_FALSE(window->ActiveSelf());
    // No frame follows, so AddTouch itself must fail the level, fill the label and open the
    // window.
    manager->AddTouch();
    EXPECT_EQ(manager->Result(), LevelResult::Failed);
    EXPECT_EQ(label->Text, "3");
    EXPECT_TRUE(window->ActiveSelf());
    EXPECT_EQ(store->GetInt("TotalFailed"), 1);
    manager->AddTouch();
    manager->PassLevel();  // too late
    // The fourth touch came after the result and is not added.
    EXPECT_EQ(manager->Touches(), 3);
    EXPECT_FALSE(store->HasKey("Completed0"));
}

// Saved counters can hold anything a tool or an old build left; at the ends of int they stay put.
TEST_F(LevelManagerTest, CountersAtTheEndsOfIntSaturate) {
    SavedState::SetInt("LevelID", INT_MAX);
    SavedState::SetInt("TotalPassed", INT_MAX);
    // The reward of 150 would go 50 past INT_MAX, so the sum has to stop there.
    SavedState::SetInt("Coins", INT_MAX - 100);
    SavedState::SetInt("LevelXP", INT_MAX);
    std::vector<std::string> lines;
    EventLog::SetSink([&](const std::string& l) { lines.push_back(l); });
    PlayAndPass(23.0f, 0);
    EXPECT_EQ(store->GetInt("TotalPassed"), INT_MAX);
    EXPECT_EQ(store->GetInt("Coins"), INT_MAX);
    EXPECT_EQ(store->GetInt("LevelXP"), INT_MAX);
    EXPECT_EQ(store->GetInt("Completed" + std::to_string(INT_MAX)), 1);
    EXPECT_EQ(store->GetInt("PassedLevels"), 1);
    ASSERT_EQ(lines.size(), 1u);
    // The event line normally shows the index plus one. At INT_MAX that would overflow, so the
    // number stays as it is.
    EXPECT_NE(lines[0].find("\"level\":" + std::to_string(INT_MAX) + ","), std::string::npos) << lines[0];

    SavedState::SetInt("TotalFailed", INT_MAX);
    SavedState::SetInt("Coins", INT_MIN + 10);
    SceneManager::LoadImmediately("Level");
    engine.RunFrames(1);
    manager->FailLevel();
    EXPECT_EQ(store->GetInt("TotalFailed"), INT_MAX);
    SceneManager::LoadImmediately("Level");
    engine.RunFrames(1);
    // Set after the load, because the builder gives each new manager a reward of 150. INT_MIN + 10
    // less 100 would pass the lower end by 90.
    manager->SetReward(-100);  // a level whose reward takes coins away stops at the other end
    manager->PassLevel();
    EXPECT_EQ(store->GetInt("Coins"), INT_MIN);
}

TEST_F(LevelManagerTest, WithoutInstalledKeysTheResultStandsAndNothingIsStored) {
    // Takes away the keys that SetUp installed, before the level is loaded and played.
    KitKeys::Use({});
    PlayAndPass(23.0f, 0);
    EXPECT_EQ(manager->Result(), LevelResult::Passed);
    EXPECT_EQ(manager->Stars(), 3);
    // An empty prefix would have written the bare index as a key.
    for (const char* key : {"0", "", "Completed0", "TotalPassed", "Coins"}) EXPECT_FALSE(store->HasKey(key)) << key;
}

}  // namespace
}  // namespace Torvik::Vehicle
