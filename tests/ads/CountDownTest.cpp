// The countdown on the simulated clock (values, end, owner going away, time scale 0)
// and the delayed action: its limits, and its timer in the engine's real time on the main thread.
#include "ads/CountDown.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

using namespace Torvik;
using namespace std::chrono_literals;
using Engine::Time;

namespace {

constexpr double Frame = 1.0 / 60.0;

// Has no behaviour of its own; a countdown needs a component to be tied to.
struct Owner : Engine::Component {};

// Gives the tests one scene with a single owner, and a list in which values and endings stand in
// the order they were reported.
class CountDownTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pointers are set when the scene is built, which has happened once LoadImmediately
        // returns. The scene owns both objects, so the pointers are of no use after the object is
        // destroyed.
        Engine::SceneManager::Register("Count", [this](Engine::Scene& s) {
            object = &s.CreateObject("Owner");
            owner = &object->AddComponent<Owner>();
        });
        Engine::SceneManager::LoadImmediately("Count");
    }
    struct Report {
        // A remaining second, or -100 for the end. The tests' countdowns do not come near that
        // number, so one list can hold both.
        int Value;
        double T;
        // Lets whole lists be compared. Times are compared exactly, so an expected time must be
        // the very same number.
        bool operator==(const Report&) const = default;
    };
    /// Starts a countdown that records every value and the end, with their real times.
    void Start(int seconds) {
        countdown.StartCountdown(
            *owner, seconds, [this](int v) { reports.push_back({v, Time::RealTime()}); },
            [this] { reports.push_back({-100, Time::RealTime()}); });
    }

    Engine::Engine engine;
    Engine::SceneObject* object = nullptr;
    Owner* owner = nullptr;
    Ads::CountDown countdown;
    std::vector<Report> reports;
};

TEST_F(CountDownTest, ReportsEachRemainingSecondThenFinishesRightAfterZero) {
    struct Case {
        int Seconds;
        std::vector<int> Values;  // -100 stands for finished
    };
    // Three seconds give 2, 1, 0 and the end; one second gives 0 and the end.
    for (const Case& c : {Case{3, {2, 1, 0, -100}}, Case{1, {0, -100}}}) {
        reports.clear();
        const double started = Time::RealTime();
        Start(c.Seconds);
        EXPECT_TRUE(reports.empty()) << "the start value is never reported";
        // Runs two seconds longer than needed, so that a surplus report would show up in the
        // count.
        engine.RunForSeconds(c.Seconds + 2.0);
        // Fatal, because the loop indexes the expected values by the reports' positions.
        ASSERT_EQ(reports.size(), c.Values.size()) << c.Seconds;
        for (size_t i = 0; i < reports.size(); ++i) {
            EXPECT_EQ(reports[i].Value, c.Values[i]) << c.Seconds << " #" << i;
            // Report i is due after i + 1 seconds, but the end comes together with 0. For 3
            // seconds that gives 1, 2, 3 and min(4, 3) = 3.
            const double expected = started + std::min<double>(i + 1, c.Seconds);
            EXPECT_NEAR(reports[i].T, expected, Frame + 1e-6) << c.Seconds << " #" << i;
        }
        // Exact equality is right here: both reports read the clock within the same frame.
        EXPECT_EQ(reports[reports.size() - 2].T, reports.back().T) << "finished in the same step as 0";
    }
}

TEST_F(CountDownTest, ZeroOrNegativeFinishesBeforeStartReturnsWithoutAnyValue) {
    for (int seconds : {0, -1, -30}) {
        reports.clear();
        Start(seconds);
        // Checked before any frame runs, so the end must have been reported inside the call. The
        // two seconds afterwards show that nothing follows.
        ASSERT_EQ(reports.size(), 1u) << seconds;
        EXPECT_EQ(reports[0].Value, -100);
        engine.RunForSeconds(2.0);
        EXPECT_EQ(reports.size(), 1u);
    }
}

TEST_F(CountDownTest, AbsentCallbacksAreSkippedAndTheCountdownStillTakesItsSeconds) {
    double finishedAt = -1;
    // An empty function stands for the values here, and the next call leaves out the end. Both
    // countdowns run on the same object at the same time.
    countdown.StartCountdown(*owner, 2, {}, [&] { finishedAt = Time::RealTime(); });
    int last = -1;
    countdown.StartCountdown(*owner, 2, [&](int v) { last = v; });
    engine.RunForSeconds(3.0);
    // Compared with 2.0 directly, since no frame had run when the countdown started and the clock
    // was still at zero.
    EXPECT_NEAR(finishedAt, 2.0, Frame + 1e-6);
    EXPECT_EQ(last, 0);
}

