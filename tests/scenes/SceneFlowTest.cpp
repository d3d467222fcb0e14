// The scene flow on the simulated clock: the boot hand-over, the requests between
// garage and city, the animated transition and the garage-visit counter.
#include "SceneFlowFixture.h"

#include "core/SceneEvents.h"
#include "platform/ui/Image.h"
#include "platform/ui/UITree.h"
#include "scenes/LoadSceneButton.h"

#include <limits>

using namespace Torvik;
using namespace Torvik::Scenes;
using Store::SavedState;
using TorvikTest::RecordedEvent;

namespace {

// The time is a filler 0, because comparing RecordedEvents ignores T.
const RecordedEvent Changed(const char* value) { return {"SceneChanged", "SceneName", value, 0}; }

class SceneFlowTest : public TorvikTest::SceneFlow {};

TEST_F(SceneFlowTest, BootHandsOverToGarageAtTwoSecondsThroughTheTransition) {
    Boot();
    std::vector<std::string> clips;
    double counterRaisedAt = -1, closingStartedAt = -1;
    // The five-second limit ends the loop if the hand-over never happens, so the test fails on the
    // scene name below instead of running forever.
    while (Engine::SceneManager::ActiveName() == "Boot" && Engine::Time::RealTime() < 5.0) {
        engine.RunFrame();
        auto* anim = TransitionAnimator();
        if (anim && anim->CurrentClip() == "Closing" && closingStartedAt < 0) closingStartedAt = Engine::Time::RealTime();
        // Both times are taken only once, on the first frame that shows the change; -1 means it
        // has not been seen yet. The counter can be compared with 1 because every test starts on a
        // fresh store.
        if (counterRaisedAt < 0 && SavedState::GetInt("IsFirstLaunch") == 1) counterRaisedAt = Engine::Time::RealTime();
    }
    ASSERT_EQ(Engine::SceneManager::ActiveName(), "Garage");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], Changed("Garage"));
    // The hand-over can only happen on a frame, so it may be off by one frame length (1/60 s) plus
    // rounding.
    EXPECT_NEAR(events[0].T, 2.0, 1.0 / 60 + 1e-6);
    EXPECT_EQ(SavedState::GetInt("IsFirstLaunch"), 1);
    EXPECT_NEAR(counterRaisedAt, 2.0, 1.0 / 60 + 1e-6) << "raised before the garage activates";
    EXPECT_NEAR(closingStartedAt, 2.0, 1.0 / 60 + 1e-6);
    ASSERT_EQ(activations.size(), 2u);
    // Entry 0 is the boot scene and entry 1 the garage. The closing clip lasts half a second, so a
    // start at 2.0 puts the activation at about 2.5; the next check allows two frames, one for
    // each step.
    EXPECT_GE(activations[1].second - closingStartedAt, 0.5 - 1e-6) << "only after the closing clip ended";
    EXPECT_NEAR(activations[1].second, 2.5, 2.0 / 60 + 1e-6);
    engine.RunFrame();
    EXPECT_EQ(TransitionAnimator()->CurrentClip(), "Opening");
}

TEST_F(SceneFlowTest, LoadOnlineSendsOnlineThenCityAndStoresCity) {
    Boot();
    ASSERT_TRUE(RunUntilScene("Garage"));
    events.clear();
    Loader()->LoadOnline();
    // A single call from idle reports two modes in this order, but only the second one stays in
    // the saved state.
    EXPECT_EQ(events, (std::vector<RecordedEvent>{Changed("Online"), Changed("City")}));
    EXPECT_EQ(SavedState::GetString("CurrentScene"), "City");
    ASSERT_TRUE(RunUntilScene("City"));
}

TEST_F(SceneFlowTest, RequestsFromHubsRecordTheModeAndCountGarageVisits) {
    Boot();
    ASSERT_TRUE(RunUntilScene("Garage"));
    engine.RunFrame();  // the loader subscribes when it starts
    SceneEvents::SendLoadLevels();
    EXPECT_EQ(SavedState::GetString("CurrentScene"), "Levels");
    // The levels mode is played in the city scene, so the stored mode and the active scene name
    // differ here.
    ASSERT_TRUE(RunUntilScene("City"));
    engine.RunFrame();
    SceneEvents::SendLoadGarage();
    EXPECT_EQ(SavedState::GetInt("IsFirstLaunch"), 2) << "raised at the request, before the garage activates";
    EXPECT_EQ(Engine::SceneManager::ActiveName(), "City");
    ASSERT_TRUE(RunUntilScene("Garage"));
    EXPECT_EQ(events.back(), Changed("Garage"));
}

