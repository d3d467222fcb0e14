// A level's own pieces: the checkpoint chain, the marker's look, the hint arrow, the
// finish area and the elapsed-time label.
#include "GameFixture.h"

#include "game/levels/ArrowPointer.h"
#include "game/levels/CheckpointManager.h"
#include "game/levels/Finish.h"
#include "game/levels/FinishedLevelStatsPopUp.h"
#include "platform/ui/Image.h"
#include "game/levels/LvlsPoint.h"
#include "game/levels/Timer.h"
#include "core/AnalyticsEvents.h"
#include "platform/vehicle/LevelManager.h"
#include "platform/engine/Template.h"
#include "platform/ui/TextLabel.h"

#include <algorithm>

namespace TorvikTest {
namespace {

using Engine::LogCapture;
using Engine::LogLevel;

// Steps a level's parts by hand or by running frames and checks what they show. LevelPiecesTest
// builds a tiny scene for each part and calls the trigger methods directly, while CityFinishTest
// loads a real level and moves the car instead. There the parts form a chain: NextCheckpoint moves
// the route on, passing the last gate turns the bay on, and a car well inside the bay passes the
// level, after which the window is open, the engine cut and the result saved. A level that has
// already failed stays failed.
class LevelPiecesTest : public GameTest {
protected:
    /// Runs frames until `seconds` more of game time have passed, in steps of at most a quarter second.
    void RunGameSeconds(double seconds) {
        // The cast is unchecked: the fixture's engine has to run on a simulated clock.
        auto& clock = static_cast<Engine::SimulatedClock&>(engine.GetClock());
        const double end = Engine::Time::GameTime() + seconds;
        // The small slack keeps rounding from leaving a sliver of time that would cost one more
        // frame. The loop ends only because game time advances, so it must not be called with the
        // time scale at 0.
        while (Engine::Time::GameTime() + 1e-9 < end) {
            // For 83.456 seconds this makes 333 steps of 0.25 and a last one of about 0.206.
            clock.SetFrameStep(std::min(0.25, end - Engine::Time::GameTime()));
            engine.RunFrame();
        }
        // Back to sixtieth-second steps, which the tests that count frames rely on.
        clock.SetFrameStep(1.0 / 60.0);
    }
};

TEST_F(LevelPiecesTest, CheckpointChainShowsOneAtATimeAndNoneAfterTheLast) {
    std::vector<SceneObject*> points;
    Game::CheckpointManager* route = nullptr;
    Load([&](Scene& s) {
        for (int i = 0; i < 3; ++i) points.push_back(&s.CreateObject("Checkpoint " + std::to_string(i)));
        route = &s.CreateObject("Route").AddComponent<Game::CheckpointManager>();
        route->checkpoints.assign(points.begin(), points.end());
    });
    // One digit per checkpoint in route order, so "010" means that only the second is showing.
    auto pattern = [&] {
        std::string on;
        for (auto* p : points) on += p->ActiveSelf() ? "1" : "0";
        return on;
    };
    engine.RunFrame();
    EXPECT_EQ(pattern(), "100");
    EXPECT_EQ(route->currentCheckpoint, 0);
    for (const char* want : {"010", "001", "000"}) {
        route->NextCheckpoint();
        EXPECT_EQ(pattern(), want);
    }
    EXPECT_EQ(route->currentCheckpoint, 3);
    // The index keeps counting past the end, to 4 here, so it may be used to look into the list
    // only while it is below the list's size.
    route->NextCheckpoint();
    EXPECT_EQ(pattern(), "000");
    EXPECT_EQ(route->currentCheckpoint, 4);
}

TEST_F(LevelPiecesTest, MarkerLeavesItsEffectUnturnedWhereItStandsWhenTheCarTouchesIt) {
    const Engine::Template& sparkle = Engine::Template::FromJson("GameTests/Sparkle", {{"name", "Sparkle"}});
    Game::LvlsPoint *plain = nullptr, *fancy = nullptr;
    Physics::Collider *car = nullptr, *cone = nullptr;
    Load([&](Scene& s) {
        plain = &s.CreateObject("Plain Marker").AddComponent<Game::LvlsPoint>();
        SceneObject& marker = s.CreateObject("Marker");
        marker.GetTransform().SetPosition({4.0f, 1.0f, -2.0f});
        marker.GetTransform().SetEulerAngles({0.0f, 30.0f, 0.0f});
        fancy = &marker.AddComponent<Game::LvlsPoint>();
        fancy->collectEffect = &sparkle;
        SceneObject& c = s.CreateObject("Car");
        c.SetTag("Player");
        car = &c.AddComponent<Physics::BoxCollider>();
        cone = &s.CreateObject("Cone").AddComponent<Physics::BoxCollider>();
    });
    engine.RunFrame();
    Scene& scene = *Engine::SceneManager::Active();
    const int before = scene.ObjectCount();
    LogCapture log;
    // These two touches must add nothing: the first marker has no effect to leave, and the cone
    // lacks the Player tag.
    plain->OnTriggerEntered(*car);  // neither sound nor effect set
    fancy->OnTriggerEntered(*cone);
    EXPECT_EQ(scene.ObjectCount(), before);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);

