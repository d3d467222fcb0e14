#pragma once
// What a component's Configure sees while a recipe is built: the context that resolves
// references once the whole tree exists. Light on purpose: the JSON type is only declared here,
// so component headers stay cheap; a source file that reads fields or resolves references
// includes platform/engine/Template.h, which defines the templates below.

#include "platform/engine/Component.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/ContentJson.h"
#include "platform/engine/ObjectRef.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Torvik::Engine {

class SceneObject;
class Scene;

/// Where a content reference was written (file, object, key), kept until it is resolved.
struct ReferenceSite {
    ContentError Where;
    /// False for a "/..." path in a template checked on its own: only a scene can tell whether it exists.
    bool Checked = true;
};
/// The site of `reference`, a value inside the fields being configured now.
ReferenceSite NoteReference(const Json& reference);
/// A fault at what is being built now: its file, its object and the key read last; only the
/// file is known outside a build.
ContentError ContentErrorHere(std::string message);
/// Reports a content reference that names nothing as a content error at its site.
void ReportMissing(const ReferenceSite& site, std::string_view reference);

/// What a component's Configure sees while a recipe is built.
class TemplateContext {
public:
    TemplateContext(Scene& scene, SceneObject* root) : _scene(&scene), _root(root) {}
    TemplateContext(const TemplateContext&) = delete;
    TemplateContext& operator=(const TemplateContext&) = delete;
    Scene& GetScene() const { return *_scene; }
    /// The template's root, once built; null in a scene file (paths then start at the scene's roots).
    SceneObject* Root() const { return _root; }
    void SetRoot(SceneObject* root) { _root = root; }

    /// Resolves an object reference once the whole tree exists; `set` gets nullptr (and a warning) when missing.
    void ResolveObject(const Json& path, std::function<void(SceneObject*)> set);
    /// The same with the site to name when it is missing (for paths made from a field's text).
    void ResolveObject(const Json& path, ReferenceSite site, std::function<void(SceneObject*)> set);
    /// Resolves a list of object references into `field` (missing ones stay null).
    void ResolveObjects(const Json& paths, std::vector<SceneObject*>& field);
    /// The same into references that read null once those objects are destroyed.
    void ResolveObjects(const Json& paths, std::vector<ObjectRef>& field);
    /// Resolves "path#Type" (or a plain path: the first component of T on that object).
    template <class T>
    void ResolveComponent(const Json& ref, T*& field);
    /// The same into a reference that reads null once that component is destroyed.
    template <class T>
    void ResolveComponent(const Json& ref, ComponentRef<T>& field);
    /// Resolves a list of references.
    template <class T>
    void ResolveComponents(const Json& refs, std::vector<T*>& field);
    template <class T>
    void ResolveComponents(const Json& refs, std::vector<ComponentRef<T>>& field);

    /// Runs the deferred resolutions (called by the builder), those of nested templates first.
    void Finish();
    /// A context for a template built inside this one; it resolves when this one finishes,
    /// so its "/..." paths may name objects built after it.
    TemplateContext& Nested(SceneObject* root);
    SceneObject* Lookup(std::string_view path) const;
    Component* LookupComponent(std::string_view ref) const;

private:
    Scene* _scene;
    SceneObject* _root;
    std::vector<std::function<void()>> _pending;
    std::vector<std::unique_ptr<TemplateContext>> _nested;
};

}  // namespace Torvik::Engine
