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

#include "platform/engine/ContentError.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TemplateContext.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Torvik::Engine {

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
    /// The component is of the registered type `name` (or derives from it).
    static bool Is(Component& component, std::string_view name);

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

    /// Builds the tree into `scene`, live or not (the content check builds into a scene that never
    /// goes live); `standalone` leaves "/..." references unchecked, as only a scene can resolve them.
    SceneObject& BuildInto(Scene& scene, SceneObject* parent, const Vec3* position, const Quat* rotation,
                           bool standalone) const;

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
    /// The same for the text of a scene file that would live at `path`.
    static bool BuildSceneText(Scene& scene, std::string_view path, std::string_view text);
    /// Builds one recipe under `parent`; references resolve when `context.Finish()` runs.
    static SceneObject& BuildObject(Scene& scene, const Json& recipe, SceneObject* parent, TemplateContext& context);
    /// Reads a JSON content file; null (and a content error) when missing, invalid or nested too deep.
    static Json ReadContent(std::string_view relativePath);
    /// Parses the text of a content file that would live at `relativePath`; null (and a content error) when invalid.
    static Json ParseContent(std::string_view relativePath, std::string_view text);
};

// ---- helpers for Configure ----
/// The value as JSON text for a message, cut short when long.
std::string JsonShort(const Json& value);
/// [x, y, z]; `fallback` for null; anything else throws (the builder names the key).
Vec3 JsonVec3(const Json& j, const Vec3& fallback = Vec3(0.0f));
/// "#rrggbb", "#rrggbbaa" or [r, g, b(, a)]; `fallback` for null; anything else throws.
Vec4 JsonColor(const Json& j, const Vec4& fallback = Vec4(1.0f));
/// The text under `key` as one of `choices`; `fallback` when the key is absent. A text that is
/// not a choice throws, naming the choices: an unknown value must not quietly mean the default.
template <class E>
E JsonEnum(const Json& fields, std::string_view key, std::initializer_list<std::pair<std::string_view, E>> choices,
           E fallback);
/// Throws "\"text\" is not one of a, b or c" (the shared part of JsonEnum).
[[noreturn]] void ThrowUnknownChoice(const Json& value, const std::vector<std::string_view>& choices);

template <class T>
void TemplateContext::ResolveComponent(const Json& ref, T*& field) {
    if (ref.is_null()) return;
    if (!ref.is_string()) throw std::invalid_argument("is a reference (\"/Path/To/Object#Type\"), not " + JsonShort(ref));
    std::string text = ref.get<std::string>();
    _pending.push_back([this, text, &field, site = NoteReference(ref)] {
        auto hash = text.find('#');
        if (hash != std::string::npos) {
            field = dynamic_cast<T*>(LookupComponent(text));
        } else if (auto* o = Lookup(text)) {
            field = o->template GetComponent<T>();
        } else {
            field = nullptr;
        }
        if (!field) ReportMissing(site, text);
    });
}

template <class T>
void TemplateContext::ResolveComponent(const Json& ref, ComponentRef<T>& field) {
    // Resolved through a plain pointer kept with the pending step, then handed to the reference.
    auto found = std::make_shared<T*>(nullptr);
    const std::size_t before = _pending.size();
    ResolveComponent(ref, *found);
    if (_pending.size() != before) _pending.push_back([found, &field] { field = *found; });
}

template <class T>
void TemplateContext::ResolveComponents(const Json& refs, std::vector<T*>& field) {
    if (!refs.is_array()) return;
    field.assign(refs.size(), nullptr);
    for (size_t i = 0; i < refs.size(); ++i) ResolveComponent(refs[i], field[i]);
}

template <class T>
void TemplateContext::ResolveComponents(const Json& refs, std::vector<ComponentRef<T>>& field) {
    if (!refs.is_array()) return;
    field.assign(refs.size(), ComponentRef<T>());
    for (size_t i = 0; i < refs.size(); ++i) ResolveComponent(refs[i], field[i]);
}

template <class E>
E JsonEnum(const Json& fields, std::string_view key, std::initializer_list<std::pair<std::string_view, E>> choices,
           E fallback) {
    auto it = fields.find(key);
    if (it == fields.end()) return fallback;
    if (it->is_string())
        for (const auto& [text, value] : choices)
            if (it->template get_ref<const std::string&>() == text) return value;
    std::vector<std::string_view> names;
    for (const auto& c : choices) names.push_back(c.first);
    ThrowUnknownChoice(*it, names);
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
