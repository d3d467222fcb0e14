/*
 * Runs the engine's frame: it advances the clocks, then takes input, starts, fixed steps, updates,
 * routines, rendering, destruction and scene switches in a fixed order. Refresh decides when a
 * component wakes, is enabled or is disabled, and keeps it in the start queue or the per-hook
 * lists that the passes walk. Hooks may change these collections mid-pass, so removals leave null
 * entries or flags, and cleanup waits until no pass is walking them. Destroys and scene loads are
 * queued and carried out at the end of the frame.
 */
#include "platform/engine/detail/EngineCore.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <exception>

namespace Torvik::Engine::detail {

namespace {
// Slack in seconds for comparing summed times, so that rounding does not push a due event into the
// next frame.
constexpr double TimeEpsilon = 1e-7;
constexpr int MaxFixedStepsPerFrame = 20;
}  // namespace

// The thread that constructs the core is recorded as the main thread.
EngineCore::EngineCore(Engine& engine) : _engine(engine), MainThreadId(std::this_thread::get_id()) {}

EngineCore::~EngineCore() { Shutdown(); }

void EngineCore::Shutdown() {
    // Routines first: their frames may hold pointers into the scene.
    for (auto& r : _routines)
        if (r->Handle) r->Handle.destroy();
    _routines.clear();
    // Runs the disable and destroy hooks while the scene still exists; the reset below then frees
    // it. A second Shutdown finds nothing left to do.
    if (Active) TearDown(*Active);
    Active.reset();
    BackgroundLoads.clear();
}

// ---------------------------------------------------------------- frame

void EngineCore::RunDueActions() {
    // Taken out first: an action may post another.
    auto later = std::stable_partition(Delayed.begin(), Delayed.end(),
                                       [this](const DelayedAction& d) { return d.Due > RealTime + TimeEpsilon; });
    // The partition moved the due actions to the back; they are taken from there, and the rest
    // keep their order.
    std::vector<DelayedAction> due(std::make_move_iterator(later), std::make_move_iterator(Delayed.end()));
    Delayed.erase(later, Delayed.end());
    // Actions due at the same time run in the order they were posted.
    std::stable_sort(due.begin(), due.end(), [](const DelayedAction& a, const DelayedAction& b) { return a.Due < b.Due; });
    for (auto& d : due) d.Action();
}

void EngineCore::RunFrame() {
    Clock& clock = _engine.GetClock();
    if (_firstFrame) {
        _clockStart = _lastClock = clock.Now();
        _firstFrame = false;
        // The first frame has no frame before it; give it a nominal length so that
        // per-frame accumulators (a loading bar, a timer) run in step with game time.
        UnscaledDeltaTime = static_cast<float>(clock.NominalStep());
    } else {
        clock.BeginFrame();
        double now = clock.Now();
        UnscaledDeltaTime = static_cast<float>(now - _lastClock);
        _lastClock = now;
        ++FrameCount;
    }
    // Zero on the first frame, even though UnscaledDeltaTime already holds the nominal step.
    RealTime = _lastClock - _clockStart;
    // A one-second hitch at scale 1 advances the game by 1/3 s, while RealTime and
    // UnscaledDeltaTime still show the full second.
    float capped = std::min(UnscaledDeltaTime, Time::MaximumDeltaTime);
    DeltaTime = capped * TimeScale;
    GameTime += DeltaTime;

    // Input.
    for (auto* s : std::vector<System*>(_engine._systems)) s->BeginFrame();
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(PostMutex);
        // Swapped out so that no action runs while PostMutex is held; anything added to Posted
        // meanwhile waits for the next frame.
        posted.swap(Posted);
    }
    for (auto& action : posted) action();
    RunDueActions();

