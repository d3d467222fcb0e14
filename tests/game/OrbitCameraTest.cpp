// The orbit camera and its drag switch: zoom and pitch limits, the orbit by one finger, the
// pinch, the blend toward the wanted place, and the switch that finds its camera or turns off.
#include "GameFixture.h"

#include "game/CameraMove.h"
#include "game/DragCamera.h"
#include "platform/input/InputDevices.h"
#include "platform/render/Camera.h"

namespace TorvikTest {
namespace {

class OrbitCameraTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        devices = &engine.AddSystem<Input::InputDevices>(nullptr);
    }
    /// A car at the origin and the orbit camera on "Camera-4-Orbit", past its 0.3 s start.
    void Build(bool withOrbitCamera = true) {
        Load([&](Scene& s) {
            car = &MakeCar(s, {0, 0, 0});
            if (withOrbitCamera) {
                auto& o = s.CreateObject("Camera-4-Orbit");
                o.AddComponent<Render::Camera>();
                orbit = &o.AddComponent<Game::CameraMove>();
            }
            drag = &s.CreateObject("Drag Area").AddComponent<Game::DragCamera>();
        });
        engine.RunFrames(30);
    }
    float Distance() const { return glm::length(orbit->GetTransform().Position() - car->GetTransform().Position()); }

    Input::InputDevices* devices = nullptr;
    SceneObject* car = nullptr;
    Game::CameraMove* orbit = nullptr;
    Game::DragCamera* drag = nullptr;
};

TEST_F(OrbitCameraTest, TheSwitchFindsTheOrbitCameraOrTurnsItselfOff) {
    Build();
    ASSERT_EQ(orbit->target.Get(), car) << "the spawned car";
    EXPECT_FLOAT_EQ(orbit->x, -15.0f);
    EXPECT_EQ(drag->cm.Get(), orbit);
    drag->EnableDrag(true);
    EXPECT_TRUE(orbit->canDrag);
    drag->EnableDrag(false);
    EXPECT_FALSE(orbit->canDrag);
    Build(false);
    EXPECT_FALSE(drag->Enabled()) << "no Camera-4-Orbit in the scene";
}

TEST_F(OrbitCameraTest, WheelZoomIsProportionalAndClampedPitchStopsAtItsLimits) {
    Build();
    orbit->distance = 1.0f;
    devices->InjectWheel(1.0f);  // one notch: +0.1 on the axis
    engine.RunFrame();
    EXPECT_FLOAT_EQ(orbit->distance, 1.0f) << "no zoom while dragging is off";
    orbit->canDrag = true;
    devices->InjectWheel(1.0f);  // one notch: +0.1 on the axis
    engine.RunFrame();
    EXPECT_NEAR(orbit->distance, 1.1f, 1e-4f);
    EXPECT_NEAR(Distance(), 1.1f, 1e-3f) << "cameraSpeed 5: exactly on its orbit";
    orbit->distance = 1.5f;
    devices->InjectWheel(1.0f);  // one notch: +0.1 on the axis
    engine.RunFrame();
    EXPECT_FLOAT_EQ(orbit->distance, 1.5f);

    for (auto [start, want] : {std::pair{5.0f, 10.0f}, std::pair{95.0f, 80.0f}, std::pair{40.0f, 40.0f}}) {
        orbit->y = start;
        engine.RunFrame();
        EXPECT_FLOAT_EQ(orbit->y, want) << start;
    }
    EXPECT_FLOAT_EQ(Game::CameraMove::ClampAngle(-370.0f, -360.0f, 360.0f), -10.0f);
    EXPECT_FLOAT_EQ(Game::CameraMove::ClampAngle(400.0f, 0.0f, 80.0f), 40.0f);
}

