// The garage's cameras: the rig's free-look view of the real showroom under every input it
// takes (mouse drag, finger drag, pinch, wheel, right stick), its damping and limits, the
// view arrows, and the drag cameras the showroom does not use, on hand-made scenes.
#include "GarageFixture.h"

#include "garage/CameraDrag.h"
#include "garage/MenuCamera.h"
#include "garage/MenuCameraMovement.h"
#include "garage/ObjectRotation.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Template.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/rig/FreeLookCamera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UITree.h"

namespace TorvikTest {
namespace {

using Rig::FreeLookCamera;
using Engine::Vec2;

// A spot of the showroom between the arrows and above the car's panel: no UI there. And one
// on the Play button.
constexpr Vec2 Free{640.0f, 420.0f};
constexpr Vec2 OnPlay{640.0f, 75.0f};

class GarageView : public GarageTest {
protected:
    void TearDown() override {
        UI::Screen::ResetSize();
        GarageTest::TearDown();
    }
    void Open() {
        // The UI laid out on the same 1280x720 screen the pointer is measured on.
        UI::Screen::SetSize({static_cast<float>(Render::Screen::Width()), static_cast<float>(Render::Screen::Height())});
        OpenGarage();
        rig = Path("Garage Camera")->GetComponent<FreeLookCamera>();
        ASSERT_NE(rig, nullptr);
        devices = Input::Input::Devices();
    }
    /// Runs until the eased view has caught up with its axes.
    void Settle() { engine.RunForSeconds(2.0); }
    void MouseDrag(Vec2 from, Vec2 by, int frames) {
        devices->InjectMouseButton(0, true, from);
        engine.RunFrame();
        for (int i = 1; i <= frames; ++i) {
            devices->InjectMouseMove(from + by * (static_cast<float>(i) / frames));
            engine.RunFrame();
        }
        devices->InjectMouseButton(0, false);
        engine.RunFrame();
    }
    static float YawGap(float a, float b) { return std::abs(std::remainder(a - b, 360.0f)); }

