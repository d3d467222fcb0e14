#include "ads/CountDown.h"

#include "platform/engine/Component.h"
#include "platform/engine/MainThread.h"

#include <fmt/format.h>

#include <memory>
#include <stdexcept>

namespace Torvik::Ads {

void CountDown::StartCountdown(Engine::Component& caller, int seconds, std::function<void(int)> callback,
                               std::function<void()> finished) {
    caller.StartRoutine(CountdownTimer(seconds, std::move(callback), std::move(finished)));
}

Engine::Routine CountDown::CountdownTimer(int seconds, std::function<void(int)> callback,
                                          std::function<void()> finished) {
    // Taken into the routine: the countdown belongs to the caller's object and may outlive this instance.
    const Engine::WaitRealSeconds oneSecond = _waitOneSecondRealtime;
    int remaining = seconds;
    while (remaining > 0) {
        co_await oneSecond;
        --remaining;
        if (callback) callback(remaining);
    }
    if (finished) finished();
}

Task CountDown::DoAfterDelayMilliseconds(double ms, std::function<void()> action) {
    constexpr double Longest = 2147483647.0;
    if (ms < -1.0 || ms > Longest)
        return Task::Failed(std::make_exception_ptr(
            std::out_of_range(fmt::format("DoAfterDelay: {} ms is outside -1 (forever) to {} ms", ms, Longest))));
    Task task;
    if (ms == -1.0) return task;  // waits forever
    // The engine's timer holds the one copy of this; an engine that stops first drops it, and the
    // task then fails rather than wait for an action that will never run.
    struct Pending {
        Task Result;
        std::function<void()> Action;
        ~Pending() {
            Result.Fail(std::make_exception_ptr(
                std::runtime_error("DoAfterDelay: the engine stopped before the delay was over")));
        }
        void Run() {
            try {
                if (Action) Action();
                Result.Complete();
            } catch (...) {
                Result.Fail(std::current_exception());
            }
        }
    };
    auto pending = std::make_shared<Pending>(task, std::move(action));
    if (ms == 0.0) {
        pending->Run();
        return task;
    }
    try {
        // On the main thread, in real time, in the engine that asked.
        Engine::MainThread::PostAfterRealSeconds(ms / 1000.0, [pending] { pending->Run(); });
    } catch (...) {
        task.Fail(std::current_exception());
    }
    return task;
}

}  // namespace Torvik::Ads