TEST_F(CountDownTest, CountsRealSecondsWhenTheGameIsFrozen) {
    Time::SetTimeScale(0.0f);
    Start(2);
    engine.RunForSeconds(2.5);
    // The values 1 and 0 and the end. Game time stays at zero meanwhile, so the countdown cannot
    // be using it.
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_NEAR(reports.back().T, 2.0, Frame + 1e-6);
    EXPECT_EQ(Time::GameTime(), 0.0);
}

TEST_F(CountDownTest, StopsSilentlyWhenItsOwnerIsDeactivatedOrDestroyed) {
    Start(5);
    // After 2.5 of 5 seconds the values 4 and 3 have been reported, and the next is half a second
    // away.
    engine.RunForSeconds(2.5);
    object->SetActive(false);
    engine.RunForSeconds(5.0);
    // The expected times are copied from the reports themselves, so this checks the values and
    // their number and leaves the times out.
    EXPECT_EQ(reports, (std::vector<Report>{{4, reports[0].T}, {3, reports[1].T}}));

    // Activating the owner again must not bring the old countdown back: its values would appear
    // beside those of the new one and spoil the count of 1 below.
    object->SetActive(true);
    reports.clear();
    Start(3);
    engine.RunForSeconds(1.5);
    // Destroyed after 1.5 of 3 seconds: 2 has been reported, while 1, 0 and the end must not come.
    Engine::SceneObject::Destroy(object);
    engine.RunForSeconds(5.0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Value, 2);
}

TEST_F(CountDownTest, ASecondCountdownRunsBesideTheFirstAndBothFinish) {
    Start(3);
    engine.RunForSeconds(1.0);
    // Starts at second 1 and lasts one second, so it ends at 2, before the longer one that ends at
    // 3. The finishes are therefore in this order in the list.
    Start(1);
    engine.RunForSeconds(3.0);
    std::vector<double> finishes;
    int zeros = 0;
    for (const auto& r : reports) {
        if (r.Value == -100) finishes.push_back(r.T);
        zeros += r.Value == 0;
    }
    ASSERT_EQ(finishes.size(), 2u);
    EXPECT_NEAR(finishes[0], 2.0, Frame + 1e-6) << "the second, one second after it started";
    EXPECT_NEAR(finishes[1], 3.0, Frame + 1e-6) << "the first is not cancelled";
    EXPECT_EQ(zeros, 2);
    // Four reports from the first (2, 1, 0, end) and two from the second (0, end).
    EXPECT_EQ(reports.size(), 6u);
}

// ---------------------------------------------------------------- the delayed action

TEST_F(CountDownTest, DelaysUnderOneMillisecondRunTheActionBeforeReturning) {
    // Cut toward zero to whole milliseconds, all three become 0. That is why -0.7 belongs here and
    // not with the negative delays that are refused.
    for (auto delay : {std::chrono::duration<double, std::milli>(0.0), std::chrono::duration<double, std::milli>(0.9),
                       std::chrono::duration<double, std::milli>(-0.7)}) {
        int runs = 0;
        Ads::Task task = countdown.DoAfterDelay(delay, [&] { ++runs; });
        // No frame has run since the call, so the action must have run inside it.
        EXPECT_EQ(runs, 1) << delay.count();
        EXPECT_EQ(task.GetStatus(), Ads::Task::Status::Completed) << delay.count();
    }
    EXPECT_TRUE(countdown.DoAfterDelay(0ms, {}).IsDone()) << "an absent action is skipped";
}

TEST_F(CountDownTest, DelaysOutsideTheLimitsFailAtOnceWithoutRunningTheAction) {
    // The limits from outside: -2 is just below -1, which has a meaning of its own, and 2147483648
    // is one more than the largest signed 32-bit number.
    for (auto delay : {std::chrono::milliseconds(-2), std::chrono::milliseconds(2147483648LL),
                       std::chrono::milliseconds(-100000)}) {
        bool ran = false;
        // The call itself does not throw; the error is kept in the task, and rethrowing it below
        // checks its type.
        Ads::Task task = countdown.DoAfterDelay(delay, [&] { ran = true; });
        EXPECT_TRUE(task.IsFaulted()) << delay.count();
        EXPECT_THROW(std::rethrow_exception(task.Exception()), std::out_of_range);
        // A few frames, to show that the action is dropped and not merely put off.
        engine.RunFrames(3);
        EXPECT_FALSE(ran) << delay.count();
    }
}

TEST_F(CountDownTest, MinusOneMillisecondWaitsForever) {
    bool ran = false;
    Ads::Task task = countdown.DoAfterDelay(-1ms, [&] { ran = true; });
    // Sleeps as well as running frames, so that neither real time nor the engine's time ends the
    // wait.
    for (int i = 0; i < 5; ++i) {
        std::this_thread::sleep_for(5ms);
        engine.RunFrame();
    }
    EXPECT_EQ(task.GetStatus(), Ads::Task::Status::Running);
    EXPECT_FALSE(ran);
}

