// Keys, axes, touches and the mouse as the game reads them, fed by injection
// (the same path SDL's events take).
#include "platform/engine/Engine.h"
#include "platform/input/InputDevices.h"

#include <gtest/gtest.h>

using namespace Torvik;
using Input::InputDevices;
using Input::Key;
using Input::TouchPhase;
using Engine::Vec2;

namespace {

class Devices : public ::testing::Test {
protected:
    Devices() : input(engine.AddSystem<InputDevices>()) {
        engine.RunFrame();  // the first frame has no delta time
    }
    Engine::Engine engine;  // 1/60 s per frame
    InputDevices& input;
};

constexpr float Step = InputDevices::AxisSensitivity / 60.0f;

TEST_F(Devices, KeyIsDownForOneFrameHeldUntilReleasedThenUpForOneFrame) {
    input.InjectKey(Key::Space, true);
    engine.RunFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKey(Key::Space));
    engine.RunFrame();
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKey(Key::Space));
    input.InjectKey(Key::Space, false);
    engine.RunFrame();
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
    EXPECT_FALSE(input.GetKey(Key::Space));
    engine.RunFrame();
    EXPECT_FALSE(input.GetKeyUp(Key::Space));

    // Pressed and released between two frames: both edges are seen, nothing stays held.
    input.InjectKey(Key::C, true);
    input.InjectKey(Key::C, false);
    engine.RunFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::C));
    EXPECT_TRUE(input.GetKeyUp(Key::C));
    EXPECT_FALSE(input.GetKey(Key::C));
}

TEST_F(Devices, KeyAxisRisesAtItsRateAndFallsBackWhenReleased) {
    input.InjectKey(Key::D, true);
    engine.RunFrame();
    EXPECT_NEAR(input.GetAxis("Horizontal"), Step, 1e-5);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
    engine.RunFrames(9);
    EXPECT_NEAR(input.GetAxis("Horizontal"), 10 * Step, 1e-4);  // 0.5 after 1/6 s
    engine.RunFrames(30);
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);  // capped
    input.InjectKey(Key::D, false);
    engine.RunFrames(4);
    EXPECT_NEAR(input.GetAxis("Horizontal"), 1.0f - 4 * Step, 1e-4);
    engine.RunFrames(30);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
}

TEST_F(Devices, ReversingSnapsThroughZero) {
    input.InjectKey(Key::Up, true);
    engine.RunFrames(40);
    ASSERT_EQ(input.GetAxis("Vertical"), 1.0f);
    input.InjectKey(Key::Up, false);
    input.InjectKey(Key::S, true);
    engine.RunFrame();
    EXPECT_NEAR(input.GetAxis("Vertical"), -Step, 1e-5);
    // Both directions held cancel out: the value falls back as when released.
    input.InjectKey(Key::W, true);
    engine.RunFrame();
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 0.0f);
    EXPECT_NEAR(input.GetAxis("Vertical"), 0.0f, 1e-6);
}

TEST_F(Devices, StickWinsWhenFurtherFromZeroThanTheKeys) {
    input.SetVirtualStick(Vec2(0.37f, -0.5f));
    engine.RunFrame();
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.37f);  // the virtual stick is exact
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), -0.5f);
    input.InjectKey(Key::Right, true);
    engine.RunFrames(40);
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);
    input.SetVirtualStick(Vec2(0.0f));
    input.InjectKey(Key::Right, false);
    engine.RunFrame();
    EXPECT_NEAR(input.GetAxis("Horizontal"), 1.0f - Step, 1e-4);  // the keys' own smoothing goes on
}

TEST_F(Devices, TouchPhasesAcrossFrames) {
    auto phaseOf = [&](int id) {
        const Input::Touch* t = input.FindTouch(id);
        return t ? std::optional(t->Phase) : std::nullopt;
    };
    input.InjectTouchDown(3, Vec2(100, 200));
    engine.RunFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(phaseOf(3), TouchPhase::Began);
    EXPECT_EQ(input.FindTouch(3)->DeltaPosition, Vec2(0.0f));
    engine.RunFrame();
    EXPECT_EQ(phaseOf(3), TouchPhase::Stationary);

    input.InjectTouchMove(3, Vec2(110, 180));
    input.InjectTouchDown(4, Vec2(500, 500));
    engine.RunFrame();
    EXPECT_EQ(phaseOf(3), TouchPhase::Moved);
    EXPECT_EQ(input.FindTouch(3)->DeltaPosition, Vec2(10, -20));
    EXPECT_EQ(phaseOf(4), TouchPhase::Began);
    EXPECT_EQ(input.Touches()[0].FingerId, 3);  // in the order the fingers went down

    input.InjectTouchUp(3, Vec2(110, 180));
    input.InjectTouchCancel(4);
    engine.RunFrame();
    EXPECT_EQ(phaseOf(3), TouchPhase::Ended);
    EXPECT_EQ(phaseOf(4), TouchPhase::Canceled);
    engine.RunFrame();
    EXPECT_EQ(input.TouchCount(), 0);

    // A tap shorter than a frame still shows its beginning, then its end.
    input.InjectTouchDown(0, Vec2(5, 5));
    input.InjectTouchUp(0, Vec2(5, 5));
    engine.RunFrame();
    EXPECT_EQ(phaseOf(0), TouchPhase::Began);
    engine.RunFrame();
    EXPECT_EQ(phaseOf(0), TouchPhase::Ended);
    engine.RunFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(Devices, FirstFingerDrivesTheMouse) {
    input.InjectTouchDown(0, Vec2(300, 400));
    engine.RunFrame();
    EXPECT_TRUE(input.MouseFromTouch());
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), Vec2(300, 400));
    input.InjectTouchDown(1, Vec2(900, 100));  // a second finger does not move it
    input.InjectTouchMove(0, Vec2(320, 390));
    engine.RunFrame();
    EXPECT_EQ(input.MousePosition(), Vec2(320, 390));
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -1.0f);
    input.InjectTouchUp(0, Vec2(320, 390));
    engine.RunFrame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_TRUE(input.MouseFromTouch());  // it still drove the mouse in this frame
    engine.RunFrame();
    EXPECT_FALSE(input.MouseFromTouch());
    // While the finger held it, real mouse events were ignored; now they count again.
    input.InjectMouseMove(Vec2(10, 10));
    input.InjectWheel(-2);
    engine.RunFrame();
    EXPECT_EQ(input.MousePosition(), Vec2(10, 10));
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), -0.2f);
    engine.RunFrame();
    EXPECT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST(KeyNames, RoundTripAndScancodes) {
    for (const char* name : {"Up", "W", "Space", "Escape", "F11", "F12", "Z", "0", "9", "LeftShift"})
        EXPECT_EQ(Input::KeyName(Input::KeyFromName(name)), name);
    EXPECT_EQ(Input::KeyFromName("space"), Key::Space);
    EXPECT_EQ(Input::KeyFromName("Return"), Key::Enter);
    EXPECT_EQ(Input::KeyFromName("Hyper"), Key::Unknown);
    EXPECT_EQ(Input::KeyFromScancode(4), Key::A);    // SDL_SCANCODE_A
    EXPECT_EQ(Input::KeyFromScancode(39), Key::Digit0);
    EXPECT_EQ(Input::KeyFromScancode(69), Key::F12);
}

TEST(Facade, ReadsIdleWithoutDevices) {
    Engine::Engine engine;
    EXPECT_FALSE(Input::Input::GetKey(Key::Up));
    EXPECT_EQ(Input::Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::Input::GetTouch(0).Phase, TouchPhase::Canceled);
}

}  // namespace
