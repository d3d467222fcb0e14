/*
 * Keeps a task's status and error in one state block behind one mutex, so the thread that finishes
 * the work and the routine that waits read a consistent pair.
 */
#include "ads/Task.h"

namespace Torvik::Ads {

Task::Task() : _state(std::make_shared<State>()) {}

Task Task::Failed(std::exception_ptr error) {
    Task t;
    t.Fail(std::move(error));
    return t;
}

Task::Status Task::GetStatus() const {
    std::lock_guard lock(_state->Mutex);
    return _state->Current;
}

std::exception_ptr Task::Exception() const {
    std::lock_guard lock(_state->Mutex);
    return _state->Error;
}

Engine::WaitUntil Task::Completion() const {
    // The wait holds the shared state itself, not this Task, which may be gone before the wait
    // ends.
    return Engine::WaitUntil{[state = _state] {
        std::lock_guard lock(state->Mutex);
        return state->Current != Status::Running;
    }};
}

void Task::Complete() const {
    std::lock_guard lock(_state->Mutex);
    if (_state->Current == Status::Running) _state->Current = Status::Completed;
}

void Task::Fail(std::exception_ptr error) const {
    std::lock_guard lock(_state->Mutex);
    if (_state->Current != Status::Running) return;
    _state->Current = Status::Faulted;
    _state->Error = std::move(error);
}

}  // namespace Torvik::Ads