TEST_F(OrbitCameraTest, OneMovingFingerOrbitsAStillOneDoesNothingTwoPinch) {
    Build();
    orbit->canDrag = true;
    orbit->maxDistance = 10.0f;
    orbit->distance = 5.0f;
    orbit->pinchSpeed = 1.0f;
    engine.RunFrame();
    const float x0 = orbit->x;
    devices->InjectTouchDown(1, {500, 500});  // pressed, not moving
    engine.RunFrame();
    engine.RunFrame();
    EXPECT_FLOAT_EQ(orbit->x, x0);
    devices->InjectTouchMove(1, {510, 500});
    engine.RunFrame();
    EXPECT_NEAR(orbit->x, x0 + 10 * 175 * 0.02f, 1e-3f);
    devices->InjectTouchUp(1, {510, 500});
    engine.RunFrame();

    // Two fingers moving apart push the camera out; together pull it in.
    devices->InjectTouchDown(1, {400, 500});
    devices->InjectTouchDown(2, {600, 500});
    engine.RunFrame();
    devices->InjectTouchMove(1, {380, 500});
    devices->InjectTouchMove(2, {620, 500});
    engine.RunFrame();
    const float apart = orbit->distance;
    EXPECT_GT(apart, 5.0f);
    devices->InjectTouchMove(1, {390, 500});
    devices->InjectTouchMove(2, {610, 500});
    engine.RunFrame();
    EXPECT_LT(orbit->distance, apart);
}

// Between drags the view keeps its angle and distance but stays on its orbit: the car driving
// off does not leave it behind.
TEST_F(OrbitCameraTest, WithoutADragTheCameraKeepsItsAngleAndFollowsTheCar) {
    Build();
    orbit->distance = 6.0f;
    orbit->maxDistance = 10.0f;
    orbit->y = 30.0f;
    engine.RunFrame();
    EXPECT_NEAR(Distance(), 6.0f, 1e-3f) << "on its orbit before any drag";
    const Vec3 offset = orbit->GetTransform().Position() - car->GetTransform().Position();
    car->GetTransform().SetPosition({25, 0, 40});
    devices->InjectTouchDown(1, {500, 500});
    devices->InjectTouchMove(1, {560, 500});  // a finger moving, but no drag enabled
    engine.RunFrame();
    const Vec3 now = orbit->GetTransform().Position() - car->GetTransform().Position();
    EXPECT_LT(glm::length(now - offset), 1e-3f) << "the same place relative to the car";
    EXPECT_FLOAT_EQ(orbit->x, -15.0f) << "and the same angle";
}

// A pinch is not clamped itself: the wheel step of the next frame brings the distance back
// inside the limits, at either end.
TEST_F(OrbitCameraTest, APinchPastTheLimitsIsClampedByTheNextFrame) {
    Build();
    orbit->canDrag = true;
    orbit->minDistance = 2.0f;
    orbit->maxDistance = 10.0f;
    orbit->distance = 5.0f;
    orbit->pinchSpeed = 1.0f;
    struct Step {
        float from, to;  // each finger's distance from the middle
        bool outward;
    };
    for (const Step& step : {Step{100, 400, true}, Step{400, 20, false}}) {
        SCOPED_TRACE(step.outward ? "spread" : "pinched");
        devices->InjectTouchDown(1, {500 - step.from, 500});
        devices->InjectTouchDown(2, {500 + step.from, 500});
        engine.RunFrame();
        devices->InjectTouchMove(1, {500 - step.to, 500});
        devices->InjectTouchMove(2, {500 + step.to, 500});
        engine.RunFrame();
        const float limit = step.outward ? orbit->maxDistance : orbit->minDistance;
        EXPECT_TRUE(step.outward ? orbit->distance > limit : orbit->distance < limit) << orbit->distance;
        devices->InjectTouchUp(1, {500 - step.to, 500});
        devices->InjectTouchUp(2, {500 + step.to, 500});
        engine.RunFrame();
        EXPECT_FLOAT_EQ(orbit->distance, limit);
        EXPECT_NEAR(Distance(), limit, 1e-3f);
    }
    // The wheel stops at the nearest zoom as it does at the farthest.
    devices->InjectWheel(-5.0f);
    engine.RunFrame();
    EXPECT_FLOAT_EQ(orbit->distance, orbit->minDistance);
}

TEST_F(OrbitCameraTest, CameraSpeedZeroFreezesThePlaceButNotTheAngles) {
    Build();
    orbit->canDrag = true;
    orbit->cameraSpeed = 0;
    const Vec3 place = orbit->GetTransform().Position();
    orbit->y = 30.0f;
    engine.RunFrame();
    orbit->y = 60.0f;
    engine.RunFrame();
    EXPECT_EQ(orbit->GetTransform().Position(), place);
    EXPECT_FLOAT_EQ(orbit->GetTransform().EulerAngles().x, 60.0f);
}

}  // namespace
}  // namespace TorvikTest
