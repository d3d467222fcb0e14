#pragma once
// A scene object: a named node of a scene with a transform, ordered children and components.

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Torvik::Engine {

class Scene;

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Deactivating disables the components of this object and its children and stops their routines;
    /// activating enables them again (waking those that never woke).
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }

    SceneObject* Parent() const { return _parent; }
    const std::vector<SceneObject*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    SceneObject* Child(int index) const;
    /// Moves this object under `parent` (nullptr: to the scene's roots), keeping its world pose when asked.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    /// Child by a '/'-separated path of names, e.g. "Body/Wheel FL".
    SceneObject* FindChild(std::string_view path) const;
    /// Name path from the scene's root, '/'-separated.
    std::string Path() const;

    template <class T, class... A>
    T& AddComponent(A&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// This object first, then its children depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    /// True once Destroy was called on this object or an ancestor (it goes at the end of the frame).
    bool IsDestroyPending() const { return _destroyPending; }

    // --- Lookups and life in the active scene ---
    static SceneObject* Find(std::string_view name);
    static SceneObject* FindWithTag(std::string_view tag);
    static std::vector<SceneObject*> FindAllWithTag(std::string_view tag);
    /// A new empty object in the active scene (under `parent` when given), live at once.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    /// Destroys the object with its children at the end of the frame, children first.
    static void Destroy(SceneObject* object);
    static void Destroy(Component* component);

private:
    friend class Scene;
    friend class detail::EngineCore;
    void AttachComponent(std::unique_ptr<Component> c, std::uint16_t hooks);
    void RefreshActiveInHierarchy(bool parentActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyPending = false;
    int _ownedIndex = -1;  // slot in the scene's owner list
    SceneObject* _parent = nullptr;
    std::vector<SceneObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Transform _transform;
};

// ---- templates ----

template <class T, class... A>
T& SceneObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    AttachComponent(std::move(c), detail::HooksOf<T>());
    return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : _components)
        if (!c->_destroyPending)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
        if (!c->_destroyPending)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (const auto& c : _components) {
        if (c->_destroyPending) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (auto* child : _children) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->_parent)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _object->GetComponent<T>();
}

inline Transform& Component::GetTransform() const { return _object->GetTransform(); }

}  // namespace Torvik::Engine