    // Fixed steps.
    RunStarts();
    // The remainder carries over between frames: 0.05 s gives two steps of 0.02 and leaves 0.01
    // for the next frame.
    _fixedAccumulator += DeltaTime;
    int steps = 0;
    while (_fixedAccumulator + TimeEpsilon >= Time::FixedStep && steps < MaxFixedStepsPerFrame) {
        _fixedAccumulator -= Time::FixedStep;
        ++steps;
        // Makes Time::DeltaTime return the fixed step while the hooks and systems below run.
        InFixedStep = true;
        CallHook(IndexFixedStep);
        for (auto* s : std::vector<System*>(_engine._systems)) s->FixedStep(Time::FixedStep);
        InFixedStep = false;
    }
    // At scale 1 the delta cap allows at most 17 steps, so this takes effect at higher scales: a
    // capped frame at scale 2 wants about 33 steps, runs 20 and discards the rest.
    if (steps == MaxFixedStepsPerFrame) _fixedAccumulator = 0.0;  // drop what we cannot catch up

    // Update, routines, late update.
    RunStarts();
    CallHook(IndexUpdate);
    // Runs between the two update passes, so OnLateUpdate sees what routines changed this frame.
    ResumeRoutines(false);
    CallHook(IndexLateUpdate);

    // Render.
    for (auto* s : std::vector<System*>(_engine._systems)) s->Render();

    ResumeRoutines(true);
    // Comes after rendering and the end-of-frame routines, so an object destroyed during the
    // update still exists for both.
    ProcessDestroys();
    for (auto* s : std::vector<System*>(_engine._systems)) s->EndFrame();
    // Last, when no hook pass or routine of this frame is still walking the old scene.
    SwitchScenes();
}

// RunFrame does not call this pass; its caller decides when it happens.
void EngineCore::RunImmediateUI() { CallHook(IndexImmediateUI); }

void EngineCore::RunStarts() {
    // Start may enable further components; they start in the same pass.
    for (size_t i = 0; i < _startQueue.size(); ++i) {
        Component* c = _startQueue[i];
        // Destroying a component blanks its entry instead of erasing it, which keeps the indexes
        // of this loop valid.
        if (!c) continue;
        c->_startQueued = false;
        // A component disabled before its start is dropped here. Since _startQueued is already
        // cleared, enabling it again queues it anew.
        if (c->_started || !c->_enabledCalled) continue;
        // Set before the hook, so that a disable and enable inside OnStart registers the component
        // rather than queueing a second start.
        c->_started = true;
        c->OnStart();
        // Only started components are in the per-frame lists, so the passes need no check.
        if (c->_enabledCalled) Register(*c);
    }
    _startQueue.clear();
}

// Calls one hook on the components listed for it. The hook is a template argument, so each pass
// has its own loop with a fixed member pointer.
template <void (Component::*Hook)()>
void EngineCore::CallEach(int index) {
    auto& list = _lists[index];
    // A count rather than a flag, because a hook may trigger the same pass again. While it is
    // above zero, Unregister only blanks entries.
    ++_iterating[index];
    // Components registered during the pass wait for the next one.
    const size_t count = list.size();
    Component* const* items = list.data();
    for (size_t i = 0; i < count; ++i) {
        if (Component* c = items[i]) (c->*Hook)();
        items = list.data();  // a hook may have registered others
    }
    --_iterating[index];
    // Only the outermost pass compacts; doing it in a nested one would shift entries under the
    // outer loop.
    if (_dirty[index] && _iterating[index] == 0) Compact(index);
}

void EngineCore::CallHook(int index) {
    switch (index) {
        case IndexUpdate: CallEach<&Component::OnUpdate>(index); break;
        case IndexLateUpdate: CallEach<&Component::OnLateUpdate>(index); break;
        case IndexFixedStep: CallEach<&Component::OnFixedStep>(index); break;
        case IndexImmediateUI: CallEach<&Component::OnImmediateUI>(index); break;
    }
}

