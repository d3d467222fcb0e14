// Routines: each wait on its own clock, under time scales 1, 0.5 and 0, and
// stopping with their component's object.
#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/detail/EngineCore.h"

#include <gtest/gtest.h>

using namespace Torvik::Engine;

namespace {

// Checks when a component's coroutines resume: after game or real time, after one frame, once a
// predicate holds, or at the end of the frame. The fixture loads a scene with one object that
// carries a Waiter; a test starts one of its coroutines, runs frames on the engine and reads what
// the coroutine recorded. ResumedAt and ResumedFrame start at -1, so a negative value means that
// the wait has not ended.
struct Waiter : Component {
    double ResumedAt = -1.0;
    long ResumedFrame = -1;
    int Steps = 0;
    Routine GameWait(double s) {
        co_await WaitGameSeconds{s};
        ResumedAt = Time::RealTime();
        ResumedFrame = Time::FrameCount();
    }
    Routine RealWait(double s) {
        co_await WaitRealSeconds{s};
        ResumedAt = Time::RealTime();
    }
    // Has no end of its own; it runs until the routine is stopped from outside.
    Routine Counting() {
        for (;;) {
            ++Steps;
            co_await WaitFrames{1};
        }
    }
    Routine UntilFlag(bool& flag) {
        // The predicate refers to the caller's bool, which must outlive the wait.
        co_await WaitUntil{[&flag] { return flag; }};
        ResumedFrame = Time::FrameCount();
    }
    Routine EndOfFrame(std::vector<std::string>& log) {
        log.push_back("before");
        co_await WaitEndOfFrame{};
        log.push_back("end of frame");
    }
    void OnLateUpdate() override { if (Log) Log->push_back("late"); }
    std::vector<std::string>* Log = nullptr;
};

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Register("R", [this](Scene& s) {
            obj = &s.CreateObject("W");
            waiter = &obj->AddComponent<Waiter>();
        });
        SceneManager::LoadImmediately("R");
    }
    Engine engine;
    SceneObject* obj = nullptr;
    Waiter* waiter = nullptr;
};

// A game wait takes gameWait / scale real seconds: 1.0 at scale 0.5 takes 2.0.
struct ScaleCase {
    float scale;
    double gameWait;
    double expectedGame;  // real seconds until a game-time wait resumes; <0 = never
};

class RoutineScales : public Routines, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RoutineScales, GameWaitFollowsTimeScaleRealWaitIgnoresIt) {
    auto c = GetParam();
    Time::SetTimeScale(c.scale);
    // A second Waiter is needed because both coroutines write ResumedAt; on a shared one the later
    // would overwrite the earlier.
    Waiter& other = obj->AddComponent<Waiter>();
    waiter->StartRoutine(waiter->GameWait(c.gameWait));
    other.StartRoutine(other.RealWait(1.0));
    engine.RunForSeconds(5.0);
    // A wait can end only on a frame, so the result may be off by up to one frame.
    const double frame = 1.0 / 60.0;
    if (c.expectedGame < 0) EXPECT_LT(waiter->ResumedAt, 0.0) << "frozen game time never resumes";
    else EXPECT_NEAR(waiter->ResumedAt, c.expectedGame, frame + 1e-6);
    EXPECT_NEAR(other.ResumedAt, 1.0, frame + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineScales,
                         ::testing::Values(ScaleCase{1.0f, 2.0, 2.0}, ScaleCase{0.5f, 1.0, 2.0},
                                           ScaleCase{0.0f, 1.0, -1.0}));

TEST_F(Routines, TwoSecondGameWaitResumesOnTheFrameAtTwoSeconds) {
    engine.RunFrame();  // started from frame 0, as a component's start does
    waiter->StartRoutine(waiter->GameWait(2.0));
    engine.RunForSeconds(3.0);
    // Frame 0 is at time zero, so frame 120 is at 120 / 60 = 2 s.
    EXPECT_EQ(waiter->ResumedFrame, 120);
    EXPECT_NEAR(waiter->ResumedAt, 2.0, 1e-9);
}

TEST_F(Routines, RunsAtOnceToFirstWaitThenOncePerFrame) {
    waiter->StartRoutine(waiter->Counting());
    EXPECT_EQ(waiter->Steps, 1);
    engine.RunFrames(5);
    // One step at the start plus one in each of the last four frames makes five.
    EXPECT_EQ(waiter->Steps, 5) << "the frame it started in does not resume it again";
}

TEST_F(Routines, WaitUntilChecksEachFrame) {
    bool flag = false;
    waiter->StartRoutine(waiter->UntilFlag(flag));
    engine.RunFrames(3);
    EXPECT_EQ(waiter->ResumedFrame, -1);
    flag = true;
    engine.RunFrame();
    // The first three frames were 0, 1 and 2, so the flag is first seen as true in frame 3.
    EXPECT_EQ(waiter->ResumedFrame, 3);
}

TEST_F(Routines, EndOfFrameResumesAfterLateUpdate) {
    std::vector<std::string> log;
    waiter->Log = &log;
    engine.RunFrame();
    // Drops the "late" entry of the frame just run, so the log holds one frame's order.
    log.clear();
    waiter->StartRoutine(waiter->EndOfFrame(log));
    engine.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"before", "late", "end of frame"}));
}

TEST_F(Routines, StopSilentlyOnDeactivateAndDestroy) {
    waiter->StartRoutine(waiter->Counting());
    engine.RunFrames(2);
    int before = waiter->Steps;
    obj->SetActive(false);
    engine.RunFrames(3);
    EXPECT_EQ(waiter->Steps, before);
    obj->SetActive(true);
    engine.RunFrames(3);
    EXPECT_EQ(waiter->Steps, before) << "reactivation does not restart a stopped routine";

    waiter->StartRoutine(waiter->Counting());
    SceneObject::Destroy(obj);
    engine.RunFrames(3);
    // Covers both routines: the first ended by deactivation, the second by the destroy.
    EXPECT_EQ(detail::CoreOf(engine).RoutineCount(), 0);
}

TEST_F(Routines, StopRoutineByHandle) {
    auto h = waiter->StartRoutine(waiter->Counting());
    engine.RunFrame();
    waiter->StopRoutine(h);
    int steps = waiter->Steps;
    // Left running, the routine would add a step in each of these frames.
    engine.RunFrames(3);
    EXPECT_EQ(waiter->Steps, steps);
}

}  // namespace
