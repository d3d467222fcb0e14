// The proving-ground car on flat ground: acceleration, top speed, brakes, reverse, steering,
// tyre slips, sleep and the flip check.

#include "DrivingWorld.h"

#include "platform/audio/SoundSource.h"
#include "platform/vehicle/VehicleAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Torvik::Vehicle {
namespace {

using namespace Testing;

// Yaw in degrees, from +Z towards +X: a forward of (1, 0, 0) gives 90. The result wraps at 180, so
// a longer turn changes sign.
float Heading(const VehicleController& car) {
    Vec3 f = const_cast<VehicleController&>(car).GetTransform().Forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

// Takes the size of the slip without its sign, so slides to the left and to the right count alike.
// An empty list gives 0.
float MaxSlip(const std::vector<Physics::WheelCollider*>& wheels) {
    float s = 0.0f;
    for (auto* w : wheels) s = std::max(s, std::abs(w->LastHit().SidewaysSlip));
    return s;
}

TEST(Driving, FullThrottleReachesFiftyInTimeAndNeverPassesTheTopSpeed) {
    DrivingWorld w;
    auto& car = w.SpawnCar();
    car.SetMaxSpeed(70.0f);  // keeps the run on the test ground
    car.SetThrottleInput(1.0f);
    float t50 = w.RunUntil([&] { return car.SpeedKmh() >= 50.0f; }, 20.0f);
    // RunUntil returns -1 when time runs out, so this lower bound also fails a car that does not
    // reach 50.
    EXPECT_GE(t50, 3.5f);
    EXPECT_LE(t50, 6.5f);
    float top = 0.0f;
    for (int i = 0; i < 1500; ++i) {
        w.engine.RunFrame();
        // The peak is taken after each step, so a brief overshoot counts too.
        top = std::max(top, car.SpeedKmh());
    }
    EXPECT_LE(top, 70.0f);
    EXPECT_GT(top, 60.0f);
}

TEST(Driving, BrakesStopFromFiftyWithinFourteenMetres) {
    DrivingWorld w;
    auto& car = w.SpawnCar();
    car.SetThrottleInput(1.0f);
    ASSERT_GE(w.RunUntil([&] { return car.SpeedKmh() >= 50.0f; }, 20.0f), 0.0f);
    Vec3 start = car.GetTransform().Position();
    car.SetThrottleInput(-1.0f);  // the reverse pedal brakes while rolling forward
    // The pedal goes on to drive the car backwards, so the wait ends at the first reading at or
    // below 0.05 m/s. A test for exactly zero could be stepped over.
    ASSERT_GE(w.RunUntil([&] { return car.ForwardSpeedMs() <= 0.05f; }, 10.0f), 0.0f);
    float distance = glm::length(car.GetTransform().Position() - start);
    // 50 km/h is about 13.9 m/s, so stopping in 14 m takes a mean deceleration of about 6.9 m/s²,
    // and stopping in 8 m about 12 m/s².
    EXPECT_LT(distance, 14.0f);
    EXPECT_GT(distance, 8.0f);  // not a wall either
    // Held on, the same pedal then backs the car up, no faster than its reverse speed.
    w.RunSeconds(4.0f);
    EXPECT_LT(car.ForwardSpeedMs(), -3.0f);
    EXPECT_LE(car.SpeedKmh(), 20.0f);
}

TEST(Driving, EnginePowerCutActsAtOnce) {
    DrivingWorld w;
    auto& car = w.SpawnCar();
    car.SetThrottleInput(1.0f);
    w.RunSeconds(3.0f);
    // The throttle stays at full, so the loss of speed has to come from the power cut.
    car.SetEnginePower(0.0f);
    float before = car.SpeedKmh();
    w.RunSeconds(1.0f);
    EXPECT_LT(car.SpeedKmh(), before);
}

TEST(Driving, SteeringTurnsTheCarEitherWay) {
    for (float steer : {1.0f, -1.0f}) {
        DrivingWorld w;
        auto& car = w.SpawnCar();
        car.SetThrottleInput(1.0f);
        w.RunUntil([&] { return car.SpeedKmh() >= 20.0f; }, 10.0f);
        car.SetThrottleInput(0.2f);
        car.SetSteerInput(steer);
        w.RunSeconds(2.0f);
        // The product folds both directions into one check: steer 1 needs a heading above 45 and
        // steer -1 one below -45. The turn has to stay short of 180 degrees, where Heading changes
        // sign.
        EXPECT_GT(Heading(car) * steer, 45.0f) << "steer " << steer;
    }
}

TEST(Driving, ParkedCarFallsAsleepAndWakesForThrottle) {
    DrivingWorld w;
    auto& car = w.SpawnCar();
    EXPECT_GE(w.RunUntil([&] { return car.Body()->IsSleeping(); }, 5.0f), 0.0f);
    car.SetThrottleInput(1.0f);
    w.RunSeconds(0.5f);
    EXPECT_FALSE(car.Body()->IsSleeping());
    EXPECT_GT(car.SpeedKmh(), 3.0f);
}

TEST(Driving, SidewaysSlipSeparatesRollingFromSliding) {
    DrivingWorld w;
    auto& car = w.SpawnCar();
    // Parking at full lock: the tyres roll round the turn, well below where skid marks start.
    car.SetThrottleInput(0.3f);
    car.SetSteerInput(-1.0f);
    float parking = 0.0f;
    for (int i = 0; i < 150; ++i) {
        w.engine.RunFrame();
        // The throttle keeps pushing during the turn, so steps at 8 km/h or more are left out of
        // the parking figure.
        if (car.SpeedKmh() < 8.0f) parking = std::max({parking, MaxSlip(car.FrontWheels()), MaxSlip(car.RearWheels())});
    }
    EXPECT_LT(parking, 0.05f);

    car.SetSteerInput(0.0f);
    car.SetThrottleInput(1.0f);
    // The wheels are set straight before the run up to speed, so the samples that follow hold no
    // slip from an ordered turn.
    w.RunUntil([&] { return car.SpeedKmh() >= 60.0f; }, 20.0f);
    car.SetThrottleInput(0.3f);
    float straight = 0.0f;
    for (int i = 0; i < 50; ++i) {
        w.engine.RunFrame();
        straight = std::max({straight, MaxSlip(car.FrontWheels()), MaxSlip(car.RearWheels())});
    }
    EXPECT_LT(straight, 0.01f);

    // A hard turn at 60 km/h: the tyres slide, and the car stays flat on its wheels.
    car.SetSteerInput(1.0f);
    float turn = 0.0f, lowestUp = 1.0f;
    for (int i = 0; i < 75; ++i) {
        w.engine.RunFrame();
        turn = std::max(turn, MaxSlip(car.FrontWheels()));
        // Up().y is the cosine of the tilt, and 0.95 is about 18 degrees. Keeping the lowest value
        // catches a car that tips and drops back.
        lowestUp = std::min(lowestUp, car.GetTransform().Up().y);
    }
    // The limit lies above the 0.05 allowed for parking, which leaves a gap between rolling and
    // sliding readings.
    EXPECT_GT(turn, 0.07f);
    EXPECT_GT(lowestUp, 0.95f);
}

TEST(Driving, HandBrakeLocksAndSlidesTheRearWheels) {
    DrivingWorld w;
    auto& car = w.SpawnCar();
    car.SetThrottleInput(1.0f);
    w.RunUntil([&] { return car.SpeedKmh() >= 50.0f; }, 20.0f);
    car.SetThrottleInput(0.0f);
    car.SetHandBrake(true);
    car.SetSteerInput(0.4f);
    float slide = 0.0f;
    bool locked = true;
    for (int i = 0; i < 25; ++i) {
        w.engine.RunFrame();
        slide = std::max(slide, MaxSlip(car.RearWheels()));
        // One unlocked rear wheel in one step turns this false for good, the first step after the
        // hand brake included.
        for (auto* r : car.RearWheels()) locked = locked && r->IsLocked();
    }
    EXPECT_TRUE(locked);
    EXPECT_GT(slide, 0.07f);
    EXPECT_GT(car.GetTransform().Up().y, 0.9f);
}

TEST(Driving, EngineSoundFollowsSpeedAndStopsWhenDisabled) {
    DrivingWorld w;
    auto& car = w.SpawnCar();
    auto* audio = car.GetComponent<VehicleAudio>();
    auto* source = car.GetComponent<Audio::SoundSource>();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    float idle = source->Pitch();
    car.SetThrottleInput(1.0f);
    w.RunUntil([&] { return car.SpeedKmh() >= 50.0f; }, 20.0f);
    EXPECT_GT(source->Pitch(), idle + 0.3f);
    // No frame runs between this call and the check, so disabling the component must itself stop
    // the sound.
    audio->SetEnabled(false);  // a car on show in the garage
    EXPECT_FALSE(source->IsPlaying());
}

TEST(Driving, CarOnItsRoofReadsUpsideDown) {
    DrivingWorld w;
    // SpawnCar runs two frames before it returns, so the car starts high enough to be turned over
    // before it lands.
    auto& car = w.SpawnCar({0, 2.5f, 0});
    car.GetTransform().SetRotation(AngleAxis(180.0f, ForwardAxis));
    w.RunSeconds(3.0f);
    // The dot product with straight down is 1 on the roof and -1 on the wheels.
    float d = glm::dot(car.GetTransform().Up(), Vec3(0, -1, 0));
    EXPECT_GT(d, 0.95f);
    for (auto* wheel : car.FrontWheels()) EXPECT_FALSE(wheel->IsGrounded());
}

}  // namespace
}  // namespace Torvik::Vehicle
