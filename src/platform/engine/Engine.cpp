/*
 * Holds the engine's lifetime and leaves the work of a frame to EngineCore. A new engine becomes
 * the current one and remembers its predecessor, so engines destroyed in reverse order of creation
 * hand the role back like a stack. The multi-frame runners all go through RunFrame and look at the
 * quit flag between frames, so Quit itself only records the request and the exit code.
 */
#include "platform/engine/Engine.h"

#include "platform/engine/detail/EngineCore.h"

#include <stdexcept>

namespace Torvik::Engine {

namespace detail {
void RegisterBuiltInTypes();
}

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(std::unique_ptr<Clock> clock)
    : _clock(std::move(clock)), _core(std::make_unique<detail::EngineCore>(*this)), _previous(g_current) {
    g_current = this;
    detail::RegisterBuiltInTypes();
}

Engine::~Engine() {
    // Scene first, so components can still reach the systems while they are destroyed, and
    // with the core still in place, so they can still read and set the clock.
    _core->Shutdown();
    _core.reset();
    // The raw list goes first, so FindSystem returns null while systems are being destroyed. They
    // are then destroyed last added first, so a system can still use those added before it.
    _systems.clear();
    while (!_ownedSystems.empty()) _ownedSystems.pop_back();
    if (g_current == this) g_current = _previous;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("No engine is running: create a Torvik::Engine::Engine first.");
    return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

void Engine::RunFrame() {
    _core->RunFrame();
    // Iterates over a copy because a callback may add another one, which could reallocate the
    // vector. The list is not emptied, so callbacks run after every frame, and a new one starts
    // with the next.
    auto callbacks = _betweenFrames;
    for (auto& cb : callbacks) cb();
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !_quit; ++i) RunFrame();
}

void Engine::RunForSeconds(double seconds) {
    // The small tolerance below absorbs rounding in the clock: a time that lands a hair short of
    // `end` does not cost an extra frame.
    double end = _core->RealTime + seconds;
    while (!_quit && _core->RealTime + 1e-9 < end) RunFrame();
}

bool Engine::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        if (_quit) return false;
        RunFrame();
    }
    // Asked once more after the last frame, so a condition met by that frame counts and a
    // maxFrames of 0 still tests it once.
    return done();
}

System& Engine::AddSystem(std::unique_ptr<System> system) {
    System& ref = *system;
    // The raw pointer has to be taken before the move below empties `system`.
    _systems.push_back(system.get());
    _ownedSystems.push_back(std::move(system));
    return ref;
}

void Engine::AddBetweenFramesCallback(std::function<void()> callback) { _betweenFrames.push_back(std::move(callback)); }

void Engine::SetAppPaused(bool paused) {
    if (paused == _appPaused) return;
    _appPaused = paused;
    _core->SetAppPaused(paused);
}

void Engine::RunImmediateUI() { _core->RunImmediateUI(); }

void Engine::Quit(int exitCode) {
    _quit = true;
    _exitCode = exitCode;
}

namespace detail {
EngineCore& CoreOf(Engine& engine) { return *engine._core; }
}  // namespace detail

}  // namespace Torvik::Engine