    FreeLookCamera* rig = nullptr;
    Input::InputDevices* devices = nullptr;
};

TEST_F(GarageView, AMouseDragTurnsTheViewUnlessItStartsOnTheUI) {
    Open();
    devices->InjectMouseMove(Free);
    engine.RunFrame();
    ASSERT_FALSE(UI::IsPointerOverUI(-1)) << "the drag must start on the showroom itself";
    const float yaw = rig->XAxis.Value, pitch = rig->YAxis.Value;
    MouseDrag(Free, {60.0f, -40.0f}, 6);
    EXPECT_NEAR(YawGap(rig->XAxis.Value, yaw), 60.0f * rig->MouseDragSpeed, 0.01f);
    EXPECT_NEAR(rig->YAxis.Value, pitch + 40.0f * rig->MouseDragSpeed, 0.01f) << "dragging down raises the view";

    const float turned = rig->XAxis.Value;
    devices->InjectMouseMove(OnPlay);
    engine.RunFrame();
    ASSERT_EQ(UI::ObjectUnderPointer(OnPlay), Path("Menu/Play Button"));
    MouseDrag(OnPlay, {200.0f, 0.0f}, 6);
    EXPECT_FLOAT_EQ(rig->XAxis.Value, turned);
}

// The view eases towards where its axes head, by the same amount in the same time whatever
// the frame rate, and arrives.
TEST_F(GarageView, DampingEasesTheSameAtAnyFrameRate) {
    auto& clock = static_cast<Engine::SimulatedClock&>(engine.GetClock());
    std::vector<float> afterATenth;
    for (const int frames : {3, 6, 15}) {  // a tenth of a second at 30, 60 and 150 frames a second
        const double step = 0.1 / frames;
        SCOPED_TRACE(step);
        clock.SetFrameStep(1.0 / 60.0);
        Open();
        Settle();
        const float start = rig->YAxis.Current;
        rig->YAxis.Value = start + 20.0f;
        clock.SetFrameStep(step);
        engine.RunFrames(frames);
        const float moved = rig->YAxis.Current - start;
        EXPECT_GT(moved, 1.0f) << "it moves at once";
        EXPECT_LT(moved, 19.0f) << "but does not jump";
        afterATenth.push_back(moved);
        clock.SetFrameStep(1.0 / 60.0);
        Settle();
        EXPECT_NEAR(rig->YAxis.Current, start + 20.0f, 0.01f);
    }
    EXPECT_NEAR(afterATenth[0], afterATenth[2], 0.2f);
    EXPECT_NEAR(afterATenth[1], afterATenth[2], 0.2f);
}

TEST_F(GarageView, TheStickTurnsAndRaisesTheViewInsideItsLimits) {
    Open();
    const float yaw = rig->XAxis.Value;
    devices->SetVirtualRightStick({0.5f, 0.0f});
    engine.RunForSeconds(0.5);
    EXPECT_NEAR(YawGap(rig->XAxis.Value, yaw), 0.5f * rig->XAxis.Speed * 0.5f, 2.0f);

    // Round and round: the yaw wraps, and the eased view follows across the seam instead of
    // spinning back the long way.
    devices->SetVirtualRightStick({1.0f, 1.0f});
    for (int frame = 0; frame < 300; ++frame) {
        engine.RunFrame();
        ASSERT_GE(rig->XAxis.Value, 0.0f);
        ASSERT_LE(rig->XAxis.Value, 360.0f);
        ASSERT_LT(YawGap(rig->XAxis.Current, rig->XAxis.Value), 45.0f) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(rig->YAxis.Value, rig->YAxis.Max) << "stick up raises the view to its limit";
    devices->SetVirtualRightStick({0.0f, -1.0f});
    engine.RunForSeconds(3.0);
    EXPECT_FLOAT_EQ(rig->YAxis.Value, rig->YAxis.Min);
    EXPECT_GT(rig->GetTransform().Position().y, 0.0f) << "never under the floor";
    devices->SetVirtualRightStick({0.0f, 0.0f});
}

TEST_F(GarageView, TheWheelAndAPinchZoomBetweenTheLimits) {
    Open();
    const float radius = rig->Radius;
    devices->InjectWheel(2.0f);
    engine.RunFrame();
    EXPECT_LT(rig->Radius, radius) << "the wheel away from the player zooms in";
    for (int i = 0; i < 20; ++i) {
        devices->InjectWheel(5.0f);
        engine.RunFrame();
    }
    EXPECT_FLOAT_EQ(rig->Radius, rig->MinRadius);
    Settle();
    EXPECT_NEAR(glm::length(rig->GetTransform().Position() - (rig->Target.Get()->GetTransform().Position() + rig->LookOffset)), rig->MinRadius, 0.01f);
    for (int i = 0; i < 20; ++i) {
        devices->InjectWheel(-5.0f);
        engine.RunFrame();
    }
    EXPECT_FLOAT_EQ(rig->Radius, rig->MaxRadius);

    // Two fingers spreading apart zoom in; closing them zooms out again.
    const float far = rig->Radius;
    const float yawBeforePinch = rig->XAxis.Value;
    devices->InjectTouchDown(1, {560.0f, 420.0f});
    devices->InjectTouchDown(2, {720.0f, 420.0f});
    engine.RunFrame();
    for (int i = 1; i <= 10; ++i) {
        devices->InjectTouchMove(1, {560.0f - 15.0f * i, 420.0f});
        devices->InjectTouchMove(2, {720.0f + 15.0f * i, 420.0f});
        engine.RunFrame();
    }
    const float pinched = rig->Radius;
    EXPECT_LT(pinched, far - 0.5f);
    EXPECT_FLOAT_EQ(rig->XAxis.Value, yawBeforePinch) << "a pinch zooms without turning the view";
    for (int i = 9; i >= 0; --i) {
        devices->InjectTouchMove(1, {560.0f - 15.0f * i, 420.0f});
        devices->InjectTouchMove(2, {720.0f + 15.0f * i, 420.0f});
        engine.RunFrame();
    }
    EXPECT_NEAR(rig->Radius, far, 0.01f);
    devices->InjectTouchUp(1, {560.0f, 420.0f});
    devices->InjectTouchUp(2, {720.0f, 420.0f});
    engine.RunFrame();
}

// A finger turns the view through OrbitCamera: while it moves, not while it rests, and not
// when it went down on the UI.
TEST_F(GarageView, AFingerTurnsTheViewOnlyWhileItMoves) {
    Open();
    const float yaw = rig->XAxis.Value;
    devices->InjectTouchDown(1, Free);
    engine.RunFrame();
    for (int i = 1; i <= 5; ++i) {
        devices->InjectTouchMove(1, Free + Vec2(10.0f * i, 0.0f));
        engine.RunFrame();
    }
    const float turned = rig->XAxis.Value;
    EXPECT_GT(YawGap(turned, yaw), 1.0f);
    engine.RunFrames(30);  // the finger rests on the screen
    EXPECT_NEAR(rig->XAxis.Value, turned, 0.5f) << "a resting finger must not keep the view turning";
    devices->InjectTouchUp(1, Free + Vec2(50.0f, 0.0f));
    engine.RunFrame();
    EXPECT_EQ(rig->XAxis.InputValue, 0.0f);
    EXPECT_EQ(rig->YAxis.InputValue, 0.0f);

    const float before = rig->XAxis.Value;
    devices->InjectTouchDown(1, OnPlay);
    engine.RunFrame();
    for (int i = 1; i <= 5; ++i) {
        devices->InjectTouchMove(1, OnPlay + Vec2(30.0f * i, 0.0f));
        engine.RunFrame();
    }
    EXPECT_FLOAT_EQ(rig->XAxis.Value, before);
    devices->InjectTouchUp(1, OnPlay + Vec2(150.0f, 0.0f));
    engine.RunFrame();
}

// One swipe turns the view as far whether the game runs at 30, 60 or 120 frames a second.
TEST_F(GarageView, ASwipeTurnsTheViewAsFarAtAnyFrameRate) {
    auto& clock = static_cast<Engine::SimulatedClock&>(engine.GetClock());
    std::vector<float> turned;
    for (const int fps : {30, 60, 120}) {
        SCOPED_TRACE(fps);
        clock.SetFrameStep(1.0 / 60.0);
        Open();
        clock.SetFrameStep(1.0 / fps);
        const float yaw = rig->XAxis.Value;
        devices->InjectTouchDown(1, Free);
        engine.RunFrame();
        const int frames = fps / 2;  // 240 pixels in half a second
        for (int i = 1; i <= frames; ++i) {
            devices->InjectTouchMove(1, Free + Vec2(240.0f * i / frames, 0.0f));
            engine.RunFrame();
        }
        devices->InjectTouchUp(1, Free + Vec2(240.0f, 0.0f));
        engine.RunFrames(2);
        turned.push_back(std::remainder(rig->XAxis.Value - yaw, 360.0f));
    }
    clock.SetFrameStep(1.0 / 60.0);
    EXPECT_GT(std::abs(turned[1]), 5.0f);
    EXPECT_NEAR(turned[0], turned[1], 0.1f * std::abs(turned[1]));
    EXPECT_NEAR(turned[2], turned[1], 0.1f * std::abs(turned[1]));
}

// The view arrows switch between the free-look view and the turntable's own camera; a drag in
// the second view turns the car and tilts that camera, and the car spins slowly when left alone.
TEST_F(GarageView, TheViewArrowsSwitchCamerasAndTheTurntableViewTurnsTheCar) {
    Open();
    auto drawing = [] {
        auto cameras = Render::Camera::InDrawOrder();
        return cameras.empty() ? std::string("none") : cameras.front()->Object().Name();
    };
    EXPECT_FALSE(ButtonAt("Menu/View/Left").IsInteractable());
    EXPECT_EQ(drawing(), "Garage Camera");
    Press("Menu/View/Right");
    EXPECT_EQ(drawing(), "Turntable Camera");
    EXPECT_FALSE(ButtonAt("Menu/View/Right").IsInteractable());
    EXPECT_TRUE(ButtonAt("Menu/View/Left").IsInteractable());

    auto& turntable = Path("Turntable")->GetTransform();
    auto& camera = Path("Turntable Camera")->GetTransform();
    const float idle = turntable.EulerAngles().y;
    engine.RunForSeconds(1.0);
    EXPECT_NEAR(YawGap(turntable.EulerAngles().y, idle), 5.0f, 0.2f) << "5 degrees a second when left alone";

    const float yaw = turntable.EulerAngles().y;
    const float width = static_cast<float>(Render::Screen::Width());
    MouseDrag(Free, {-width / 4.0f, 0.0f}, 4);  // a quarter of the screen to the left
    EXPECT_NEAR(YawGap(turntable.EulerAngles().y, yaw), 45.0f, 0.5f);
    for (int i = 0; i < 3; ++i) MouseDrag({Free.x, 700.0f}, {0.0f, -600.0f}, 3);  // far down, past the limit
    const float height = camera.Position().y - turntable.Position().y;
    EXPECT_GT(height, 0.0f);
    const float pitch = glm::degrees(std::asin(height / glm::length(camera.Position() - turntable.Position())));
    EXPECT_NEAR(pitch, 60.0f, 0.5f) << "no higher than 60 degrees above the car";
    MouseDrag({Free.x, 100.0f}, {0.0f, 600.0f}, 3);
    EXPECT_NEAR(camera.Position().y, turntable.Position().y, 0.01f) << "and no lower than level with it";

    Press("Menu/View/Left");
    EXPECT_EQ(drawing(), "Garage Camera");
    EXPECT_FALSE(ButtonAt("Menu/View/Left").IsInteractable());
    EXPECT_TRUE(ButtonAt("Menu/View/Right").IsInteractable());
}

// Hand-made: the drag cameras on a camera and an object at the origin.
class DragCameras : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine.AddSystem<Input::InputDevices>(nullptr);
    }
};

TEST_F(DragCameras, CameraDragTurns180PerScreenWidthAndKeepsItsLimits) {
    Menu::CameraDrag* drag = nullptr;
    Load([&](Scene& s) {
        s.CreateObject("Car");
        auto& cam = s.CreateObject("Camera");
        cam.AddComponent<Render::Camera>();
        drag = &cam.AddComponent<Menu::CameraDrag>();
        Engine::TemplateContext ctx(s, nullptr);
        drag->Configure(Engine::Json{{"_carTransform", "/Car"}}, ctx);
        ctx.Finish();
    });
    engine.RunFrame();
    drag->Rotate({-1.0f, 0.0f});  // the full width, left to right
    EXPECT_FLOAT_EQ(drag->XAngle(), 180.0f);
    for (int i = 0; i < 7; ++i) {
        drag->Rotate({0.37f, 0.0f});
        EXPECT_GE(drag->XAngle(), 0.0f);
        EXPECT_LE(drag->XAngle(), 360.0f);
    }
    drag->Rotate({0.0f, -1.0f});
    EXPECT_FLOAT_EQ(drag->YAngle(), 0.0f) << "never below the car's level";
    drag->Rotate({0.0f, 1.0f});
    EXPECT_FLOAT_EQ(drag->YAngle(), -60.0f) << "never more than 60 degrees above it";
    EXPECT_GT(drag->GetTransform().Position().y, 0.0f);
    EXPECT_NEAR(glm::length(drag->GetTransform().Position()), 5.0f, 1e-4f);
}

TEST_F(DragCameras, MenuCameraSwitchesItselfOffInTheGarageOnly) {
    for (const auto& [scene, on] : std::vector<std::pair<std::string, bool>>{{"Garage", false}, {"Old Garage 2", false}, {"City", true}}) {
        SCOPED_TRACE(scene);
        SceneObject* cam = nullptr;
        Load([&](Scene& s) {
            cam = &s.CreateObject("Menu Camera");
            cam->AddComponent<Menu::MenuCamera>();
        }, scene);
        engine.RunFrame();
        EXPECT_EQ(cam->ActiveSelf(), on);
    }
}

}  // namespace
}  // namespace TorvikTest
