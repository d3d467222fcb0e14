#pragma once
// Two timing tools of the ads: a whole-second countdown in real time, run as a
// routine of a component, and an action run once on the main thread after a delay.
//
// Countdown of n seconds: callback(n-1), ..., callback(0) one real second apart, then
// finished() right after callback(0); n itself is never reported. n <= 0 calls finished()
// before StartCountdown returns. It stops silently (no more callbacks, no finished) when
// the caller's object is deactivated or destroyed. A time scale of 0 does not slow it.

#include "ads/Task.h"
#include "platform/engine/Routine.h"

#include <chrono>
#include <cmath>
#include <functional>

namespace Torvik::Engine {
class Component;
}

namespace Torvik::Ads {

class CountDown {
public:
    CountDown() = default;

    /// Starts a countdown owned by `caller`; there is no handle to stop it. Either callback may be empty.
    void StartCountdown(Engine::Component& caller, int seconds, std::function<void(int)> callback = {},
                        std::function<void()> finished = {});

    /// Runs `action` (may be empty) on the main thread once `delay`, cut to whole milliseconds toward zero,
    /// has passed in real time (the engine's clock, so simulated when headless), in a later frame of the
    /// engine that was current when asked. 0 ms runs it before returning; -1 ms never completes; below
    /// -1 ms or above 2147483647 ms the task fails at once and the action never runs. What the action
    /// throws is kept in the task. The action is not tied to any component, but it is tied to its
    /// engine: should that engine be destroyed first, the action never runs and the task fails.
    template <class Rep, class Period>
    Task DoAfterDelay(std::chrono::duration<Rep, Period> delay, std::function<void()> action) {
        return DoAfterDelayMilliseconds(std::trunc(std::chrono::duration<double, std::milli>(delay).count()),
                                        std::move(action));
    }

private:
    static Task DoAfterDelayMilliseconds(double wholeMilliseconds, std::function<void()> action);
    Engine::Routine CountdownTimer(int seconds, std::function<void(int)> callback, std::function<void()> finished);

    const Engine::WaitRealSeconds _waitOneSecondRealtime{1.0};
};

}  // namespace Torvik::Ads