void EngineCore::Register(Component& c) {
    // Must follow the order of the Index constants, since bits[i] selects the components that go
    // into _lists[i].
    static constexpr std::uint16_t bits[HookCount] = {HookUpdate, HookLateUpdate, HookFixedStep, HookImmediateUI};
    for (int i = 0; i < HookCount; ++i) {
        // A slot of 0 or more means already listed, so registering twice does not call a hook
        // twice.
        if (!(c._hooks & bits[i]) || c._slot[i] >= 0) continue;
        // The slot remembers the position in the list, which lets Unregister find the entry
        // without a search.
        c._slot[i] = static_cast<int>(_lists[i].size());
        _lists[i].push_back(&c);
    }
}

void EngineCore::Unregister(Component& c) {
    for (int i = 0; i < HookCount; ++i) {
        if (c._slot[i] < 0) continue;
        // Blanked rather than erased, as a pass may be walking this list right now.
        _lists[i][c._slot[i]] = nullptr;
        c._slot[i] = -1;
        _dirty[i] = true;
        if (_iterating[i] == 0) Compact(i);
    }
}

// Closes the gaps while keeping the call order, and rewrites the slots to match: [A, null, C]
// becomes [A, C] and C's slot goes from 2 to 1. Must not run during a pass over the same list.
void EngineCore::Compact(int index) {
    auto& list = _lists[index];
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        list[out] = list[i];
        list[out]->_slot[index] = static_cast<int>(out);
        ++out;
    }
    list.resize(out);
    _dirty[index] = false;
}

// ---------------------------------------------------------------- life cycle

void EngineCore::Refresh(Component& c) {
    SceneObject& o = *c._object;
    // No hooks run while a tree is being built or its scene is not live; ActivateNow refreshes the
    // whole scene once it is.
    if (!o.GetScene().IsLive() || _buildDepth > 0) return;
    // Waking needs an active object but not an enabled component, and happens once in a
    // component's life.
    if (o.ActiveInHierarchy() && !c._woke && !c._destroyPending) {
        c._woke = true;
        c.OnWake();
    }
    // Worked out after OnWake, because that hook may have disabled the component or deactivated
    // its object.
    bool shouldBeEnabled = c._woke && c._enabled && o.ActiveInHierarchy() && !c._destroyPending;
    if (shouldBeEnabled && !c._enabledCalled) {
        // The flag changes before the hook runs, so a nested Refresh from OnEnabled sees the new
        // state and can disable the component properly.
        c._enabledCalled = true;
        // A component that has started goes straight back into the lists; a new one waits in the
        // queue for RunStarts.
        if (c._started) Register(c);
        else if (!c._startQueued) {
            c._startQueued = true;
            _startQueue.push_back(&c);
        }
        c.OnEnabled();
    } else if (!shouldBeEnabled && c._enabledCalled) {
        c._enabledCalled = false;
        Unregister(c);
        c.OnDisabled();
    }
}

void EngineCore::RefreshTree(SceneObject& root) {
    // Indexes, not iterators: hooks may add components or children as we go.
    for (size_t i = 0; i < root._components.size(); ++i) Refresh(*root._components[i]);
    for (size_t i = 0; i < root._children.size(); ++i) RefreshTree(*root._children[i]);
}

void EngineCore::ComponentAttached(Component& c) { Refresh(c); }

void EngineCore::ObjectDeactivated(SceneObject& root) {
    // Stopped for good: activating the object again does not bring its routines back.
    StopAllInTree(root);
    RefreshTree(root);
}

// ---------------------------------------------------------------- destroy

void EngineCore::QueueDestroy(SceneObject& object) {
    if (object._destroyPending) return;
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // The whole subtree is marked at once, so Refresh stops enabling anything in it, but only
        // the top object is queued.
        o->_destroyPending = true;
        for (auto* ch : o->_children) stack.push_back(ch);
    }
    _destroyObjects.push_back(&object);
}

void EngineCore::QueueDestroy(Component& component) {
    if (component._destroyPending) return;
    component._destroyPending = true;
    _destroyComponents.push_back(&component);
}

