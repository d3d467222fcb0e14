#pragma once
// Engine internals: life-cycle bookkeeping, routine scheduler, destroy queue,
// scene switching. Game code never includes this header.

#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

#include <coroutine>
#include <map>
#include <mutex>
#include <thread>

namespace Torvik::Engine::detail {

struct RoutineRecord {
    std::uint64_t Id = 0;
    std::coroutine_handle<Routine::promise_type> Handle;
    Component* Owner = nullptr;
    WaitKind Kind = WaitKind::None;
    double Target = 0.0;
    long WaitSetFrame = 0;
    std::function<bool()> Condition;
    bool Stopped = false;
    bool Running = false;
};

enum HookIndex { IndexUpdate = 0, IndexLateUpdate = 1, IndexFixedStep = 2, IndexImmediateUI = 3, HookCount = 4 };

class EngineCore {
public:
    explicit EngineCore(Engine& engine);
    ~EngineCore();
    /// Stops every routine and tears the active scene down; the destructor does it too.
    void Shutdown();

    Engine& Owner() { return _engine; }

    // --- time ---
    double RealTime = 0.0;
    double GameTime = 0.0;
    float DeltaTime = 0.0f;
    float UnscaledDeltaTime = 0.0f;
    float TimeScale = 1.0f;
    long FrameCount = 0;
    bool InFixedStep = false;

    // --- frame ---
    void RunFrame();
    void RunImmediateUI();

    // --- life cycle ---
    /// Brings one component in line with its object's state (wake, enable or disable).
    void Refresh(Component& c);
    /// Refreshes every component of the subtree, depth first.
    void RefreshTree(SceneObject& root);
    void ComponentAttached(Component& c);
    void ObjectDeactivated(SceneObject& root);
    bool Building() const { return _buildDepth > 0; }
    void BeginBuild() { ++_buildDepth; }
    void EndBuild() { --_buildDepth; }

    // --- destroy ---
    void QueueDestroy(SceneObject& object);
    void QueueDestroy(Component& component);

    // --- routines ---
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    void StopAllInTree(const SceneObject& root);
    int RoutineCount() const;

    // --- scenes ---
    std::map<std::string, SceneBuilder, std::less<>> Builders;
    std::unique_ptr<Scene> Active;
    std::string PendingLoad;
    std::vector<std::shared_ptr<SceneLoad>> BackgroundLoads;
    std::vector<std::pair<int, std::function<void(Scene&)>>> ActivatedListeners;
    int NextListenerId = 0;
    std::unique_ptr<Scene> BuildScene(const std::string& name);
    /// Makes the very first scene active at once (the program's start-up).
    void ActivateNow(std::unique_ptr<Scene> scene);

    // --- main thread queue ---
    std::mutex PostMutex;
    std::vector<std::function<void()>> Posted;
    struct DelayedAction {
        double Due = 0.0;  // real time
        std::function<void()> Action;
    };
    std::vector<DelayedAction> Delayed;  // main thread only
    std::thread::id MainThreadId;

    void SetAppPaused(bool paused);

private:
    void RunStarts();
    void RunDueActions();
    void CallHook(int index);
    template <void (Component::*Hook)()>
    void CallEach(int index);
    void Register(Component& c);
    void Unregister(Component& c);
    void Compact(int index);
    void ResumeRoutines(bool endOfFrame);
    void ProcessDestroys();
    void DestroyTree(SceneObject& object);
    void DestroyComponentNow(Component& c);
    void SwitchScenes();
    void ReplaceActive(std::unique_ptr<Scene> next);
    void TearDown(Scene& scene);

    Engine& _engine;
    bool _firstFrame = true;
    double _clockStart = 0.0;
    double _lastClock = 0.0;
    double _fixedAccumulator = 0.0;
    int _buildDepth = 0;

    std::vector<Component*> _lists[HookCount];
    bool _dirty[HookCount] = {};
    int _iterating[HookCount] = {};
    std::vector<Component*> _startQueue;

    std::vector<std::unique_ptr<RoutineRecord>> _routines;
    std::uint64_t _nextRoutineId = 0;
    int _resumeDepth = 0;

    std::vector<SceneObject*> _destroyObjects;
    std::vector<Component*> _destroyComponents;
};

}  // namespace Torvik::Engine::detail