    fancy->OnTriggerEntered(*car);
    SceneObject* effect = scene.Find("Sparkle");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetTransform().Position(), Vec3(4.0f, 1.0f, -2.0f));
    // A quaternion and its negative are the same rotation, hence the absolute value. A result of 1
    // means no turn at all, while the marker's 30 degrees would give cos 15, about 0.966.
    EXPECT_NEAR(std::abs(glm::dot(effect->GetTransform().Rotation(), Quat(1.0f, 0.0f, 0.0f, 0.0f))), 1.0f, 1e-5f);
    EXPECT_TRUE(fancy->Object().ActiveSelf()) << "hiding the marker is the route's business";
}

TEST_F(LevelPiecesTest, MarkerSpinsAtItsRateAboutTheWorldUpAxis) {
    SceneObject* marker = nullptr;
    Load([&](Scene& s) {
        marker = &s.CreateObject("Marker");
        marker->GetTransform().SetEulerAngles({20.0f, 0.0f, 0.0f});  // tilted: its own up is not the world's
        auto& point = marker->AddComponent<Game::LvlsPoint>();
        point.rotate = true;
        point.rotationSpeed = 90.0f;
    });
    const Vec3 up = marker->GetTransform().Up();
    engine.RunFrames(60);  // one second
    EXPECT_NEAR(HeadingOf(marker->GetTransform().Forward()), 90.0f, 1e-2f);
    // Turning about the world's up axis swings the marker's own up round but leaves its height at
    // cos 20, about 0.94.
    EXPECT_NEAR(marker->GetTransform().Up().y, up.y, 1e-4f) << "the tilt is kept";
}

TEST_F(LevelPiecesTest, ArrowBobsAboutItsStartAndTurnsHalfADegreeAFrame) {
    Game::ArrowPointer* arrow = nullptr;
    Load([&](Scene& s) {
        SceneObject& o = s.CreateObject("Arrow");
        o.GetTransform().SetPosition({1.0f, 3.0f, 2.0f});
        arrow = &o.AddComponent<Game::ArrowPointer>();
    });
    engine.RunFrames(46);
    // After 46 sixtieths t is 0.767 and sin(1.533) is nearly 1, so the arrow is checked close to
    // the top of its bob, at about 3.25.
    const float t = 46.0f / 60.0f;
    EXPECT_NEAR(arrow->t, t, 1e-4f);
    Vec3 at = arrow->GetTransform().Position();
    EXPECT_NEAR(at.y, 3.0f + 0.25f * std::sin(t * 2.0f), 1e-4f);
    EXPECT_EQ(Vec3(at.x, 0.0f, at.z), Vec3(1.0f, 0.0f, 2.0f));
    EXPECT_NEAR(HeadingOf(arrow->GetTransform().Forward()), 46 * 0.5f, 1e-2f);
}

TEST_F(LevelPiecesTest, FinishAreaTakesOnlyTheCarsRootOnceItsMiddleIsInAndCutsItsDrive) {
    SceneObject* window = nullptr;
    Game::Finish* finish = nullptr;
    Vehicle::VehicleController* car = nullptr;
    Physics::Collider *body = nullptr, *wheel = nullptr, *cone = nullptr;
    Load([&](Scene& s) {
        window = &s.CreateObject("Finished Window");
        window->SetActive(false);
        SceneObject& area = s.CreateObject("Finish");
        auto& trigger = area.AddComponent<Physics::BoxCollider>();
        trigger.SetTrigger(true);
        // Centred on the origin, the trigger ends at z = 1; the car's middle starts at 2.5,
        // outside it.
        trigger.SetSize({2.0f, 3.0f, 2.0f});
        finish = &area.AddComponent<Game::Finish>();
        finish->_finishWindow = window;
        SceneObject& c = MakeCar(s, {0.0f, 0.0f, 2.5f});  // its body reaches over the trigger
        car = c.GetComponent<Vehicle::VehicleController>();
        body = c.GetComponent<Physics::Collider>();
        SceneObject& w = s.CreateObject("Wheel", &c);
        // The wheel is tagged like the car, so the tag alone is not enough to finish; the touch
        // must come from the root.
        w.SetTag("Player");
        wheel = &w.AddComponent<Physics::BoxCollider>();
        cone = &s.CreateObject("Cone").AddComponent<Physics::BoxCollider>();
    });
    engine.RunFrame();
    const float power = car->EnginePower();
    ASSERT_GT(power, 0.0f);
    for (auto* other : {cone, wheel, body}) {
        finish->OnTriggerEntered(*other);
        engine.RunFrames(3);
        EXPECT_FALSE(window->ActiveSelf()) << other->Object().Name();
        EXPECT_EQ(car->EnginePower(), power) << other->Object().Name();
    }
    // No entry is reported by hand again: the one made for the body above still stands, and the
    // finish takes the car once its middle, now at z = 0.9, is within the trigger's limit of 1.
    car->GetTransform().SetPosition({0.5f, 0.0f, 0.9f});  // rolled on until its middle is in
    engine.RunFrames(3);
    EXPECT_TRUE(window->ActiveSelf());
    EXPECT_EQ(car->EnginePower(), 0.0f);

    window->SetActive(false);
    // The car has not moved, so leaving and entering again is enough to bring the window back.
    finish->OnTriggerExited(*body);
    finish->OnTriggerEntered(*body);
    engine.RunFrames(3);
    EXPECT_TRUE(window->ActiveSelf()) << "every entry shows the window again";
}