TEST_F(CountDownTest, TheActionRunsOnTheMainThreadInALaterFrameAndOutlivesItsAsker) {
    bool onMain = false;
    long frame = -1;
    // The lambda writes to locals by reference, so these have to live until the task is done.
    Ads::Task task = countdown.DoAfterDelay(20ms, [&] {
        onMain = Engine::MainThread::IsMainThread();
        frame = Time::FrameCount();
    });
    // The action's frame must be strictly greater than this one, which rules out a run inside the
    // call.
    const long asked = Time::FrameCount();
    EXPECT_FALSE(task.IsDone());
    Engine::SceneObject::Destroy(object);  // not tied to any component
    bool done = false;
    // Bounded, so that an action that never runs fails the test instead of hanging it.
    for (int i = 0; i < 400 && !done; ++i) {
        std::this_thread::sleep_for(1ms);
        engine.RunFrame();
        done = task.IsDone();
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(task.GetStatus(), Ads::Task::Status::Completed);
    EXPECT_TRUE(onMain);
    EXPECT_GT(frame, asked);
}

TEST_F(CountDownTest, TheDelayIsCountedInTheEnginesRealTimeEvenWithTheGameFrozen) {
    Time::SetTimeScale(0.0f);
    engine.RunFrame();
    const double asked = Time::RealTime();
    // A list and not a flag, so that a second run would be noticed. The loop below covers one
    // second, twice the delay.
    std::vector<double> ranAt;
    Ads::Task task = countdown.DoAfterDelay(500ms, [&] { ranAt.push_back(Time::RealTime()); });
    // The simulated clock runs far ahead of the wall clock: only a timer on the engine's clock keeps up.
    while (Time::RealTime() - asked < 1.0) engine.RunFrame();
    ASSERT_EQ(ranAt.size(), 1u) << "once";
    // The action may not run early, apart from rounding, and must run within one frame after the
    // half second.
    EXPECT_GE(ranAt[0] - asked, 0.5 - 1e-9);
    EXPECT_LT(ranAt[0] - asked, 0.5 + Frame + 1e-9) << "in the first frame after the delay";
    EXPECT_EQ(task.GetStatus(), Ads::Task::Status::Completed);
    Time::SetTimeScale(1.0f);
}

TEST_F(CountDownTest, NothingRunsAfterItsEngineIsGone) {
    bool ran = false;
    // Declared outside the block, like the flag, so that both can still be read after the inner
    // engine is gone.
    Ads::Task task;
    {
        // Lives for this block only. The task is asked for while this engine is the current one,
        // and the block ends without another frame, so the five milliseconds cannot have passed on
        // its clock.
        Engine::Engine other;
        Engine::SceneManager::Register("Other", [](Engine::Scene& s) { s.CreateObject("Nothing"); });
        ASSERT_TRUE(Engine::SceneManager::LoadImmediately("Other"));
        other.RunFrame();
        task = countdown.DoAfterDelay(5ms, [&] { ran = true; });
    }
    for (int i = 0; i < 30; ++i) {
        std::this_thread::sleep_for(1ms);
        engine.RunFrame();  // the engine that is current now must not get it either
    }
    EXPECT_FALSE(ran);
    ASSERT_TRUE(task.IsFaulted()) << "its engine stopped: the task fails rather than wait for ever";
    EXPECT_THROW(std::rethrow_exception(task.Exception()), std::runtime_error);
}

TEST_F(CountDownTest, WhatTheActionThrowsIsKeptInTheTask) {
    // The delay of 0 runs the action inside the call, yet its exception does not reach the caller;
    // it ends up in the task just as it does for the delayed one below.
    Ads::Task now = countdown.DoAfterDelay(0ms, [] { throw std::runtime_error("at once"); });
    ASSERT_TRUE(now.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(now.Exception()), std::runtime_error);

    Ads::Task later = countdown.DoAfterDelay(5ms, [] { throw std::runtime_error("later"); });
    bool resumed = false;
    struct Awaiter : Engine::Component {
        // The task is taken by value, so the coroutine keeps its own copy while it is suspended.
        // The flag is a reference and must outlive the routine.
        Engine::Routine Wait(Ads::Task t, bool& resumed) {
            co_await t.Completion();
            // Reached only if the await returns normally, so it also shows that waiting for a
            // failed task does not throw inside the routine.
            resumed = true;
        }
    };
    auto& host = Engine::SceneManager::Active()->CreateObject("Host").AddComponent<Awaiter>();
    host.StartRoutine(host.Wait(later, resumed));
    for (int i = 0; i < 400 && !resumed; ++i) {
        std::this_thread::sleep_for(1ms);
        engine.RunFrame();
    }
    ASSERT_TRUE(resumed) << "a routine can wait for the task";
    ASSERT_TRUE(later.IsFaulted());
    // Checks the text as well as the type, so it must be the action's own exception and not some
    // other runtime_error.
    try {
        std::rethrow_exception(later.Exception());
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "later");
    }
}

}  // namespace
