#pragma once
// The engine: runs frames over the active scene in a fixed order.
//   input (systems' BeginFrame, main-thread queue) → fixed steps → update →
//   routines resumed → late update → render → end-of-frame routines →
//   destroys → scene switch → between-frame callbacks
// One engine is current at a time; the static facades (Time, SceneManager,
// SceneObject::Find...) act on it.

#include "platform/engine/Clock.h"

#include <functional>
#include <memory>
#include <vector>

namespace Torvik::Engine {

class Scene;
class Engine;
namespace detail {
class EngineCore;
/// The engine's internals, for the engine's own files (declared here only to be befriended).
EngineCore& CoreOf(Engine& engine);
}  // namespace detail

/// A platform service driven by the frame loop (input, physics, renderer, UI, sound).
class System {
public:
    virtual ~System() = default;
    /// Input phase: poll devices, route pointers.
    virtual void BeginFrame() {}
    /// After the components' fixed steps: step the simulation and report its contacts.
    virtual void FixedStep(float dt) {}
    /// After late update.
    virtual void Render() {}
    /// After destroys, before a scene switch.
    virtual void EndFrame() {}
    /// The active scene is about to be replaced; its objects are still alive.
    virtual void SceneUnloading(Scene& scene) {}
};

class Engine {
public:
    explicit Engine(std::unique_ptr<Clock> clock = std::make_unique<SimulatedClock>());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine the static facades act on (the most recently created one still alive).
    static Engine& Current();
    static Engine* TryCurrent();

    void RunFrame();
    void RunFrames(int count);
    /// Runs frames until `seconds` of real time (per the clock) have passed.
    void RunForSeconds(double seconds);
    /// Runs frames until `done` holds or `maxFrames` ran; returns whether it held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);

    Clock& GetClock() { return *_clock; }
    /// The engine owns its systems and calls them in the order added; they outlive the scene's teardown.
    System& AddSystem(std::unique_ptr<System> system);
    template <class T, class... A>
    T& AddSystem(A&&... args) {
        return static_cast<T&>(AddSystem(std::make_unique<T>(std::forward<A>(args)...)));
    }
    template <class T>
    T* FindSystem() const {
        for (auto* s : _systems)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }

    /// Runs once between frames (after the scene switch); used for work that must not overlap a frame.
    void AddBetweenFramesCallback(std::function<void()> callback);

    /// Tells every component of the active scene that the app was paused or resumed (no repeat for the same state).
    void SetAppPaused(bool paused);
    bool AppPaused() const { return _appPaused; }

    /// Calls OnImmediateUI of every enabled component of the active scene; the UI system calls it
    /// once a frame, inside its immediate-mode frame.
    void RunImmediateUI();

    void Quit(int exitCode = 0);
    bool QuitRequested() const { return _quit; }
    int ExitCode() const { return _exitCode; }

private:
    std::unique_ptr<Clock> _clock;
    std::unique_ptr<detail::EngineCore> _core;
    std::vector<System*> _systems;
    std::vector<std::unique_ptr<System>> _ownedSystems;
    std::vector<std::function<void()>> _betweenFrames;
    Engine* _previous = nullptr;
    bool _appPaused = false;
    bool _quit = false;
    int _exitCode = 0;
    friend class detail::EngineCore;
    friend detail::EngineCore& detail::CoreOf(Engine& engine);
};

}  // namespace Torvik::Engine
