/*
 * Puts work into queues held by the current engine's core. Both posting methods throw through
 * Engine::Current when no engine exists, whereas IsMainThread then returns false.
 */
#include "platform/engine/MainThread.h"

#include "platform/engine/detail/EngineCore.h"

#include <mutex>
#include <thread>

namespace Torvik::Engine {

void MainThread::Post(std::function<void()> action) {
    auto& core = detail::CoreOf(Engine::Current());
    std::lock_guard lock(core.PostMutex);
    core.Posted.push_back(std::move(action));
}

void MainThread::PostAfterRealSeconds(double seconds, std::function<void()> action) {
    auto& core = detail::CoreOf(Engine::Current());
    // Stored as an absolute due time: 2.5 seconds posted at real time 10 falls due at 12.5. No
    // lock is taken here, hence the main-thread rule.
    core.Delayed.push_back({core.RealTime + seconds, std::move(action)});
}

bool MainThread::IsMainThread() {
    auto* e = Engine::TryCurrent();
    return e && detail::CoreOf(*e).MainThreadId == std::this_thread::get_id();
}

}  // namespace Torvik::Engine