// Runs the farewell hooks in order, OnDisabled before OnDestroyed, and removes the component from
// the lists. The memory is released by the caller afterwards.
void EngineCore::DestroyComponentNow(Component& c) {
    StopAll(c);
    if (c._enabledCalled) {
        c._enabledCalled = false;
        Unregister(c);
        c.OnDisabled();
    }
    // A component that never woke gets no OnDestroyed.
    if (c._woke) c.OnDestroyed();
    // Without this RunStarts would later follow a pointer to a freed component.
    for (auto& sc : _startQueue)
        if (sc == &c) sc = nullptr;
}

// Only runs the hooks, last child and last component first; freeing the objects is left to the
// caller.
void EngineCore::DestroyTree(SceneObject& object) {
    // Children first.
    for (size_t i = object._children.size(); i-- > 0;) DestroyTree(*object._children[i]);
    for (size_t i = object._components.size(); i-- > 0;) DestroyComponentNow(*object._components[i]);
}

void EngineCore::ProcessDestroys() {
    // OnDestroyed may destroy more; loop until nothing is left.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        // Moved out first, because hooks called below may queue more; those are handled in the
        // next round of the loop.
        auto comps = std::move(_destroyComponents);
        _destroyComponents.clear();
        for (Component* c : comps) {
            if (c->_object->_destroyPending) continue;  // goes with its object
            DestroyComponentNow(*c);
            auto& list = c->_object->_components;
            auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            // The list owns the component, so erasing its entry frees it.
            if (it != list.end()) list.erase(it);
        }
        auto objects = std::move(_destroyObjects);
        _destroyObjects.clear();
        // Drop entries whose ancestor is queued too: the ancestor takes them along.
        std::vector<SceneObject*> roots;
        for (SceneObject* o : objects) {
            bool covered = false;
            // If A is an ancestor of C and both are queued, C is skipped here; otherwise its hooks
            // would run twice and it would be freed twice.
            for (SceneObject* p = o->_parent; p && !covered; p = p->_parent)
                covered = std::find(objects.begin(), objects.end(), p) != objects.end();
            if (!covered) roots.push_back(o);
        }
        for (SceneObject* o : roots) DestroyTree(*o);
        // Frees in a second loop, so every root's hooks run while the other roots of this batch
        // still exist.
        for (SceneObject* o : roots) o->GetScene().Free(o);
    }
}

// ---------------------------------------------------------------- routines

void SetWait(RoutineRecord* record, WaitKind kind, double value, std::function<bool()> condition) {
    if (!record) return;
    EngineCore& core = detail::CoreOf(Engine::Current());
    record->Kind = kind;
    // ResumeRoutines compares this with the current frame to keep a wait from ending in the frame
    // that set it, except for end-of-frame waits.
    record->WaitSetFrame = core.FrameCount;
    record->Condition = std::move(condition);
    switch (kind) {
        // At least one frame: a wait of 0 set in frame 10 has target 11.
        case WaitKind::Frames: record->Target = core.FrameCount + std::max(1.0, value); break;
        case WaitKind::GameSeconds: record->Target = core.GameTime + value; break;
        case WaitKind::RealSeconds: record->Target = core.RealTime + value; break;
        default: record->Target = 0.0; break;
    }
}

RoutineHandle EngineCore::Start(Component& owner, Routine routine) {
    auto handle = routine.Release();
    if (!handle) return {};
    if (!owner._object->ActiveInHierarchy() || owner._destroyPending) {
        Log::Warning("Routine not started: object \"{}\" is inactive or being destroyed.", owner._object->Name());
        // Release handed the coroutine over, so a refused start must destroy it here.
        handle.destroy();
        return {};
    }
    auto record = std::make_unique<RoutineRecord>();
    record->Id = ++_nextRoutineId;
    record->Handle = handle;
    record->Owner = &owner;
    // Set before the first resume, since SetWait does nothing without a record and the first wait
    // would be lost.
    handle.promise().Record = record.get();
    // The record lives on the heap, so this pointer stays valid when a routine started from within
    // this one grows _routines.
    RoutineRecord* r = record.get();
    _routines.push_back(std::move(record));
    RoutineHandle result{r->Id};
    // Run to the first wait now.
    r->Running = true;
    handle.resume();
    r->Running = false;
    // A routine that finished without waiting is only marked; the next ResumeRoutines frees it.
    if (handle.done()) r->Stopped = true;
    return result;
}

