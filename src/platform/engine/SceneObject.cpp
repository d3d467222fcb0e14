/*
 * Keeps a scene object's place in the tree, its active state and its components in step, and tells
 * the engine core about changes that matter in play. _activeInHierarchy caches the object's own
 * flag combined with those of its ancestors, so SetActive and SetParent recompute it down the
 * subtree before the core is told. The static lookups work on the active scene and find nothing
 * when there is none.
 */
#include "platform/engine/SceneObject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/detail/EngineCore.h"


namespace Torvik::Engine {

// Enters the address in ObjectRef's table for as long as the object exists; the destructor takes
// it out again.
SceneObject::SceneObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)), _transform(*this) {
    ObjectRef::NoteCreated(*this);
}

SceneObject::~SceneObject() { ObjectRef::NoteFreed(*this); }

SceneObject* SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return _children[index];
}

void SceneObject::AttachComponent(std::unique_ptr<Component> c, std::uint16_t hooks) {
    c->_object = this;
    c->_hooks = hooks;
    // c is empty after the move below, so the core is given this reference. By then the component
    // is owned and knows its object and hooks.
    Component& ref = *c;
    _components.push_back(std::move(c));
    if (auto* e = Engine::TryCurrent()) detail::CoreOf(*e).ComponentAttached(ref);
}

void SceneObject::RefreshActiveInHierarchy(bool parentActive) {
    _activeInHierarchy = parentActive && _activeSelf;
    for (auto* ch : _children) ch->RefreshActiveInHierarchy(_activeInHierarchy);
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    bool was = _activeInHierarchy;
    _activeSelf = active;
    RefreshActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
    // Under an inactive parent the object's own flag changes but the effective state stays false,
    // so the core has nothing to do.
    if (was == _activeInHierarchy) return;
    auto* e = Engine::TryCurrent();
    if (!e || !_scene->IsLive()) return;
    if (_activeInHierarchy) detail::CoreOf(*e).RefreshTree(*this);
    else detail::CoreOf(*e).ObjectDeactivated(*this);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == _parent) return;
    // Walking up from the new parent meets this object if the move would close a loop, and a loop
    // would make the recursive walks endless.
    for (SceneObject* p = parent; p; p = p->_parent)
        if (p == this) {
            Log::Error("Cannot put \"{}\" under its own child \"{}\".", _name, parent->_name);
            return;
        }
    if (parent && parent->_scene != _scene) {
        Log::Error("Cannot put \"{}\" under \"{}\" of another scene.", _name, parent->_name);
        return;
    }
    // Read before the move, since afterwards the same local pose is measured from the new parent.
    Vec3 worldPos = _transform.Position();
    Quat worldRot = _transform.Rotation();
    bool was = _activeInHierarchy;
    _scene->Detach(this);
    _scene->Adopt(this, parent);
    if (keepWorldPose) _transform.SetPositionAndRotation(worldPos, worldRot);
    else _transform.MarkDirty();
    RefreshActiveInHierarchy(parent ? parent->_activeInHierarchy : true);
    auto* e = Engine::TryCurrent();
    if (e && _scene->IsLive() && was != _activeInHierarchy) {
        if (_activeInHierarchy) detail::CoreOf(*e).RefreshTree(*this);
        else detail::CoreOf(*e).ObjectDeactivated(*this);
    }
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty and "." parts stay on the current object, so "Body//Wheel FL" equals "Body/Wheel
        // FL", and an empty path returns this object.
        if (part.empty() || part == ".") continue;
        const SceneObject* next = nullptr;
        // The first child of that name wins; a later namesake is not tried if the rest of the path
        // fails.
        for (auto* ch : cur->_children)
            if (ch->_name == part) {
                next = ch;
                break;
            }
        cur = next;
    }
    return const_cast<SceneObject*>(cur);
}

std::string SceneObject::Path() const {
    std::string p = _name;
    for (const SceneObject* o = _parent; o; o = o->_parent) p = o->_name + "/" + p;
    return p;
}

SceneObject* SceneObject::Find(std::string_view name) {
    Scene* s = SceneManager::Active();
    return s ? s->Find(name) : nullptr;
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    Scene* s = SceneManager::Active();
    return s ? s->FindWithTag(tag) : nullptr;
}

std::vector<SceneObject*> SceneObject::FindAllWithTag(std::string_view tag) {
    Scene* s = SceneManager::Active();
    return s ? s->FindAllWithTag(tag) : std::vector<SceneObject*>{};
}

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    // The parent decides the scene, even if that is not the active one.
    if (parent) return parent->GetScene().CreateObject(std::move(name), parent);
    Scene* s = SceneManager::Active();
    if (!s) throw std::logic_error("SceneObject::Create needs an active scene.");
    return s->CreateObject(std::move(name), nullptr);
}

void SceneObject::Destroy(SceneObject* object) {
    if (!object) return;
    if (!object->_scene->IsLive()) {
        // Not yet in play (a scene being built): remove at once.
        object->_scene->Free(object);
        return;
    }
    // The object stays in the tree until the core frees it, which is why the scene's name and tag
    // lookups test IsDestroyPending.
    detail::CoreOf(Engine::Current()).QueueDestroy(*object);
}

void SceneObject::Destroy(Component* component) {
    if (!component) return;
    detail::CoreOf(Engine::Current()).QueueDestroy(*component);
}

}  // namespace Torvik::Engine
