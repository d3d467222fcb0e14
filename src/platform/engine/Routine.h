#pragma once
// Routines: C++20 coroutines that a component starts and the engine resumes.
// Every wait names its clock:
//   co_await WaitFrames{1};          // the next frame (after updates)
//   co_await WaitEndOfFrame{};       // after this frame is drawn
//   co_await WaitGameSeconds{2.0};   // game time: scaled, frozen at time scale 0
//   co_await WaitRealSeconds{1.0};   // real time: ignores the time scale
//   co_await WaitUntil{[&]{ return ready; }};  // checked once a frame

#include <coroutine>
#include <functional>
#include <utility>

namespace Torvik::Engine {

struct WaitFrames {
    int Frames = 1;
};
struct WaitEndOfFrame {};
struct WaitGameSeconds {
    double Seconds;
};
struct WaitRealSeconds {
    double Seconds;
};
struct WaitUntil {
    std::function<bool()> Condition;
};

namespace detail {
struct RoutineRecord;
enum class WaitKind { None, Frames, EndOfFrame, GameSeconds, RealSeconds, Until };
void SetWait(RoutineRecord* record, WaitKind kind, double value, std::function<bool()> condition);
}  // namespace detail

class Routine {
public:
    struct promise_type {
        detail::RoutineRecord* Record = nullptr;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception();

        template <class W>
        struct Awaiter {
            detail::RoutineRecord* Record;
            detail::WaitKind Kind;
            double Value;
            std::function<bool()> Condition;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) { detail::SetWait(Record, Kind, Value, std::move(Condition)); }
            void await_resume() const noexcept {}
        };
        Awaiter<WaitFrames> await_transform(WaitFrames w) { return {Record, detail::WaitKind::Frames, double(w.Frames), {}}; }
        Awaiter<WaitEndOfFrame> await_transform(WaitEndOfFrame) { return {Record, detail::WaitKind::EndOfFrame, 0, {}}; }
        Awaiter<WaitGameSeconds> await_transform(WaitGameSeconds w) {
            return {Record, detail::WaitKind::GameSeconds, w.Seconds, {}};
        }
        Awaiter<WaitRealSeconds> await_transform(WaitRealSeconds w) {
            return {Record, detail::WaitKind::RealSeconds, w.Seconds, {}};
        }
        Awaiter<WaitUntil> await_transform(WaitUntil w) {
            return {Record, detail::WaitKind::Until, 0, std::move(w.Condition)};
        }
    };

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    /// Hands the coroutine over to the engine's scheduler.
    std::coroutine_handle<promise_type> Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : _handle(h) {}
    std::coroutine_handle<promise_type> _handle;
};

}  // namespace Torvik::Engine