// Marks the routine without destroying it, as it may be the one running now. An unknown id does
// nothing.
void EngineCore::Stop(RoutineHandle handle) {
    for (auto& r : _routines)
        if (r->Id == handle.Id) r->Stopped = true;
}

void EngineCore::StopAll(const Component& owner) {
    for (auto& r : _routines)
        if (r->Owner == &owner) r->Stopped = true;
}

void EngineCore::StopAllInTree(const SceneObject& root) {
    for (auto& r : _routines) {
        // Needed before touching Owner: a stopped record may outlive the component it points to.
        if (r->Stopped) continue;
        for (const SceneObject* o = &r->Owner->Object(); o; o = o->Parent())
            if (o == &root) {
                r->Stopped = true;
                break;
            }
    }
}

int EngineCore::RoutineCount() const {
    int n = 0;
    for (auto& r : _routines)
        if (!r->Stopped) ++n;
    return n;
}

void EngineCore::ResumeRoutines(bool endOfFrame) {
    // Hooks and routines may nest this call; the depth tells the outermost one when it may clean
    // up.
    ++_resumeDepth;
    // The size is read again each time, so routines started during the pass are visited too.
    for (size_t i = 0; i < _routines.size(); ++i) {
        RoutineRecord* r = _routines[i].get();
        if (r->Stopped || r->Running) continue;
        bool ready = false;
        if (endOfFrame) {
            // A wait set earlier in this same frame counts, so a routine that asks during the
            // update resumes after rendering.
            ready = r->Kind == WaitKind::EndOfFrame && r->WaitSetFrame <= FrameCount;
        } else if (r->WaitSetFrame < FrameCount) {
            // Reached only for waits set in an earlier frame, so even a wait of zero seconds lasts
            // until the next one.
            switch (r->Kind) {
                case WaitKind::Frames: ready = FrameCount >= static_cast<long>(r->Target); break;
                case WaitKind::GameSeconds: ready = GameTime + TimeEpsilon >= r->Target; break;
                case WaitKind::RealSeconds: ready = RealTime + TimeEpsilon >= r->Target; break;
                // A missing condition counts as met, so the routine is not stuck forever.
                case WaitKind::Until: ready = !r->Condition || r->Condition(); break;
                default: break;
            }
        }
        // Stopped is checked again because the condition just called may have stopped this
        // routine.
        if (!ready || r->Stopped) continue;
        // Cleared before resuming, since the routine sets its next wait while it runs and clearing
        // later would erase it.
        r->Kind = WaitKind::None;
        r->Running = true;
        r->Handle.resume();
        r = _routines[i].get();  // the vector may have grown
        r->Running = false;
        if (r->Handle.done()) r->Stopped = true;
    }
    --_resumeDepth;
    // Outer passes and running routines still use their records, so coroutine frames are destroyed
    // only here, and only when not running.
    if (_resumeDepth == 0) {
        for (auto& r : _routines)
            if (r->Stopped && !r->Running && r->Handle) {
                r->Handle.destroy();
                r->Handle = {};
            }
        std::erase_if(_routines, [](const auto& r) { return !r->Handle; });
    }
}

// ---------------------------------------------------------------- scenes

std::unique_ptr<Scene> EngineCore::BuildScene(const std::string& name) {
    auto it = Builders.find(name);
    // An unknown name gives null without a log entry, while a builder that throws is logged below.
    if (it == Builders.end()) return nullptr;
    // The scene is not live yet, so the builder's components get no wake or enable hooks until
    // ActivateNow.
    auto scene = std::make_unique<Scene>(name);
    try {
        it->second(*scene);
    } catch (const std::exception& e) {
        Log::Error("Scene \"{}\" could not be built: {}", name, e.what());
        return nullptr;
    }
    return scene;
}