TEST_F(LevelPiecesTest, TimerShowsMinutesSecondsAndHundredthsOfGameTime) {
    struct Case {
        double seconds;
        const char* label;
        int minutes, secs, fraction;
    };
    // Hundredths are cut off, not rounded: 83.456 is 1 minute, 23 seconds and 45. Minutes have no
    // hour above them, so 6000 seconds read as 100.
    for (const Case& c : {Case{83.456, "01 : 23 : 45", 1, 23, 45}, Case{125.5, "02 : 05 : 50", 2, 5, 50},
                          Case{6000.0, "100 : 00 : 00", 100, 0, 0}}) {
        SCOPED_TRACE(c.seconds);
        Game::Timer* timer = nullptr;
        UI::TextLabel* label = nullptr;
        Load([&](Scene& s) {
            label = &s.CreateObject("Time").AddComponent<UI::TextLabel>();
            timer = &s.CreateObject("Timer").AddComponent<Game::Timer>();
            timer->timerLabel = label;
        });
        engine.RunFrame();  // starts the count
        RunGameSeconds(c.seconds);
        EXPECT_EQ(label->Text, c.label);
        EXPECT_EQ(timer->minutes, c.minutes);
        EXPECT_EQ(timer->seconds, c.secs);
        EXPECT_EQ(timer->fraction, c.fraction);
    }
}

TEST_F(LevelPiecesTest, TimerStandsStillWhileTheGameIsPaused) {
    UI::TextLabel* label = nullptr;
    Load([&](Scene& s) {
        label = &s.CreateObject("Time").AddComponent<UI::TextLabel>();
        s.CreateObject("Timer").AddComponent<Game::Timer>().timerLabel = label;
    });
    engine.RunFrame();
    RunGameSeconds(2.0);
    const std::string shown = label->Text;
    EXPECT_EQ(shown, "00 : 02 : 00");
    Engine::Time::SetTimeScale(0.0f);
    // With time running, these 120 frames would add two seconds and the label would read 00 : 04 :
    // 00.
    engine.RunFrames(120);
    EXPECT_EQ(label->Text, shown);
    // The scale belongs to the engine as a whole, not to this scene, so it is put back before the
    // test ends.
    Engine::Time::SetTimeScale(1.0f);
}

// Level 1 of the real City: the finish only takes a car that has passed every gate and is
// inside the bay, and only while the level is running.
class CityFinishTest : public CityTest {
protected:
    void SetUp() override {
        CityTest::SetUp();
        // The index is zero-based: 0 loads what the scene calls Level 1, and that level's saved
        // key ends in 0.
        LoadCity(0);
        route = Find("Levels/Level 1/Route").GetComponent<Game::CheckpointManager>();
        bay = &Find("Levels/Level 1/Finish Area");
        manager = Find("Levels/Level 1/Level Manager").GetComponent<Vehicle::LevelManager>();
        window = &Find("Driving HUD/Finished Window");
        car = Engine::SceneManager::Active()->FindFirst<Vehicle::VehicleController>();
        ASSERT_TRUE(route && manager && car);
        Analytics::AnalyticsEvents::AddOnParametrisedEventTriggered(Analytics::AnalyticsEvents::ParametrisedHandler::Bind<&CityFinishTest::Heard>(this));
    }
    void TearDown() override {
        // The handler is bound to this fixture, so it has to come off with the same binding before
        // the fixture is destroyed, or a later event would call into a dead object.
        Analytics::AnalyticsEvents::RemoveOnParametrisedEventTriggered(Analytics::AnalyticsEvents::ParametrisedHandler::Bind<&CityFinishTest::Heard>(this));
        CityTest::TearDown();
    }
    void Heard(const std::string& event, const std::string&, const std::string&) { heard.push_back(event); }
    /// Puts the car, at rest and lined up with the bay, `along` metres from the bay's middle
    /// along the bay and `across` to its side, then lets it settle.
    void PlaceCar(float across, float along) {
        const auto& t = bay->GetTransform();
        // The two offsets are in the bay's own axes and become world coordinates here; the height
        // is then replaced by 0.6.
        Vec3 at = t.TransformPoint({across, 0.0f, along});
        car->GetTransform().SetPosition({at.x, 0.6f, at.z});
        car->GetTransform().SetEulerAngles({0.0f, t.EulerAngles().y, 0.0f});
        // Without this the speed left from the last placement would carry the car off the spot
        // during the 30 settling frames.
        car->GetComponent<Physics::Rigidbody>()->SetVelocity(Vec3(0.0f));
        engine.RunFrames(30);
    }
    Game::CheckpointManager* route = nullptr;
    SceneObject* bay = nullptr;
    SceneObject* window = nullptr;
    Vehicle::LevelManager* manager = nullptr;
    Vehicle::VehicleController* car = nullptr;
    std::vector<std::string> heard;
};