TEST_F(SceneFlowTest, QuickLoadsPlayNoOpeningAndCountNothing) {
    Boot();
    ASSERT_TRUE(RunUntilScene("Garage"));
    engine.RunFrames(40);  // let the opening play out
    int visits = SavedState::GetInt("IsFirstLaunch");
    events.clear();
    SceneTransition::SwitchSceneQuickly(SceneEnum::City);
    // Six frames are far fewer than the half-second closing clip needs, so this passes only if the
    // switch skips the closing animation.
    ASSERT_TRUE(RunUntilScene("City", 0.1));
    engine.RunFrame();
    EXPECT_NE(TransitionAnimator()->CurrentClip(), "Opening");

    // The button takes the same quick route by scene name, so it must also leave the visit counter
    // and the events untouched.
    auto& button = Engine::SceneManager::Active()->CreateObject("B").AddComponent<LoadSceneButton>();
    button._sceneName = "Garage";
    button.Load();
    ASSERT_TRUE(RunUntilScene("Garage", 0.1));
    engine.RunFrame();
    EXPECT_NE(TransitionAnimator()->CurrentClip(), "Opening");
    EXPECT_EQ(SavedState::GetInt("IsFirstLaunch"), visits);
    EXPECT_TRUE(events.empty());
}

TEST_F(SceneFlowTest, SecondSwitchDuringClosingReplacesThePendingLoad) {
    Boot();
    ASSERT_TRUE(RunUntilScene("Garage"));
    engine.RunFrames(40);
    SceneTransition::SwitchScene(SceneEnum::City);
    // Both handles are kept so that each load can still be asked for its state after the switch
    // has been replaced.
    auto first = SceneTransition::s_instance->PendingLoad();
    // Ten frames are about 0.17 s, well inside the half-second closing clip, so the first load is
    // still waiting when the second request arrives.
    engine.RunFrames(10);
    SceneTransition::SwitchScene(SceneEnum::Garage);
    auto second = SceneTransition::s_instance->PendingLoad();
    EXPECT_NE(first, second);
    EXPECT_EQ(TransitionAnimator()->CurrentClip(), "Closing") << "the trigger fires again";
    // Waits on the handle and not on the scene name: the garage is already active here, so its
    // name would match before anything had loaded.
    ASSERT_TRUE(engine.RunUntil([&] { return second->IsDone(); }, 60));
    EXPECT_FALSE(first->IsDone()) << "only the stored load is released";
    EXPECT_EQ(Engine::SceneManager::ActiveName(), "Garage");
}

TEST_F(SceneFlowTest, LoaderWritesFirstOnlineBackWhenDestroyed) {
    SavedState::SetInt("FirstOnline", 1);
    Boot();
    ASSERT_TRUE(RunUntilScene("Garage"));
    engine.RunFrame();  // the garage's loader starts and reads 1
    // Changes the stored value after the loader has read it. If the loader did not write on
    // destroy, this 0 would still be there at the end.
    SavedState::SetInt("FirstOnline", 0);
    SceneTransition::SwitchSceneQuickly(SceneEnum::City);
    ASSERT_TRUE(RunUntilScene("City", 0.1));
    // The default of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(SavedState::GetInt("FirstOnline", -1), 1) << "the value read at start, written back unchanged";
}

TEST_F(SceneFlowTest, UnknownModeTextAndSwitchWithoutTransitionDoNotStrand) {
    // A scene without a transition: the request loads at once instead of waiting forever.
    Engine::SceneManager::Register("Bare", [](Engine::Scene& s) { s.CreateObject("Nothing"); });
    ASSERT_TRUE(Engine::SceneManager::LoadImmediately("Bare"));
    // The capture has to exist before the request, as the error is logged during the call.
    Engine::LogCapture log;
    SceneTransition::SwitchScene(SceneEnum::Garage);
    ASSERT_TRUE(RunUntilScene("Garage", 0.1));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "No scene transition"));
}

}  // namespace

