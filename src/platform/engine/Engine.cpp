#include "platform/engine/Engine.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/detail/EngineCore.h"

#include <chrono>
#include <random>
#include <stdexcept>
#include <unordered_map>

namespace Torvik::Engine {

namespace detail {
void RegisterBuiltInTypes();
}

namespace {
Engine* g_current = nullptr;
}

// ---------------------------------------------------------------- Engine

Engine::Engine(std::unique_ptr<Clock> clock)
    : _clock(std::move(clock)), _core(std::make_unique<detail::EngineCore>(*this)), _previous(g_current) {
    g_current = this;
    detail::RegisterBuiltInTypes();
}

Engine::~Engine() {
    // Scene first, so components can still reach the systems while they are destroyed.
    _core.reset();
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
    auto callbacks = _betweenFrames;
    for (auto& cb : callbacks) cb();
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !_quit; ++i) RunFrame();
}

void Engine::RunForSeconds(double seconds) {
    double end = _core->RealTime + seconds;
    while (!_quit && _core->RealTime + 1e-9 < end) RunFrame();
}

bool Engine::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        if (_quit) return false;
        RunFrame();
    }
    return done();
}

System& Engine::AddSystem(std::unique_ptr<System> system) {
    System& ref = *system;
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

void Engine::Quit(int exitCode) {
    _quit = true;
    _exitCode = exitCode;
}

// ---------------------------------------------------------------- Clock

double RealClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// ---------------------------------------------------------------- Time

float Time::DeltaTime() {
    auto& c = Engine::Current().Core();
    return c.InFixedStep ? FixedStep : c.DeltaTime;
}
float Time::UnscaledDeltaTime() { return Engine::Current().Core().UnscaledDeltaTime; }
double Time::GameTime() { return Engine::Current().Core().GameTime; }
double Time::RealTime() { return Engine::Current().Core().RealTime; }
float Time::TimeScale() { return Engine::Current().Core().TimeScale; }
void Time::SetTimeScale(float scale) { Engine::Current().Core().TimeScale = scale < 0.0f ? 0.0f : scale; }
float Time::FixedDeltaTime() { return FixedStep; }
long Time::FrameCount() { return Engine::Current().Core().FrameCount; }
bool Time::InFixedStep() { return Engine::Current().Core().InFixedStep; }

// ---------------------------------------------------------------- MainThread

void MainThread::Post(std::function<void()> action) {
    auto& core = Engine::Current().Core();
    std::lock_guard lock(core.PostMutex);
    core.Posted.push_back(std::move(action));
}

void MainThread::PostAfterRealSeconds(double seconds, std::function<void()> action) {
    auto& core = Engine::Current().Core();
    core.Delayed.push_back({core.RealTime + seconds, std::move(action)});
}

bool MainThread::IsMainThread() {
    auto* e = Engine::TryCurrent();
    return e && e->Core().MainThreadId == std::this_thread::get_id();
}

// ---------------------------------------------------------------- Application

namespace {
bool g_headless = true;
bool g_touch = false;
}  // namespace

bool Application::IsHeadless() { return g_headless; }
void Application::SetHeadless(bool headless) { g_headless = headless; }
bool Application::HasTouchScreen() { return g_touch; }
void Application::SetHasTouchScreen(bool touch) { g_touch = touch; }
void Application::Quit(int exitCode) {
    if (auto* e = Engine::TryCurrent()) e->Quit(exitCode);
}
namespace {
std::function<bool(const std::string&)> g_urlOpener;
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) { g_urlOpener = std::move(opener); }

bool Application::OpenUrl(const std::string& url) {
    if (!g_urlOpener) {
        Log::Info("Would open {} (no way to open links in this run).", url);
        return false;
    }
    bool ok = g_urlOpener(url);
    if (!ok) Log::Warning("Could not open {}.", url);
    return ok;
}

const std::string& Application::Version() {
    static const std::string version = "0.1.0";
    return version;
}

// ---------------------------------------------------------------- Random

namespace {
std::mt19937& Generator() {
    static std::mt19937 gen(std::random_device{}());
    return gen;
}
}  // namespace

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }
float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    return std::uniform_real_distribution<float>(min, max)(Generator());
}
int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Generator());
}
float Random::Value() { return Range(0.0f, 1.0f); }

// ---------------------------------------------------------------- Component

namespace {
// Components live and die on the main thread, so the table needs no lock. Never freed: components
// of a scene torn down at exit may outlive any static.
std::unordered_map<const Component*, std::uint64_t>& LiveComponents() {
    static auto* live = new std::unordered_map<const Component*, std::uint64_t>();
    return *live;
}
std::uint64_t s_lastInstanceId = 0;
}  // namespace

Component::Component() : _instanceId(++s_lastInstanceId) { LiveComponents()[this] = _instanceId; }

Component::~Component() { LiveComponents().erase(this); }

bool Component::IsAlive(const Component* component, std::uint64_t instanceId) {
    if (!component) return false;
    auto it = LiveComponents().find(component);
    return it != LiveComponents().end() && it->second == instanceId;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Engine::Current().Core().Refresh(*this);
}

bool Component::IsActiveAndEnabled() const { return _enabled && _object->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) { return Engine::Current().Core().Start(*this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle handle) { Engine::Current().Core().Stop(handle); }
void Component::StopAllRoutines() { Engine::Current().Core().StopAll(*this); }

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("A routine failed and was stopped: {}", e.what());
    } catch (...) {
        Log::Error("A routine failed with an unknown error and was stopped.");
    }
}

}  // namespace Torvik::Engine