TEST_F(CityFinishTest, BayIsLiveOnlyAfterTheLastGateAndTakesACarInsideIt) {
    ASSERT_EQ(route->checkpoints.size(), 3u);
    EXPECT_FALSE(bay->ActiveInHierarchy()) << "no bay before the gates";
    PlaceCar(0.0f, 0.0f);
    EXPECT_EQ(manager->Result(), Vehicle::LevelResult::Running) << "the gates were skipped";
    // Moved well clear first, so that the bay does not come alive around the car at the last gate.
    PlaceCar(0.0f, -30.0f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(bay->ActiveInHierarchy()) << "gate " << i + 1 << " still to pass";
        route->NextCheckpoint();
    }
    EXPECT_TRUE(bay->ActiveInHierarchy());

    // The car's body over the bay's corner and ends, its middle not in the inner part.
    for (auto [across, along] : {std::pair{1.3f, 0.0f}, std::pair{0.0f, 1.4f}, std::pair{1.2f, -1.3f}}) {
        // An offset of 1.3 across or 1.4 along is too far on its own, whereas the 0.2 and 0.3 used
        // after the loop are near enough.
        PlaceCar(across, along);
        EXPECT_EQ(manager->Result(), Vehicle::LevelResult::Running) << across << ", " << along;
        EXPECT_FALSE(window->ActiveSelf());
    }
    PlaceCar(0.2f, 0.3f);
    EXPECT_EQ(manager->Result(), Vehicle::LevelResult::Passed);
    EXPECT_TRUE(window->ActiveSelf());
    EXPECT_EQ(car->EnginePower(), 0.0f);
    // The car sits in the bay for all 30 settling frames, yet the event goes out once.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "LevelCompleted"), 1);
    EXPECT_EQ(SavedState::GetInt("Completed0", 0), 1);

    // The window shows the run as the level manager recorded it.
    engine.RunFrame();
    EXPECT_EQ(Find("Driving HUD/Finished Window/Time Value").GetComponent<UI::TextLabel>()->Text,
              Game::FinishedLevelStatsPopUp::FormatRunTime(manager->ElapsedTime()));
    EXPECT_EQ(Find("Driving HUD/Finished Window/Dollars Value").GetComponent<UI::TextLabel>()->Text, "+100 $");
    ASSERT_EQ(manager->Stars(), 3);  // untouched, well inside the time
    for (int k = 1; k <= 3; ++k) {
        auto* star = Find("Driving HUD/Finished Window/Star " + std::to_string(k)).GetComponent<UI::Image>();
        // The fourth component of the colour is its opacity, which is what tells a lit star here.
        EXPECT_GT(star->Color.w, 0.9f) << "star " << k << " is lit";
    }
}

TEST_F(CityFinishTest, CarRollingInAfterTheLevelFailedPassesNothing) {
    // With the gates passed the bay is live, so the failed result is what has to stop the car from
    // finishing.
    for (int i = 0; i < 3; ++i) route->NextCheckpoint();
    PlaceCar(0.0f, -12.0f);
    manager->FailLevel();  // the clock ran out on the way in
    ASSERT_TRUE(Find("Driving HUD/Failed Window").ActiveSelf());
    PlaceCar(0.0f, 0.0f);
    EXPECT_EQ(manager->Result(), Vehicle::LevelResult::Failed);
    EXPECT_FALSE(window->ActiveSelf());
    EXPECT_TRUE(heard.empty());
    // The keys must be missing altogether, not just hold 0.
    EXPECT_FALSE(SavedState::HasKey("Completed0"));
    EXPECT_FALSE(SavedState::HasKey("TotalPassed"));
    EXPECT_EQ(SavedState::GetInt("TotalFailed", 0), 1);
}

}  // namespace
}  // namespace TorvikTest