namespace {

TEST_F(SceneFlowTest, RoundTripsLeaveNoHandlerBehind) {
    Boot();
    ASSERT_TRUE(RunUntilScene("Garage"));
    // The extra frame after each arrival lets the new scene's loader start and subscribe; without
    // it the next request would have no listener. A failed ASSERT in here leaves only the lambda,
    // not the test.
    auto roundTrip = [&] {
        Torvik::SceneEvents::SendLoadCity();
        ASSERT_TRUE(RunUntilScene("City"));
        engine.RunFrame();
        Torvik::SceneEvents::SendLoadGarage();
        ASSERT_TRUE(RunUntilScene("Garage"));
        engine.RunFrame();
    };
    engine.RunFrame();
    // The second garage arrival brings the rating prompt (and its button's handler): count from the third.
    roundTrip();
    roundTrip();
    const size_t afterFirst = Torvik::TotalHubHandlers();
    // Rules out a count of zero, with which the comparison after the loop would prove nothing.
    EXPECT_GT(afterFirst, 0u);
    for (int i = 0; i < 98; ++i) roundTrip();
    EXPECT_EQ(Torvik::TotalHubHandlers(), afterFirst);
    // One visit from the boot, two from the warm-up trips and 98 from the loop make 101.
    EXPECT_EQ(Torvik::Store::SavedState::GetInt("IsFirstLaunch"), 101);
}

}  // namespace

namespace {

TEST_F(SceneFlowTest, BootBarStartsEmptyNeverGoesBackAndIsFullFromTwoSeconds) {
    Boot();
    auto* bar = Engine::SceneManager::Active()->FindPath("Canvas/Bar/Fill")->GetComponent<Torvik::UI::Image>();
    ASSERT_NE(bar, nullptr);
    engine.RunFrame();
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.0f) << "the first frame shows an empty bar";
    float last = 0.0f;
    while (Engine::SceneManager::ActiveName() == "Boot") {
        engine.RunFrame();
        // The frame just run may have replaced the boot scene, and the bar belongs to that scene,
        // so the loop must leave before reading it again.
        if (Engine::SceneManager::ActiveName() != "Boot") break;
        EXPECT_GE(bar->FillAmount(), last);
        last = bar->FillAmount();
        // The small slack absorbs rounding in the summed frame times, so the frame that lands on
        // two seconds counts as having reached them.
        if (Engine::Time::RealTime() >= 2.0 - 1e-9) EXPECT_EQ(bar->FillAmount(), 1.0f) << "at " << Engine::Time::RealTime();
        else EXPECT_LT(bar->FillAmount(), 1.0f) << "at " << Engine::Time::RealTime();
    }
}

}  // namespace

