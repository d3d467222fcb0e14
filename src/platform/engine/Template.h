#pragma once
// Templates: named recipes from content files that build trees of scene objects.
//
// A recipe is JSON:
//   { "name": "Car", "tag": "Player", "layer": 0, "active": true,
//     "position": [0,0,0], "rotation": [0,90,0] (Euler degrees), "scale": [1,1,1],
//     "components": [ { "type": "SceneLoader", ...designer-set fields... } ],
//     "children": [ ...recipes... ],
//     "template": "Prefabs/Props/Cone"   (build that template here; this recipe's keys override its root) }
// A reference field holds a path of object names: "/Canvas/Bar" from the scene's roots,
// "Body/Glass" from the template's root, "." for the root itself; a component reference
// is the object path plus "#Type" ("/Transition#SceneLoader").

#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Torvik::Engine {

class Component;
class SceneObject;
class Scene;
using Json = nlohmann::json;

/// Logs a content reference that names nothing.
void ReportMissing(std::string_view reference);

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
    /// Resolves a list of object references into `field` (missing ones stay null).
    void ResolveObjects(const Json& paths, std::vector<SceneObject*>& field);
    /// Resolves "path#Type" (or a plain path: the first component of T on that object).
    template <class T>
    void ResolveComponent(const Json& ref, T*& field);
    /// Resolves a list of references.
    template <class T>
    void ResolveComponents(const Json& refs, std::vector<T*>& field);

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

/// Registry of component types that content files may name.
class ComponentTypes {
public:
    using Factory = std::function<Component&(SceneObject&)>;
    using Caster = Component* (*)(Component*);
    /// Makes T nameable in content; abstract types can be named in references but not created.
    template <class T>
    static void Register(const std::string& name) {
        Factory f;
        if constexpr (!std::is_abstract_v<T>) f = [](SceneObject& o) -> Component& { return o.AddComponent<T>(); };
        RegisterFactory(name, std::move(f), [](Component* c) -> Component* { return dynamic_cast<T*>(c); });
    }
    static void RegisterFactory(const std::string& name, Factory factory, Caster caster);
    static bool IsRegistered(std::string_view name);
    /// Adds the named component; nullptr (and an error) when unknown.
    static Component* Add(SceneObject& object, std::string_view name);
    /// First component of a registered type name on the object.
    static Component* Find(const SceneObject& object, std::string_view name);

    /// Methods that designer-wired events may call: void(), or void(x) with x int, float, bool or text.
    using Invoker = std::function<void(Component&, const Json& argument)>;
    static void RegisterMethod(const std::string& type, const std::string& method, Invoker invoker);
    template <auto Method>
    static void Method(const std::string& type, const std::string& name);
    static const Invoker* FindMethod(std::string_view type, std::string_view method);
};

/// A named recipe loaded from content/<path>.json.
class Template {
public:
    Template(std::string path, Json recipe) : _path(std::move(path)), _recipe(std::move(recipe)) {}
    const std::string& Path() const { return _path; }
    /// The file name without folder and extension.
    std::string Name() const;
    const Json& Recipe() const { return _recipe; }

    /// Builds the tree in the active scene (under `parent` when given); it wakes once complete.
    SceneObject& Instantiate(const Vec3& position, const Quat& rotation, SceneObject* parent = nullptr) const;
    SceneObject& Instantiate(SceneObject* parent = nullptr) const;

    /// The template at content/<path>.json, loaded once; nullptr (and an error) when missing or invalid.
    static const Template* Get(std::string_view path);
    /// A template made from JSON in code (tests).
    static const Template& FromJson(std::string path, Json recipe);

private:
    SceneObject& Build(SceneObject* parent, const Vec3* position, const Quat* rotation) const;

    std::string _path;
    Json _recipe;
};

/// A folder of templates under content/, listed in file-name order.
class ResourceFolder {
public:
    static std::vector<const Template*> LoadAll(std::string_view folder);
};

/// Builds recipes into a scene; used by scene builders and templates.
class SceneBuilderTools {
public:
    /// Builds every object of a scene file (content/<path>.json: {"objects": [recipes]}) into `scene`.
    static bool BuildFile(Scene& scene, std::string_view path);
    /// Builds one recipe under `parent`; references resolve when `context.Finish()` runs.
    static SceneObject& BuildObject(Scene& scene, const Json& recipe, SceneObject* parent, TemplateContext& context);
    /// Reads a JSON content file; null (and an error) when missing or invalid.
    static Json ReadContent(std::string_view relativePath);
};

// ---- helpers for Configure ----
Vec3 JsonVec3(const Json& j, const Vec3& fallback = Vec3(0.0f));
Vec4 JsonColor(const Json& j, const Vec4& fallback = Vec4(1.0f));

template <class T>
void TemplateContext::ResolveComponent(const Json& ref, T*& field) {
    if (!ref.is_string()) return;
    std::string text = ref.get<std::string>();
    _pending.push_back([this, text, &field] {
        auto hash = text.find('#');
        if (hash != std::string::npos) {
            field = dynamic_cast<T*>(LookupComponent(text));
        } else if (auto* o = Lookup(text)) {
            field = o->template GetComponent<T>();
        } else {
            field = nullptr;
        }
        if (!field) ReportMissing(text);
    });
}

template <class T>
void TemplateContext::ResolveComponents(const Json& refs, std::vector<T*>& field) {
    if (!refs.is_array()) return;
    field.assign(refs.size(), nullptr);
    for (size_t i = 0; i < refs.size(); ++i) ResolveComponent(refs[i], field[i]);
}

namespace detail {
template <class T>
struct MethodTraits;
template <class C>
struct MethodTraits<void (C::*)()> {
    using Class = C;
    static void Call(C& c, void (C::*m)(), const Json&) { (c.*m)(); }
};
template <class C, class A>
struct MethodTraits<void (C::*)(A)> {
    using Class = C;
    static void Call(C& c, void (C::*m)(A), const Json& arg) {
        using V = std::decay_t<A>;
        if (arg.is_null()) (c.*m)(V{});
        else (c.*m)(arg.get<V>());
    }
};
}  // namespace detail

template <auto M>
void ComponentTypes::Method(const std::string& type, const std::string& name) {
    using Traits = detail::MethodTraits<decltype(M)>;
    RegisterMethod(type, name, [](Component& c, const Json& arg) {
        if (auto* t = dynamic_cast<typename Traits::Class*>(&c)) Traits::Call(*t, M, arg);
    });
}

}  // namespace Torvik::Engine
