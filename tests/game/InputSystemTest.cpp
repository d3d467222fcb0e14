// The input system: keyboard axes to throttle and steering, the on-screen pedals and
// arrows, the arrow buttons by control scheme, and silence without a car or once it is gone.
#include "GameFixture.h"

#include "game/CustomInputSystem.h"
#include "game/InputSystem.h"
#include "platform/input/InputDevices.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/CameraManager.h"

#include <optional>

namespace TorvikTest {
namespace {

using Game::InputSystem;
using Game::InputType;

// Sets up a small driving scene, feeds it input and reads back the throttle, steering and hand
// brake that reach the car's controller. Input comes in two ways: from the virtual stick and
// injected keys, or from direct calls on the input system's own methods. Either way a frame has to
// run before the car shows it. LoadDriving must come first, since its own frame links the input
// system to the car. The arrow-button tests need no car and work through the saved ControlType
// value instead.
class InputSystemTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Both go in before a scene is loaded: the cars carry rigid bodies, and Stick and the key
        // injections work through the input devices.
        engine.AddSystem<Physics::PhysicsWorld>();
        engine.AddSystem<Input::InputDevices>(nullptr);
    }
    /// The driving scene's pieces: the car, and the input system beside the camera manager.
    void LoadDriving(InputType type, bool autoSwitch = false) {
        Load([&](Scene& s) {
            car = MakeCar(s).GetComponent<Vehicle::VehicleController>();
            SceneObject& controls = s.CreateObject("Controls");
            cameras = &controls.AddComponent<Vehicle::CameraManager>();
            std::vector<SceneObject*> list;
            for (const char* n : {"Chase", "Top", "Hood"}) list.push_back(&s.CreateObject(n));
            cameras->SetCameras(list);
            input = &controls.AddComponent<InputSystem>();
            // Set while the scene is still being built, so the component starts with them. With
            // autoSwitch on, the type given here has already become Mobile when LoadDriving
            // returns.
            input->controllType = type;
            input->autoSwitch = autoSwitch;
        });
        engine.RunFrame();  // the input system finds the car at the end of this frame
    }
    static void Stick(float x, float y) { Input::Input::Devices()->SetVirtualStick({x, y}); }

    // These point into the loaded scene and own nothing. Tests that build their own scene leave
    // car and cameras null.
    Vehicle::VehicleController* car = nullptr;
    Vehicle::CameraManager* cameras = nullptr;
    InputSystem* input = nullptr;
};

TEST_F(InputSystemTest, KeyboardAnyVerticalGivesFullThrottleWhileSteeringKeepsTheAxis) {
    struct Case {
        float horizontal, vertical;
        float throttle, steer;
    };
    LoadDriving(InputType::Keyboard);
    // Only the sign of the vertical axis counts: 0.2 gives 1 and -0.01 gives -1, so there is no
    // dead zone, while 0.37 of steering arrives as 0.37. The cases share one scene, so the last
    // one also shows that a centred axis clears the throttle of 1 left by the case before.
    for (const Case& c : {Case{0.37f, 0.2f, 1.0f, 0.37f}, Case{0.0f, -0.01f, -1.0f, 0.0f},
                          Case{-1.0f, 1.0f, 1.0f, -1.0f}, Case{-0.5f, 0.0f, 0.0f, -0.5f}}) {
        SCOPED_TRACE(testing::Message() << "stick " << c.horizontal << ", " << c.vertical);
        Stick(c.horizontal, c.vertical);
        engine.RunFrame();
        EXPECT_EQ(car->ThrottleInput(), c.throttle);
        EXPECT_FLOAT_EQ(car->SteerInput(), c.steer);
    }
}

