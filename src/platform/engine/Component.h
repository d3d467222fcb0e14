#pragma once
// A component is a piece of behaviour attached to a scene object. The engine
// calls its life-cycle hooks; a component overrides only those it needs (the
// engine learns which at AddComponent time and skips the rest).

#include "platform/engine/ContentJson.h"

#include <cstdint>
#include <string_view>

namespace Torvik::Physics {
class Collider;
struct Collision;
}  // namespace Torvik::Physics
namespace Torvik::Render {
class Camera;
}

namespace Torvik::Engine {

class SceneObject;
class Transform;
class Routine;
class TemplateContext;

/// Identifies a started routine so it can be stopped; 0 means none.
struct RoutineHandle {
    std::uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
class EngineCore;
enum HookBits : std::uint16_t {
    HookUpdate = 1 << 0,
    HookLateUpdate = 1 << 1,
    HookFixedStep = 1 << 2,
    HookImmediateUI = 1 << 3,
};
}  // namespace detail

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Components come from size-class pools, so the engine's per-frame passes walk
    // memory that sits together instead of hopping between scene objects.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    SceneObject& Object() const { return *_object; }
    Transform& GetTransform() const;

    /// A disabled component gets no updates; its routines keep running.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    /// Tells this component apart from every other one made in this process, destroyed ones included.
    std::uint64_t InstanceId() const { return _instanceId; }
    /// True while the component that had `instanceId` still exists at `component`; a destroyed one is
    /// freed at the end of its frame (or with its scene). Safe to ask with a pointer that dangles.
    static bool IsAlive(const Component* component, std::uint64_t instanceId);

    /// Runs the routine at once up to its first wait; it is resumed by the engine
    /// and stops when this component's object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // --- Life cycle, called by the engine ---
    /// Once, when the object is first active in a loaded scene.
    virtual void OnWake() {}
    /// Each time the component becomes enabled on an active object (after OnWake).
    virtual void OnEnabled() {}
    /// Once, before the first update (or fixed step), while enabled.
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    /// Each physics step (Time::FixedStep game seconds).
    virtual void OnFixedStep() {}
    virtual void OnDisabled() {}
    /// When the component or its object is destroyed, if it ever woke.
    virtual void OnDestroyed() {}

    // --- Contacts, drawing, UI pass, app state (driven by the platform modules) ---
    virtual void OnTriggerEntered(Physics::Collider& other) {}
    virtual void OnTriggerExited(Physics::Collider& other) {}
    virtual void OnCollisionEntered(const Physics::Collision& collision) {}
    /// A renderer on this object is about to be drawn by `camera`.
    virtual void OnAboutToDraw(Render::Camera& camera) {}
    /// The immediate-mode UI pass of the frame.
    virtual void OnImmediateUI() {}
    /// The app lost focus or was minimised (true), or came back (false).
    virtual void OnAppPause(bool paused) {}

    // --- Animation ---
    /// An animator clip drives a named float property; return false when unknown.
    virtual bool SetAnimatedFloat(std::string_view property, float value) { return false; }
    /// A named event at the end of an animator clip, sent to every component of the object.
    virtual void OnAnimationEvent(std::string_view name) {}

    // --- Content ---
    /// Applies the designer-set fields of a content file; references are resolved through `context`.
    virtual void Configure(const Json& fields, TemplateContext& context) {}

private:
    friend class SceneObject;
    friend class detail::EngineCore;

    SceneObject* _object = nullptr;
    bool _enabled = true;
    bool _woke = false;
    bool _started = false;
    bool _enabledCalled = false;   // between OnEnabled and OnDisabled
    bool _destroyPending = false;
    bool _startQueued = false;
    std::uint16_t _hooks = 0;
    int _slot[4] = {-1, -1, -1, -1};  // index in the engine's per-hook lists
    std::uint64_t _instanceId = 0;
};

/// A pointer to another component that may be destroyed first: Get() reads null from then on.
template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(T* component) : _component(component), _id(component ? component->InstanceId() : 0) {}
    T* Get() const { return Component::IsAlive(_component, _id) ? _component : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    T* _component = nullptr;
    std::uint64_t _id = 0;
};

namespace detail {
template <class T>
constexpr std::uint16_t HooksOf() {
    std::uint16_t h = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>) h |= HookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>) h |= HookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnFixedStep), void (Component::*)()>) h |= HookFixedStep;
    if constexpr (!std::is_same_v<decltype(&T::OnImmediateUI), void (Component::*)()>) h |= HookImmediateUI;
    return h;
}
}  // namespace detail

/// Components with an enabled flag are behaviours; every component here has one.
using Behaviour = Component;

}  // namespace Torvik::Engine

// Component::GetComponent is defined with the scene object.
#include "platform/engine/SceneObject.h"