void EngineCore::TearDown(Scene& scene) {
    // Systems are told first, while the scene's objects are all still in place.
    for (auto* s : std::vector<System*>(_engine._systems)) s->SceneUnloading(scene);
    for (size_t i = scene._roots.size(); i-- > 0;) DestroyTree(*scene._roots[i]);
    // The caller frees the scene next, so the start queue and both destroy queues must drop their
    // pointers into it.
    for (auto& sc : _startQueue)
        if (sc && &sc->_object->GetScene() == &scene) sc = nullptr;
    std::erase_if(_destroyObjects, [&](SceneObject* o) { return &o->GetScene() == &scene; });
    std::erase_if(_destroyComponents, [&](Component* c) { return &c->_object->GetScene() == &scene; });
}

void EngineCore::ReplaceActive(std::unique_ptr<Scene> next) {
    if (Active) {
        TearDown(*Active);
        Active.reset();
    }
    ActivateNow(std::move(next));
}

void EngineCore::ActivateNow(std::unique_ptr<Scene> scene) {
    // ReplaceActive tears down the old scene, clears Active and calls back here, so this branch is
    // taken once at most.
    if (Active) {
        ReplaceActive(std::move(scene));
        return;
    }
    Active = std::move(scene);
    // Must precede the refresh, which ignores components of a scene that is not live.
    Active->_live = true;
    // Every component of every active object wakes (and is enabled) before any starts.
    for (size_t i = 0; i < Active->_roots.size(); ++i) RefreshTree(*Active->_roots[i]);
    // A copy, so that a listener may add or remove listeners while they are being called.
    auto listeners = ActivatedListeners;
    for (auto& [id, fn] : listeners) fn(*Active);
}

void EngineCore::SwitchScenes() {
    if (!PendingLoad.empty()) {
        // Emptied before the switch, so a load requested by the new scene's hooks is kept for the
        // next frame.
        std::string name = std::exchange(PendingLoad, {});
        for (auto& l : BackgroundLoads) l->Discard();
        BackgroundLoads.clear();
        // If the build fails the current scene stays active, though the background loads are
        // already discarded.
        if (auto scene = BuildScene(name)) ReplaceActive(std::move(scene));
        return;
    }
    for (size_t i = 0; i < BackgroundLoads.size(); ++i) {
        // Copied rather than referenced, because the list is cleared below while the load is still
        // in use.
        auto load = BackgroundLoads[i];
        // Built once, then kept at progress 0.9 until activation is allowed, possibly many frames
        // later.
        if (!load->Built()) {
            load->Built() = BuildScene(load->SceneName());
            if (!load->Built()) {
                load->Discard();
                continue;
            }
            load->SetProgress(0.9f);
        }
        if (load->ActivationAllowed()) {
            for (auto& other : BackgroundLoads)
                if (other != load) other->Discard();
            // Cleared before the switch, so loads that the new scene's hooks request are not
            // thrown away.
            BackgroundLoads.clear();
            load->SetProgress(1.0f);
            load->MarkDone();
            ReplaceActive(std::move(load->Built()));
            return;
        }
    }
    std::erase_if(BackgroundLoads, [](const auto& l) { return l->Discarded(); });
}

void EngineCore::SetAppPaused(bool paused) {
    if (!Active) return;
    for (SceneObject* o : Active->AllObjects())
        for (size_t i = 0; i < o->_components.size(); ++i) {
            Component& c = *o->_components[i];
            // Tests waking rather than enabling, so components disabled since they woke hear about
            // the pause too.
            if (c._woke && !c._destroyPending) c.OnAppPause(paused);
        }
}

}  // namespace Torvik::Engine::detail
