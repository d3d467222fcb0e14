#pragma once
// The result of an operation that completes later: running, completed, or failed
// with the exception it raised. Copies share one state. Completion and failure are
// set once, by the operation; later calls change nothing.
//
// In a routine: co_await task.Completion();

#include "platform/engine/Routine.h"

#include <exception>
#include <memory>
#include <mutex>

namespace Torvik::Ads {

class Task {
public:
    enum class Status { Running, Completed, Faulted };

    /// A task that is still running.
    Task();
    static Task Failed(std::exception_ptr error);

    Status GetStatus() const;
    /// Completed or faulted.
    bool IsDone() const { return GetStatus() != Status::Running; }
    bool IsFaulted() const { return GetStatus() == Status::Faulted; }
    /// What the operation threw; null unless faulted.
    std::exception_ptr Exception() const;
    /// A wait that ends once the task is done (checked once a frame).
    Engine::WaitUntil Completion() const;

    // --- The operation's side ---
    void Complete() const;
    void Fail(std::exception_ptr error) const;

private:
    struct State {
        mutable std::mutex Mutex;
        Status Current = Status::Running;
        std::exception_ptr Error;
    };
    std::shared_ptr<State> _state;
};

}  // namespace Torvik::Ads
