// The HUD help on the real level 1: the arrow points, as seen on screen, at the active gate and
// then at the bay; the distance, the speed and the count of gates passed; the floating hint
// arrow moves on with the route.
#include "GameFixture.h"

#include "game/CameraMove.h"
#include "game/CameraSwitch.h"
#include "game/levels/ArrowPointer.h"
#include "game/levels/CheckpointManager.h"
#include "game/levels/RouteGuide.h"
#include "platform/render/Camera.h"
#include "platform/ui/Arrow.h"
#include "platform/ui/TextLabel.h"

namespace TorvikTest {
namespace {

using Game::RouteGuide;

TEST(RouteGuideMath, TheArrowTurnsClockwiseFromTheWayTheViewFaces) {
    struct Case {
        Vec3 forward, to;
        float angle;
    };
    for (const Case& c : {Case{{0, 0, 1}, {0, 0, 5}, 0.0f}, Case{{0, 0, 1}, {3, 0, 0}, 90.0f},
                          Case{{0, 0, 1}, {-3, 2, 0}, -90.0f}, Case{{0, 0, 1}, {0, 0, -1}, 180.0f},
                          Case{{0, 0, -1}, {3, 0, 0}, -90.0f}, Case{{1, -0.5f, 1}, {0, 0, 1}, -45.0f},
                          Case{{-1, 0, -0.01f}, {-1, 0, 0.01f}, 1.15f}}) {
        EXPECT_NEAR(RouteGuide::ScreenAngle(c.forward, c.to), c.angle, 0.05f) << c.to.x << "," << c.to.z;
    }
    EXPECT_EQ(RouteGuide::FormatDistance(84.6f), "85 m");
    EXPECT_EQ(RouteGuide::FormatSpeed(-12.4f), "12 km/h") << "reversing shows the speed too";
}

class RouteGuideTest : public CityTest {
protected:
    void SetUp() override {
        CityTest::SetUp();
        Engine::Paths::SetContentDirOverride(TORVIK_TEST_CONTENT_DIR);
        LoadCity(0);
        engine.RunFrames(30);
        route = Engine::SceneManager::Active()->FindFirst<Game::CheckpointManager>();
        guide = Find(Help).GetComponent<RouteGuide>();
        arrow = Find(Help + "/Dial/Arrow").GetComponent<UI::Arrow>();
        hint = Find("Levels/Level 1/Hint Arrow").GetComponent<Game::ArrowPointer>();
        car = Engine::SceneManager::Active()->FindFirst<Vehicle::VehicleController>();
        ASSERT_TRUE(route && guide && arrow && hint && car);
    }
    void TearDown() override {
        Engine::Paths::Reset();
        CityTest::TearDown();
    }
    std::string Text(const std::string& child) { return Find(Help + "/" + child).GetComponent<UI::TextLabel>()->Text; }

    /// The arrow's turn worked out from the screen camera's axes: how far round from the way the
    /// view faces, and to which side of it, the place lies.
    static float AngleOnScreen(const Vec3& place, const Vec3& from) {
        const Render::Camera* view = nullptr;
        for (auto* c : Render::Camera::InDrawOrder())
            if (!c->TargetTexture()) view = c;
        const auto& t = view->GetTransform();
        Vec3 ahead = t.Rotation() * Vec3(0, 0, 1), right = t.Rotation() * Vec3(1, 0, 0), to = place - from;
        ahead.y = right.y = to.y = 0.0f;
        const float cosine = glm::dot(glm::normalize(ahead), glm::normalize(to));
        const float turn = glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
        return glm::dot(right, to) >= 0.0f ? turn : -turn;
    }
    void ExpectPointingAt(const SceneObject& place, const char* what, float hintHeight) {
        SCOPED_TRACE(what);
        const Vec3 at = place.GetTransform().Position(), from = car->GetTransform().Position();
        EXPECT_TRUE(arrow->Object().ActiveInHierarchy());
        EXPECT_NEAR(arrow->Angle, AngleOnScreen(at, from), 1.0f);
        EXPECT_EQ(Text("Distance"), RouteGuide::FormatDistance(glm::length(Vec3(at.x - from.x, 0, at.z - from.z))));
        EXPECT_NEAR(hint->StartPos.x, at.x, 1e-3f) << "the hint arrow floats over it";
        EXPECT_NEAR(hint->StartPos.z, at.z, 1e-3f);
        EXPECT_NEAR(hint->StartPos.y, at.y + hintHeight, 1e-3f);
    }

    const std::string Help = "Driving HUD/Level Panel/Route Help";
    Game::CheckpointManager* route = nullptr;
    RouteGuide* guide = nullptr;
    UI::Arrow* arrow = nullptr;
    Game::ArrowPointer* hint = nullptr;
    Vehicle::VehicleController* car = nullptr;
};

TEST_F(RouteGuideTest, PointsAtEachGateInTurnThenAtTheBayAndCountsTheGates) {
    ASSERT_EQ(route->checkpoints.size(), 3u);
    EXPECT_EQ(Text("Gates"), "0/3");
    ExpectPointingAt(*route->checkpoints[0].Get(), "the first gate, straight ahead at the start", guide->_hintOverGate);
    EXPECT_LT(std::abs(arrow->Angle), 10.0f);
    EXPECT_EQ(arrow->Color, guide->_gateColor);

    for (int passed = 1; passed <= 2; ++passed) {
        route->NextCheckpoint();
        engine.RunFrame();
        EXPECT_EQ(Text("Gates"), std::to_string(passed) + "/3");
        ExpectPointingAt(*route->checkpoints[passed].Get(), ("gate " + std::to_string(passed + 1)).c_str(), guide->_hintOverGate);
    }
    // Gate 3 lies ahead and to the right of the road: the arrow leans right.
    EXPECT_GT(arrow->Angle, 5.0f);

    route->NextCheckpoint();
    engine.RunFrame();
    EXPECT_EQ(Text("Gates"), "3/3");
    ExpectPointingAt(*route->FinishArea(), "the bay after the last gate", guide->_hintOverBay);
    EXPECT_EQ(arrow->Color, guide->_bayColor);
}

TEST_F(RouteGuideTest, TheArrowReadsInTheViewOnScreenNotTheCarsHeading) {
    // The orbit view turned to look back at the car from in front of it.
    auto* cameras = Find("Driving HUD/Camera Button").GetComponent<Game::CameraSwitch>();
    for (int i = 0; i < 3; ++i) cameras->NextCamera();
    auto* orbit = Find("Camera-4-Orbit").GetComponent<Game::CameraMove>();
    engine.RunFrames(30);  // it takes the car as its target 0.3 s after it is first on
    orbit->canDrag = true;
    orbit->x = 180.0f;
    engine.RunFrames(3);
    ExpectPointingAt(*route->checkpoints[0].Get(), "the first gate, behind the view", guide->_hintOverGate);
    EXPECT_GT(std::abs(arrow->Angle), 150.0f) << "the gate is behind the camera: the arrow points down the screen";
}

TEST_F(RouteGuideTest, SpeedIsTheCarsInKilometresAnHour) {
    car->GetComponent<Physics::Rigidbody>()->SetVelocity({0, 0, 10});
    engine.RunFrame();
    ASSERT_NEAR(car->SpeedKmh(), 36.0f, 2.0f);
    EXPECT_EQ(Text("Speed"), RouteGuide::FormatSpeed(car->SpeedKmh()));
}

}  // namespace
}  // namespace TorvikTest
