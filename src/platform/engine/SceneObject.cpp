#include "platform/engine/SceneObject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/detail/EngineCore.h"

#include <algorithm>

namespace Torvik::Engine {

SceneObject::SceneObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)), _transform(*this) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return _children[index];
}

void SceneObject::AttachComponent(std::unique_ptr<Component> c, std::uint16_t hooks) {
    c->_object = this;
    c->_hooks = hooks;
    Component& ref = *c;
    _components.push_back(std::move(c));
    if (auto* e = Engine::TryCurrent()) e->Core().ComponentAttached(ref);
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
    if (was == _activeInHierarchy) return;
    auto* e = Engine::TryCurrent();
    if (!e || !_scene->IsLive()) return;
    if (_activeInHierarchy) e->Core().RefreshTree(*this);
    else e->Core().ObjectDeactivated(*this);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == _parent) return;
    for (SceneObject* p = parent; p; p = p->_parent)
        if (p == this) {
            Log::Error("Cannot put \"{}\" under its own child \"{}\".", _name, parent->_name);
            return;
        }
    if (parent && parent->_scene != _scene) {
        Log::Error("Cannot put \"{}\" under \"{}\" of another scene.", _name, parent->_name);
        return;
    }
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
        if (_activeInHierarchy) e->Core().RefreshTree(*this);
        else e->Core().ObjectDeactivated(*this);
    }
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const SceneObject* next = nullptr;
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
    Engine::Current().Core().QueueDestroy(*object);
}

void SceneObject::Destroy(Component* component) {
    if (!component) return;
    Engine::Current().Core().QueueDestroy(*component);
}

// ---------------------------------------------------------------- Scene

Scene::Scene(std::string name) : _name(std::move(name)) {}
Scene::~Scene() {
    // Children before parents is not needed here: components were torn down already.
    _roots.clear();
    _owned.clear();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* o = obj.get();
    o->_ownedIndex = static_cast<int>(_owned.size());
    _owned.push_back(std::move(obj));
    Adopt(o, parent);
    o->RefreshActiveInHierarchy(parent ? parent->ActiveInHierarchy() : true);
    return *o;
}

void Scene::Adopt(SceneObject* object, SceneObject* parent) {
    object->_parent = parent;
    if (parent) parent->_children.push_back(object);
    else _roots.push_back(object);
    object->_transform.MarkDirty();
}

void Scene::Detach(SceneObject* object) {
    auto& list = object->_parent ? object->_parent->_children : _roots;
    auto it = std::find(list.begin(), list.end(), object);
    if (it != list.end()) list.erase(it);
    object->_parent = nullptr;
}

void Scene::Free(SceneObject* object) {
    Detach(object);
    std::vector<SceneObject*> all;
    std::vector<SceneObject*> stack{object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        all.push_back(o);
        for (auto* ch : o->_children) stack.push_back(ch);
    }
    for (SceneObject* o : all) {
        int idx = o->_ownedIndex;
        if (idx < 0) continue;
        if (idx != static_cast<int>(_owned.size()) - 1) {
            std::swap(_owned[idx], _owned.back());
            _owned[idx]->_ownedIndex = idx;
        }
        _owned.pop_back();  // destroys the object
    }
}

namespace {
template <class Pred>
SceneObject* FindDepthFirst(const std::vector<SceneObject*>& list, const Pred& pred) {
    for (auto* o : list) {
        if (pred(*o)) return o;
        if (auto* f = FindDepthFirst(o->Children(), pred)) return f;
    }
    return nullptr;
}
template <class Pred>
void CollectDepthFirst(const std::vector<SceneObject*>& list, const Pred& pred, std::vector<SceneObject*>& out) {
    for (auto* o : list) {
        if (pred(*o)) out.push_back(o);
        CollectDepthFirst(o->Children(), pred, out);
    }
}
}  // namespace

SceneObject* Scene::Find(std::string_view name) const {
    // Like a player would expect from a by-name search: active objects only.
    return FindDepthFirst(_roots, [&](const SceneObject& o) {
        return o.Name() == name && o.ActiveInHierarchy() && !o.IsDestroyPending();
    });
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    return FindDepthFirst(_roots, [&](const SceneObject& o) {
        return o.Tag() == tag && o.ActiveInHierarchy() && !o.IsDestroyPending();
    });
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    CollectDepthFirst(_roots, [&](const SceneObject& o) {
        return o.Tag() == tag && o.ActiveInHierarchy() && !o.IsDestroyPending();
    }, out);
    return out;
}

SceneObject* Scene::FindPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto* r : _roots) {
        if (r->Name() != first) continue;
        if (slash == std::string_view::npos) return r;
        if (auto* f = r->FindChild(path.substr(slash + 1))) return f;
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::AllObjects() const {
    std::vector<SceneObject*> out;
    CollectDepthFirst(_roots, [](const SceneObject&) { return true; }, out);
    return out;
}

}  // namespace Torvik::Engine