// Space works for as long as it is down, C only at the moment it goes down.
TEST_F(InputSystemTest, KeyboardSpaceHoldsTheHandBrakeAndCSwitchesTheCameraOncePerPress) {
    LoadDriving(InputType::Keyboard);
    auto* keys = Input::Input::Devices();
    keys->InjectKey(Input::Key::Space, true);
    keys->InjectKey(Input::Key::C, true);
    // Held for three frames of three cameras: a switch per frame would come round to 0.
    engine.RunFrames(3);
    EXPECT_TRUE(car->HandBrake());
    EXPECT_EQ(cameras->ActiveCamera(), 1);
    keys->InjectKey(Input::Key::Space, false);
    keys->InjectKey(Input::Key::C, false);
    engine.RunFrame();
    EXPECT_FALSE(car->HandBrake());
    EXPECT_EQ(cameras->ActiveCamera(), 1);
    keys->InjectKey(Input::Key::C, true);  // the next press, held two frames
    engine.RunFrames(2);
    EXPECT_EQ(cameras->ActiveCamera(), 2);
}

TEST_F(InputSystemTest, HandBrakeReversesAtRestAndOnlyCutsTheThrottleWhileRolling) {
    LoadDriving(InputType::Mobile);
    auto* body = car->GetComponent<Physics::Rigidbody>();
    // HandBrake picks reverse or cut by whether the body is at rest, so the test stops here if the
    // body has not fallen asleep within the limit.
    ASSERT_TRUE(engine.RunUntil([&] { return body->IsSleeping(); }, 300)) << "a still body falls asleep";
    input->HandBrake();
    engine.RunFrame();
    EXPECT_EQ(car->ThrottleInput(), -1.0f);

    // No release comes between the two presses, so reading 0 below means that the second press
    // itself took the throttle off -1.
    body->SetVelocity({0.0f, 0.0f, 5.0f});
    engine.RunFrame();
    ASSERT_FALSE(body->IsSleeping());
    input->HandBrake();
    engine.RunFrame();
    EXPECT_EQ(car->ThrottleInput(), 0.0f);
}

TEST_F(InputSystemTest, MobileControlsHoldUntilReleased) {
    LoadDriving(InputType::Mobile);
    // Both axes push against the buttons pressed below, so a leak would pull the values away from
    // 1.
    Stick(-1.0f, -1.0f);  // the keyboard does not count in the mobile type
    input->ThrottleForward();
    // The flag is a side, not on and off: true steers to 1 and false to -1. SteerRelease is what
    // centres the wheel.
    input->Steer(true);
    input->Brake(true);
    engine.RunFrames(5);
    EXPECT_EQ(car->ThrottleInput(), 1.0f);
    EXPECT_EQ(car->SteerInput(), 1.0f);
    EXPECT_TRUE(car->HandBrake());
    input->Steer(false);
    engine.RunFrame();
    EXPECT_EQ(car->SteerInput(), -1.0f);
    input->SteerRelease();
    input->ThrottleRelease();
    input->Brake(false);
    engine.RunFrame();
    EXPECT_EQ(car->SteerInput(), 0.0f);
    EXPECT_EQ(car->ThrottleInput(), 0.0f);
    EXPECT_FALSE(car->HandBrake());
}

TEST_F(InputSystemTest, KeyboardTypeIgnoresSteerRelease) {
    LoadDriving(InputType::Keyboard);
    input->Steer(true);
    input->SteerRelease();
    // No frame has run, so the field is just as the two calls left it: Steer writes 1 in this type
    // too, and SteerRelease does not clear it.
    EXPECT_EQ(input->steerInput, 1.0f);
}

TEST_F(InputSystemTest, AutoSwitchMakesAKeyboardSystemMobile) {
    LoadDriving(InputType::Keyboard, /*autoSwitch=*/true);
    EXPECT_EQ(input->controllType, InputType::Mobile);
    Stick(0.8f, 1.0f);
    input->ThrottleBackwards();
    engine.RunFrames(2);
    EXPECT_EQ(car->ThrottleInput(), -1.0f);
    EXPECT_EQ(car->SteerInput(), 0.0f);
}