namespace {

// A click on the fading scene must not become a second request: the rating prompt
// counts on the garage-visit counter being exact.
class PendingSwitchTest : public SceneFlowTest {
protected:
    // Leaves the game idle in the city with one garage visit counted, three activations recorded
    // (boot, garage, city) and no events. The 40 frames matter: the tests start from a fade that
    // lets clicks through.
    void InCity() {
        Boot();
        ASSERT_TRUE(RunUntilScene("Garage"));
        engine.RunFrame();
        SceneEvents::SendLoadLevels();
        ASSERT_TRUE(RunUntilScene("City"));
        engine.RunFrames(40);  // the opening has played out
        events.clear();
    }
    // Returns the object a click at the centre of the given element would hit, which is the
    // element itself unless something covers it. The result is null if the path does not exist or
    // the object is not among the collected UI elements.
    Engine::SceneObject* Under(const char* path) {
        auto* target = Engine::SceneManager::Active()->FindPath(path);
        if (!target) return nullptr;
        for (const auto& e : UI::CollectElements(*Engine::SceneManager::Active()))
            if (e.Object == target) return UI::ObjectUnderPointer(e.Pixels.Centre());
        return nullptr;
    }
};

TEST_F(PendingSwitchTest, TheFadeStopsThePointerFromTheRequestUntilTheSceneIsReplaced) {
    InCity();
    const char* pause = "Driving HUD/Pause Button";
    ASSERT_EQ(Under(pause), Engine::SceneManager::Active()->FindPath(pause)) << "idle, the fade lets clicks through";
    Loader()->LoadGarage();
    auto* fade = Engine::SceneManager::Active()->FindPath("Transition/Fade");
    EXPECT_EQ(Under(pause), fade) << "in the very frame of the request";
    engine.RunFrames(20);
    EXPECT_EQ(Under(pause), fade) << "all through the closing fade";
    ASSERT_TRUE(RunUntilScene("Garage"));
    engine.RunFrame();
    const char* level = "Menu/Play Button";
    EXPECT_NE(Under(level), Engine::SceneManager::Active()->FindPath("Transition/Fade"))
        << "the new scene takes clicks again";
}

TEST_F(PendingSwitchTest, ARepeatedRequestIsIgnoredWholeAndAnotherOneStillReplacesIt) {
    InCity();
    const int visits = SavedState::GetInt("IsFirstLaunch");
    Loader()->LoadGarage();
    auto pending = SceneTransition::s_instance->PendingLoad();
    engine.RunFrames(10);
    // Repeats the request by both routes, directly on the loader and through the hub, since either
    // could start a second load or count another visit.
    Loader()->LoadGarage();
    SceneEvents::SendLoadGarage();
    EXPECT_EQ(SceneTransition::s_instance->PendingLoad(), pending) << "no second load";
    EXPECT_EQ(events, (std::vector<RecordedEvent>{Changed("Garage")}));
    EXPECT_EQ(SavedState::GetInt("IsFirstLaunch"), visits + 1);
    ASSERT_TRUE(RunUntilScene("Garage"));
    EXPECT_EQ(SavedState::GetInt("IsFirstLaunch"), visits + 1);
    ASSERT_EQ(activations.size(), 4u) << "boot, garage, city, garage: one activation per switch";

    // In the garage: levels, then free drive (the same scene, another mode), then the garage.
    engine.RunFrames(40);
    events.clear();
    Loader()->LoadLevels();
    Loader()->LoadLevels();
    Loader()->LoadTraffic();
    EXPECT_EQ(SavedState::GetString("CurrentScene"), "City") << "the later request replaced the first";
    // From idle this call would report Online and then City. City is already the pending mode, so
    // it is dropped as a repeat and reports neither.
    Loader()->LoadOnline();
    Loader()->LoadGarage();
    EXPECT_EQ(events, (std::vector<RecordedEvent>{Changed("Levels"), Changed("City"), Changed("Garage")}));
    ASSERT_TRUE(RunUntilScene("Garage")) << "the last request is the one let in";
    // The counter rises once for each accepted garage request: one from the city and one from this
    // last call, while the repeats add nothing.
    EXPECT_EQ(SavedState::GetInt("IsFirstLaunch"), visits + 2);
}

TEST_F(SceneFlowTest, TheGarageVisitCounterStopsAtTheLargestInt) {
    constexpr int Max = std::numeric_limits<int>::max();
    // Booting adds one visit to the stored number: the largest int less one reaches the limit, the
    // limit itself stays put instead of overflowing, and -3 becomes -2, so negative values are not
    // reset.
    for (auto [stored, expected] : {std::pair{Max - 1, Max}, std::pair{Max, Max}, std::pair{-3, -2}}) {
        SavedState::SetInt("IsFirstLaunch", stored);
        Boot();
        ASSERT_TRUE(RunUntilScene("Garage"));
        EXPECT_EQ(SavedState::GetInt("IsFirstLaunch"), expected) << stored;
    }
}

TEST_F(SceneFlowTest, TheBootHandsOverAfterTwoSecondsOfGameTimeWhateverTheTimeScale) {
    for (float scale : {0.5f, 2.0f}) {
        Boot();
        Engine::Time::SetTimeScale(scale);
        // The clock and the store carry over from the previous pass, so time and visits are
        // measured from here and not from zero.
        const double start = Engine::Time::RealTime();
        const int before = SavedState::GetInt("IsFirstLaunch");
        events.clear();
        while (events.empty() && Engine::Time::RealTime() - start < 10.0) engine.RunFrame();
        ASSERT_EQ(events.size(), 1u) << scale;
        EXPECT_EQ(events[0], Changed("Garage"));
        // The wait runs on scaled time but is measured in real time: at scale 0.5 it takes 2.0 /
        // 0.5 = 4 s, at scale 2 only 1 s.
        EXPECT_NEAR(events[0].T - start, 2.0 / scale, 1.0 / 60 + 1e-6) << scale;
        EXPECT_EQ(SavedState::GetInt("IsFirstLaunch"), before + 1);
        ASSERT_TRUE(RunUntilScene("Garage"));
        Engine::Time::SetTimeScale(1.0f);
    }
}

}  // namespace
