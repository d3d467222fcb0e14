// The autopilot drives through the player's own input path and ends the run with the level.
#include "GameFixture.h"

#include "game/Autopilot.h"
#include "game/AutopilotRoute.h"
#include "platform/input/InputDevices.h"
#include "platform/vehicle/LevelManager.h"

namespace TorvikTest {
namespace {

class AutopilotTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The input system is added before the scene loads, so it is already there when the car
        // and the autopilot run their first frame.
        engine.AddSystem<Input::InputDevices>(nullptr);
        Load([&](Scene& s) {
            MakeCar(s);
            level = &s.CreateObject("Level").AddComponent<Vehicle::LevelManager>();
            // Straight on, then a waypoint well to the right.
            s.CreateObject("Route").AddComponent<Game::AutopilotRoute>().Waypoints = {
                Vec3(0.0f), Vec3(30.0f, 0.0f, 30.0f)};
            s.CreateObject("Driver").AddComponent<Game::Autopilot>();
        });
        engine.RunFrames(2);
    }
    // Reads the axis by name from the input layer, not from the autopilot, so the tests see what
    // other readers of that axis get.
    static float Axis(const char* name) { return Input::Input::GetAxis(name); }
    // Belongs to the loaded scene and is filled in by SetUp; null before that.
    Vehicle::LevelManager* level = nullptr;
};

TEST_F(AutopilotTest, SteersTowardsTheNextWaypointWithTheStick) {
    EXPECT_EQ(Axis("Horizontal"), 1.0f) << "45 degrees to the right: full lock";
    EXPECT_EQ(Axis("Vertical"), 1.0f) << "standing still: throttle";
}

struct Ending {
    bool passed;
    int exitCode;
};

// WithParamInterface adds the parameter to the existing fixture, so each ending starts from the
// same scene and the same two frames.
class AutopilotEndingTest : public AutopilotTest, public testing::WithParamInterface<Ending> {};

TEST_P(AutopilotEndingTest, BrakesThenQuitsTwoSecondsLaterWithTheResult) {
    if (GetParam().passed) level->PassLevel();
    else level->FailLevel();
    engine.RunFrames(2);
    EXPECT_EQ(Axis("Vertical"), -1.0f);
    EXPECT_EQ(Axis("Horizontal"), 0.0f);
    // With the two frames above this makes 112 frames after the result without a quit; ten more,
    // 122 in all, must bring it.
    engine.RunFrames(110);
    EXPECT_FALSE(engine.QuitRequested());
    engine.RunFrames(10);
    // The exit code is compared only once a quit was requested, hence the assertion.
    ASSERT_TRUE(engine.QuitRequested());
    EXPECT_EQ(engine.ExitCode(), GetParam().exitCode);
}

INSTANTIATE_TEST_SUITE_P(Results, AutopilotEndingTest,
                         testing::Values(Ending{true, Game::Autopilot::ExitPassed},
                                         Ending{false, Game::Autopilot::ExitFailed}),
                         [](const testing::TestParamInfo<Ending>& info) {
                             // The suffix becomes part of the test's name, so it must differ for
                             // each value and hold no spaces.
                             return info.param.passed ? "Passed" : "Failed";
                         });

}  // namespace
}  // namespace TorvikTest