TEST_F(InputSystemTest, ArrowButtonsShowOnlyForTheArrowsScheme) {
    struct Case {
        std::optional<int> stored;
        bool shown;
    };
    for (const Case& c : {Case{1, true}, Case{3, false}, Case{std::nullopt, false}, Case{0, false}, Case{2, false}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        // Saved state outlives each load, so without this the absent case would read the 3 stored
        // just before it.
        SavedState::DeleteKey("ControlType");
        if (c.stored) SavedState::SetInt("ControlType", *c.stored);
        SceneObject* arrows = nullptr;
        Load([&](Scene& s) {
            arrows = &s.CreateObject("Arrows");
            arrows->SetActive(!c.shown);  // start in the other state, so the change shows
            s.CreateObject("Controls").AddComponent<InputSystem>().arrowKeys = arrows;
        });
        engine.RunFrame();
        EXPECT_EQ(arrows->ActiveSelf(), c.shown);
    }
}

TEST_F(InputSystemTest, SceneSchemeIsPublishedBeforeTheArrowsAreChosen) {
    struct Case {
        Game::CustomMobileInputType scheme;
        int stored;
        bool shown;
    };
    for (const Case& c : {Case{Game::CustomMobileInputType::MobileArrows, 1, true},
                          Case{Game::CustomMobileInputType::Keyboard, 3, false},
                          Case{Game::CustomMobileInputType::MobileSteer, 0, false}}) {
        SCOPED_TRACE(c.stored);
        // Reading this stale value would get the arrows wrong: for MobileArrows the leftover 3
        // would hide them, and for the other two schemes the leftover 1 would show them.
        SavedState::SetInt("ControlType", c.shown ? 3 : 1);  // the previous scene's scheme
        SceneObject* arrows = nullptr;
        Load([&](Scene& s) {
            arrows = &s.CreateObject("Arrows");
            arrows->SetActive(!c.shown);
            auto& custom = s.CreateObject("Controls").AddComponent<Game::CustomInputSystem>();
            custom._controllType = c.scheme;
            custom.arrowKeys = arrows;
        });
        // Checked before any frame runs, because the value has to be there by the time the first
        // frame chooses the arrows.
        EXPECT_EQ(SavedState::GetInt("ControlType", -1), c.stored) << "written when it wakes";
        engine.RunFrame();
        EXPECT_EQ(arrows->ActiveSelf(), c.shown);
    }
}

TEST_F(InputSystemTest, WithoutACarAtTheFirstFrameNothingIsEverWritten) {
    Load([&](Scene& s) {
        input = &s.CreateObject("Controls").AddComponent<InputSystem>();
        input->controllType = InputType::Keyboard;
    });
    Stick(1.0f, 1.0f);
    engine.RunFrames(2);
    // A car that turns up after the search is never found: it keeps whatever it was given.
    auto& late = SceneObject::Create("Late Car");
    late.AddComponent<Physics::Rigidbody>();
    auto& controller = late.AddComponent<Vehicle::VehicleController>();
    controller.SetThrottleInput(0.5f);
    controller.SetSteerInput(-0.25f);
    engine.RunFrames(5);
    EXPECT_EQ(input->controller.Get(), nullptr);
    EXPECT_EQ(controller.ThrottleInput(), 0.5f);
    EXPECT_EQ(controller.SteerInput(), -0.25f);
}

TEST_F(InputSystemTest, FallsSilentForGoodWhenTheCarIsDestroyed) {
    LoadDriving(InputType::Keyboard);
    Stick(0.5f, 1.0f);
    engine.RunFrame();
    ASSERT_EQ(car->ThrottleInput(), 1.0f);
    // The test's car is a plain pointer and must not be used from here on.
    SceneObject::Destroy(&car->Object());
    engine.RunFrames(2);
    input->HandBrake();  // the pedal after the car has gone
    EXPECT_EQ(input->motorInput, 0.0f);
    // A new car made afterwards (in the old one's memory, as like as not) is not driven.
    auto& next = SceneObject::Create("Next Car");
    next.AddComponent<Physics::Rigidbody>();
    auto& controller = next.AddComponent<Vehicle::VehicleController>();
    // The stick was last pushed full forward, so a system that had picked up this car would not
    // leave it at 0.5.
    controller.SetThrottleInput(0.5f);
    engine.RunFrames(3);
    EXPECT_EQ(controller.ThrottleInput(), 0.5f);
}

}  // namespace
}  // namespace TorvikTest
