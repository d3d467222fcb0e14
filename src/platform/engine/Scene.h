#pragma once
// A scene: the objects of one level of the game, built by its registered builder.

#include "platform/engine/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Torvik::Engine {

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    /// True once the scene is the active one (its objects wake as they are created).
    bool IsLive() const { return _live; }

    /// A new object under `parent` (or at the root). In a live scene it is live at once.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    const std::vector<SceneObject*>& Roots() const { return _roots; }

    /// First object with this name, depth first over the roots in order.
    SceneObject* Find(std::string_view name) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    /// Object by a '/'-separated name path from the roots ("Canvas/Pause Button").
    SceneObject* FindPath(std::string_view path) const;
    /// First component of type T on an active object (or any object when asked).
    template <class T>
    T* FindFirst(bool includeInactive = false) const {
        for (auto* r : _roots)
            if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto* r : _roots) {
            auto part = r->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
    /// Every object depth first, in hierarchy order.
    std::vector<SceneObject*> AllObjects() const;
    int ObjectCount() const { return static_cast<int>(_owned.size()); }

private:
    friend class SceneObject;
    friend class detail::EngineCore;
    void Adopt(SceneObject* object, SceneObject* parent);
    void Detach(SceneObject* object);
    void Free(SceneObject* object);

    std::string _name;
    bool _live = false;
    std::vector<SceneObject*> _roots;
    std::vector<std::unique_ptr<SceneObject>> _owned;
};

}  // namespace Torvik::Engine
