#include "ads/CountDown.h"

#include "platform/engine/Component.h"
#include "platform/engine/MainThread.h"

#include <fmt/format.h>

#include <cstdint>
#include <stdexcept>
#include <thread>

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
    auto run = [task, action = std::move(action)] {
        try {
            if (action) action();
            task.Complete();
        } catch (...) {
            task.Fail(std::current_exception());
        }
    };
    if (ms == 0.0) {
        run();
        return task;
    }
    try {
        std::thread([task, run = std::move(run), wait = std::chrono::milliseconds(static_cast<std::int64_t>(ms))]() mutable {
            try {
                std::this_thread::sleep_for(wait);
                Engine::MainThread::Post(std::move(run));
            } catch (...) {
                task.Fail(std::current_exception());
            }
        }).detach();
    } catch (...) {
        task.Fail(std::current_exception());
    }
    return task;
}

}  // namespace Torvik::Ads
