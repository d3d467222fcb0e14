/*
 * Holds a scene's objects in two ways: _owned has the owning pointers, in an order that carries no
 * meaning, while _roots and each object's _children hold plain pointers that form the hierarchy.
 * CreateObject enters an object in both, Adopt and Detach change only the hierarchy, and Free
 * takes a whole subtree out of both. The lookups walk the hierarchy, so an object that is not
 * linked there is not found.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

namespace Torvik::Engine {

Scene::Scene(std::string name) : _name(std::move(name)) {}
Scene::~Scene() {
    // Children before parents is not needed here: components were torn down already.
    _roots.clear();
    _owned.clear();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* o = obj.get();
    // Free uses this slot to reach the owner without a search, so it must match the position in
    // _owned.
    o->_ownedIndex = static_cast<int>(_owned.size());
    _owned.push_back(std::move(obj));
    Adopt(o, parent);
    o->RefreshActiveInHierarchy(parent ? parent->ActiveInHierarchy() : true);
    return *o;
}

// Only adds the new link: an object that already has a parent must go through Detach first, or it
// would stay in two lists.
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
    // The subtree is listed before anything is destroyed, because the child lists die with their
    // objects.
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
        // The last owner fills the gap, so no other entries move. With four objects and idx 1, the
        // one in slot 3 goes to slot 1, gets index 1, and the last slot is popped.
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

// Splits "/Canvas/Pause Button" into the root name "Canvas" and the rest for FindChild. If the
// rest is missing under one root, later roots of the same name are tried. Unlike Find, this also
// returns inactive objects.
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
