/*
 * Turns JSON recipes into trees of scene objects and reports faults in content by file, object and
 * key. Scene files and templates both end in SceneBuilderTools::BuildObject, which calls itself
 * for children and, through BuildTemplate, for included templates. Reference fields are queued
 * while the objects are built; TemplateContext::Finish sets them once the whole tree exists, after
 * the template's root is known and before the build ends. A thread-local stack of build sites is
 * what lets an error deep inside a component's Configure name its place. Component types, callable
 * methods and loaded templates sit in process-wide maps, and a type has to be registered before
 * content that names it is built.
 */
#include "platform/engine/Template.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/detail/EngineCore.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

namespace Torvik::Engine {

namespace {
// What the registry knows of a type. The factory is empty for abstract types, while the caster is
// still there, so such a type can be searched for but not created.
struct TypeEntry {
    ComponentTypes::Factory factory;
    ComponentTypes::Caster caster;
};
// The map is a function-local static, built on the first call, so registrations made during static
// initialization work in whatever order the source files are initialized. std::less<> allows
// lookups by string_view without building a string.
std::map<std::string, TypeEntry, std::less<>>& Types() {
    static std::map<std::string, TypeEntry, std::less<>> t;
    return t;
}
// Keys are "Type.Method", as joined by RegisterMethod and FindMethod.
std::map<std::string, ComponentTypes::Invoker, std::less<>>& Methods() {
    static std::map<std::string, ComponentTypes::Invoker, std::less<>> m;
    return m;
}
// Owns the templates. Each one sits behind a unique_ptr, so the addresses handed out by Get and
// FromJson don't depend on where the map keeps its entries.
std::map<std::string, std::unique_ptr<Template>, std::less<>>& TemplateCache() {
    static std::map<std::string, std::unique_ptr<Template>, std::less<>> c;
    return c;
}
}  // namespace

// ---------------------------------------------------------------- build sites

// While a recipe is built, a stack of sites says which file, object and fields are being read, so
// every fault (a bad type, an unknown key, a reference that names nothing) can say where it is.
namespace {
constexpr int MaxJsonDepth = 200;    // arrays and objects inside each other in one file
constexpr int MaxObjectDepth = 64;   // objects inside objects, through templates too

struct BuildSite {
    std::string File;
    std::string Object;            // "/Canvas/Bar"; empty before the object exists
    std::string Prefix;            // what the fields are: "" for the object itself, "Image" for a component
    const Json* Fields = nullptr;  // the recipe or component fields being read
    bool Standalone = false;       // a template checked on its own
};
// Innermost site last. Its Fields pointers are not owned: the JSON they point to must outlive the
// site.
thread_local std::vector<BuildSite> t_sites;
thread_local std::vector<std::string> t_templateChain;  // templates being built, outermost first
thread_local int t_objectDepth = 0;

// Pushes a site for the length of a scope. The accessors return the top of the stack, not a site
// remembered by this object, so use them only while no inner SiteScope is alive.
class SiteScope {
public:
    // Starts from a copy of the enclosing site, so a component inherits the file, object and
    // Standalone flag and overwrites just what differs.
    SiteScope() : SiteScope(t_sites.empty() ? BuildSite{} : t_sites.back()) {}
    explicit SiteScope(BuildSite site) { t_sites.push_back(std::move(site)); }
    ~SiteScope() { t_sites.pop_back(); }
    SiteScope(const SiteScope&) = delete;
    SiteScope& operator=(const SiteScope&) = delete;
    BuildSite& operator*() { return t_sites.back(); }
    BuildSite* operator->() { return &t_sites.back(); }
};

// The path of `target` inside `node` ("clips[1].length"); `targetObject` matches an object's map.
bool PathTo(const Json& node, const void* target, bool targetObject, std::string& path, int depth = 0) {
    // Values are matched by address, not by content: two equal numbers in a recipe stay distinct,
    // and a copy of a value is not found.
    if (targetObject ? (node.is_object() && node.get_ptr<const Json::object_t*>() == target) : &node == target)
        return true;
    if (depth > MaxJsonDepth) return false;
    // The path is extended in place and cut back to this length after each failed branch, so on
    // failure the caller gets it back unchanged. For clips[1].length it grows as "clips",
    // "clips[1]", "clips[1].length".
    const size_t mark = path.size();
    if (node.is_object()) {
        for (const auto& item : node.items()) {
            path += (path.empty() ? "" : ".") + item.key();
            if (PathTo(item.value(), target, targetObject, path, depth + 1)) return true;
            path.resize(mark);
        }
    } else if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i) {
            path += "[" + std::to_string(i) + "]";
            if (PathTo(node[i], target, targetObject, path, depth + 1)) return true;
            path.resize(mark);
        }
    }
    return false;
}

// Joins with a dot except before an index: "Image" and "color" give "Image.color", "Image" and
// "[0]" give "Image[0]". An empty side adds no dot.
std::string JoinKey(const std::string& prefix, const std::string& key) {
    if (prefix.empty()) return key;
    if (key.empty()) return prefix;
    return prefix + (key.front() == '[' ? "" : ".") + key;
}

// The key of `value` in the current fields or, without one, the key looked up last: the one whose
// conversion just threw.
std::string KeyAtSite(const BuildSite& site, const Json* value) {
    std::string path;
    // An explicit value is tried first, then the last lookup. If neither lies inside the current
    // fields, for instance because the last lookup was in another file's JSON, the bare prefix is
    // the answer rather than a wrong key.
    if (site.Fields) {
        if (value && PathTo(*site.Fields, value, false, path)) return JoinKey(site.Prefix, path);
        const auto& last = LastContentLookup();
        path.clear();
        if (last.Object && PathTo(*site.Fields, last.Object, true, path))
            return JoinKey(site.Prefix, JoinKey(path, last.Key));
    }
    return site.Prefix;
}

// With no site on the stack the file, object and key stay empty and only the message is filled in.
ContentError ErrorAtSite(std::string message, const Json* value = nullptr) {
    ContentError e;
    if (!t_sites.empty()) {
        const BuildSite& site = t_sites.back();
        e.File = site.File;
        e.Object = site.Object;
        e.Key = KeyAtSite(site, value);
    }
    e.Message = std::move(message);
    return e;
}

void ReportAtSite(std::string message, const Json* value = nullptr) {
    ContentErrors::Report(ErrorAtSite(std::move(message), value));
}

// nlohmann's texts start with "[json.exception.type_error.302] "; the rest says it well enough.
std::string Plain(const std::exception& e) {
    std::string_view text = e.what();
    if (text.starts_with("[json.exception.")) {
        auto close = text.find("] ");
        if (close != std::string_view::npos) text.remove_prefix(close + 2);
    }
    return std::string(text);
}

// Counts nested lists and objects, the root being 1: {"a": [1]} gives 2, and a lone number gives
// 0. It uses its own stack instead of recursion, since its job is to meet files too deep to
// recurse into.
int JsonDepth(const Json& root) {
    int deepest = 0;
    std::vector<std::pair<const Json*, int>> stack{{&root, 1}};
    while (!stack.empty()) {
        auto [node, depth] = stack.back();
        stack.pop_back();
        if (!node->is_structured()) continue;
        deepest = std::max(deepest, depth);
        // One node past the limit settles the matter, so the walk stops. Beyond the limit the
        // result means "too deep" and is not the exact depth.
        if (depth > MaxJsonDepth) break;
        for (const auto& child : *node) stack.push_back({&child, depth + 1});
    }
    return deepest;
}

// The closest key the code asked for, when one is a likely misspelling of `key`.
std::string Suggestion(const Json::object_t& map, const std::string& key) {
    auto distance = [](std::string_view a, std::string_view b) {
        // Edit distance with a single row: before step i, row[j] is the cost of turning the first
        // i - 1 characters of a into the first j of b. `diagonal` keeps the upper-left value that
        // the row has already overwritten. Case is ignored, so "Color" and "color" are 0 apart.
        std::vector<size_t> row(b.size() + 1);
        for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
        for (size_t i = 1; i <= a.size(); ++i) {
            size_t diagonal = row[0];
            row[0] = i;
            for (size_t j = 1; j <= b.size(); ++j) {
                size_t above = row[j];
                bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                            std::tolower(static_cast<unsigned char>(b[j - 1]));
                row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
                diagonal = above;
            }
        }
        return row[b.size()];
    };
    std::string best;
    // Starting at 3 with a strict comparison accepts distances up to 2: "colr" suggests "color"
    // (1), while a key three edits away suggests nothing. On a tie the key met first stays.
    size_t bestDistance = 3;
    for (const auto& read : map.ReadKeys()) {
        // A key that was asked for and is present found its own value, so it can't be what the
        // unknown key was meant to be.
        if (map.count(read) > 0) continue;
        size_t d = distance(read, key);
        if (d < bestDistance) bestDistance = d, best = read;
    }
    return best;
}

// Every key under `node` that no code asked for; `deep` goes into nested objects and lists.
void ReportUnread(const Json& node, const std::string& path, bool deep, int depth = 0) {
    // Relies on the marks left by earlier lookups, so call it after the code that reads the fields
    // has finished; before that, valid keys would be reported.
    if (depth > MaxJsonDepth) return;
    if (node.is_object()) {
        const auto& map = node.get_ref<const Json::object_t&>();
        for (const auto& item : node.items()) {
            std::string key = JoinKey(path, item.key());
            // An unread key is reported once and not entered: naming everything below it would
            // repeat the same mistake.
            if (!map.WasRead(item.key())) {
                std::string near = Suggestion(map, item.key());
                ContentError e = ErrorAtSite("");
                // ErrorAtSite supplies the file and object, but its key would be that of the last
                // lookup, so the unread key's own path replaces it.
                e.Key = JoinKey(t_sites.empty() ? std::string() : t_sites.back().Prefix, key);
                e.Message = near.empty() ? "unknown key; nothing reads it"
                                         : fmt::format("unknown key; nothing reads it (did you mean \"{}\"?)", near);
                ContentErrors::Report(std::move(e));
            } else if (deep) {
                ReportUnread(item.value(), key, deep, depth + 1);
            }
        }
    } else if (deep && node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i)
            ReportUnread(node[i], path + "[" + std::to_string(i) + "]", deep, depth + 1);
    }
}
}  // namespace

ContentError ContentErrorHere(std::string message) { return ErrorAtSite(std::move(message)); }

// Takes down the place now, because the reference is resolved later in Finish, when the sites that
// describe it have been popped.
ReferenceSite NoteReference(const Json& reference) {
    ReferenceSite site;
    site.Where = ErrorAtSite("", &reference);
    bool absolute = reference.is_string() && reference.get_ref<const std::string&>().starts_with("/");
    // In a standalone template "/Canvas/Bar" goes unchecked, since the scene that would hold it
    // isn't there. "Body/Glass" is looked up from the template's own root and is still checked.
    site.Checked = !(absolute && !t_sites.empty() && t_sites.back().Standalone);
    return site;
}

void ReportMissing(const ReferenceSite& site, std::string_view reference) {
    if (!site.Checked) return;
    ContentError e = site.Where;
    e.Message = fmt::format("\"{}\" names nothing", reference);
    ContentErrors::Report(std::move(e));
}

void ThrowUnknownChoice(const Json& value, const std::vector<std::string_view>& choices) {
    // Separators depend on the position: three choices read "a", "b" or "c", two read "a" or "b",
    // and one stands alone.
    std::string list;
    for (size_t i = 0; i < choices.size(); ++i)
        list += fmt::format("{}\"{}\"", i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ", choices[i]);
    throw std::invalid_argument(fmt::format("{} is not one of {}", JsonShort(value), list));
}

// ---------------------------------------------------------------- ComponentTypes

void ComponentTypes::RegisterFactory(const std::string& name, Factory factory, Caster caster) {
    // Registering a name again replaces its earlier entry.
    Types()[name] = {std::move(factory), caster};
}

bool ComponentTypes::IsRegistered(std::string_view name) { return Types().count(name) > 0; }

Component* ComponentTypes::Add(SceneObject& object, std::string_view name) {
    auto it = Types().find(name);
    // IsRegistered is also true for an abstract type, so the empty factory needs its own test
    // here.
    if (it == Types().end() || !it->second.factory) {
        Log::Error("Unknown component type \"{}\" on \"{}\".", name, object.Path());
        return nullptr;
    }
    return &it->second.factory(object);
}

Component* ComponentTypes::Find(const SceneObject& object, std::string_view name) {
    auto it = Types().find(name);
    if (it == Types().end()) return nullptr;
    // The caster is a dynamic_cast when the type came through Register, so a base type's name also
    // finds components derived from it. The first match in the object's component order is
    // returned.
    for (const auto& c : object.Components())
        if (auto* found = it->second.caster(c.get())) return found;
    return nullptr;
}

bool ComponentTypes::Is(Component& component, std::string_view name) {
    auto it = Types().find(name);
    return it != Types().end() && it->second.caster(&component) != nullptr;
}

void ComponentTypes::RegisterMethod(const std::string& type, const std::string& method, Invoker invoker) {
    Methods()[type + "." + method] = std::move(invoker);
}

const ComponentTypes::Invoker* ComponentTypes::FindMethod(std::string_view type, std::string_view method) {
    std::string key = std::string(type) + "." + std::string(method);
    auto it = Methods().find(key);
    // The pointer refers to the map's own entry. std::map doesn't move its entries, so it stays
    // valid when further methods are registered.
    return it == Methods().end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- TemplateContext

void TemplateContext::ResolveObject(const Json& path, std::function<void(SceneObject*)> set) {
    ResolveObject(path, NoteReference(path), std::move(set));
}

void TemplateContext::ResolveObject(const Json& path, ReferenceSite site, std::function<void(SceneObject*)> set) {
    // Null means "no reference": `set` is never called and the field keeps its value.
    if (path.is_null()) return;
    // Thrown at once, during Configure, so that the builder can report it with the key still at
    // hand. Only the lookup itself waits for Finish.
    if (!path.is_string()) throw std::invalid_argument("is a path of object names (\"/Canvas/Bar\"), not " + JsonShort(path));
    std::string text = path.get<std::string>();
    // The step captures this context by address and the text by copy. The context must therefore
    // stay where it is until Finish, but the JSON need not survive. When nothing is found, `set`
    // still runs, with null.
    _pending.push_back([this, text, set = std::move(set), site = std::move(site)] {
        SceneObject* o = Lookup(text);
        if (!o) ReportMissing(site, text);
        set(o);
    });
}

void TemplateContext::ResolveObjects(const Json& paths, std::vector<SceneObject*>& field) {
    if (!paths.is_array()) return;
    // Sized once, up front: the queued steps hold the vector by reference and write by index, so
    // it must live and keep its length until Finish. A null entry leaves its slot empty and the
    // others keep their positions.
    field.assign(paths.size(), nullptr);
    for (size_t i = 0; i < paths.size(); ++i) ResolveObject(paths[i], [&field, i](SceneObject* o) { field[i] = o; });
}

void TemplateContext::ResolveObjects(const Json& paths, std::vector<ObjectRef>& field) {
    if (!paths.is_array()) return;
    field.assign(paths.size(), ObjectRef());
    for (size_t i = 0; i < paths.size(); ++i) ResolveObject(paths[i], [&field, i](SceneObject* o) { field[i] = o; });
}

TemplateContext& TemplateContext::Nested(SceneObject* root) {
    // Held through a pointer so that the context's address survives growth of the list; queued
    // steps and the caller refer to it.
    _nested.push_back(std::make_unique<TemplateContext>(*_scene, root));
    return *_nested.back();
}

void TemplateContext::Finish() {
    // Both lists are moved out before they run, so a step that queues another can't disturb the
    // loop, and a second Finish doesn't repeat old steps. Nested contexts go first: an included
    // template's references are set before those of the recipe around it.
    auto nested = std::move(_nested);
    _nested.clear();
    for (auto& n : nested) n->Finish();
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& p : pending) p();
}

SceneObject* TemplateContext::Lookup(std::string_view path) const {
    if (path.empty()) return nullptr;
    if (path == ".") return _root;
    // Without a root, as in a scene file, relative paths are searched from the scene too, so
    // "Canvas/Bar" and "/Canvas/Bar" both go to FindPath.
    if (path.front() == '/' || !_root) return _scene->FindPath(path);
    return _root->FindChild(path);
}

Component* TemplateContext::LookupComponent(std::string_view ref) const {
    auto hash = ref.find('#');
    // Splits at the first '#': "/Transition#SceneLoader" gives the object path "/Transition" and
    // the type "SceneLoader". With nothing before the '#', the type is looked for on the root.
    if (hash == std::string_view::npos) return nullptr;
    std::string_view path = ref.substr(0, hash);
    SceneObject* o = path.empty() ? _root : Lookup(path);
    return o ? ComponentTypes::Find(*o, ref.substr(hash + 1)) : nullptr;
}

// ---------------------------------------------------------------- helpers

std::string JsonShort(const Json& value) {
    constexpr size_t Longest = 60;
    std::string text = value.dump();
    // The limit includes the dots: a longer text keeps its first 57 characters and gains three, 60
    // in all.
    if (text.size() > Longest) text = text.substr(0, Longest - 3) + "...";
    return text;
}

Vec3 JsonVec3(const Json& j, const Vec3& fallback) {
    if (j.is_null()) return fallback;
    // The text has no subject because the builder reports it next to the key. Elements that aren't
    // numbers throw from get<float>().
    if (!j.is_array() || j.size() != 3) throw std::invalid_argument("is [x, y, z], not " + JsonShort(j));
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

Vec4 JsonColor(const Json& j, const Vec4& fallback) {
    if (j.is_null()) return fallback;
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // Checking the digits first matters because std::stoi alone would also take signs and
        // leading spaces, or stop early at a bad character.
        bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                   std::all_of(s.begin() + 1, s.end(), [](unsigned char c) { return std::isxdigit(c); });
        if (!hex) throw std::invalid_argument("a colour is \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a], not " + JsonShort(j));
        // Two hex digits become 0 to 1: "#ff8000" gives 255/255 = 1, 128/255 = about 0.5, and 0,
        // with alpha 1 as the short form has none. Numbers in the list form are taken as they are,
        // without scaling.
        auto byte = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
        return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4)
        throw std::invalid_argument("a colour is \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a], not " + JsonShort(j));
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
}

// ---------------------------------------------------------------- building

// A missing file is reported where it was asked for (the object and key that name it); a file that
// is cut short or too deep is reported against itself.
Json SceneBuilderTools::ParseContent(std::string_view relativePath, std::string_view text) {
    Json j;
    try {
        j = Json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const std::exception& e) {
        ContentErrors::Report({std::string(relativePath), "", "", "is not valid JSON: " + Plain(e)});
        return nullptr;
    }
    // Measured before the value is handed out, because later walks over it, PathTo and
    // ReportUnread among them, are recursive.
    if (JsonDepth(j) > MaxJsonDepth) {
        ContentErrors::Report({std::string(relativePath), "", "",
                               fmt::format("nests lists and objects more than {} deep", MaxJsonDepth)});
        return nullptr;
    }
    return j;
}

Json SceneBuilderTools::ReadContent(std::string_view relativePath) {
    std::string path = Paths::ContentDir() + "/" + std::string(relativePath);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Without a site nobody is naming the file, so the error is filed under its own path.
        // Otherwise no value is passed on, and KeyAtSite falls back to the key looked up last.
        if (t_sites.empty()) ContentErrors::Report({std::string(relativePath), "", "", "the file is missing"});
        else ReportAtSite(fmt::format("names content/{}, which is missing", relativePath));
        return nullptr;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseContent(relativePath, text);
}

namespace {
void ApplyObjectFields(SceneObject& o, const Json& r) {
    // Only keys that are present are applied, which is how a recipe overrides its template's root:
    // what it doesn't mention stays as the template set it. The first value that throws ends the
    // function, leaving the later fields unapplied.
    if (r.contains("name")) o.SetName(r["name"].get<std::string>());
    if (r.contains("tag")) o.SetTag(r["tag"].get<std::string>());
    if (r.contains("layer")) o.SetLayer(r["layer"].get<int>());
    Transform& t = o.GetTransform();
    if (r.contains("position")) t.SetLocalPosition(JsonVec3(r["position"]));
    if (r.contains("rotation")) t.SetLocalEulerAngles(JsonVec3(r["rotation"]));
    if (r.contains("scale")) {
        const Json& s = r["scale"];
        // A single number scales evenly: 2 becomes (2, 2, 2).
        t.SetLocalScale(s.is_number() ? Vec3(s.get<float>()) : JsonVec3(s, Vec3(1.0f)));
    }
}

// A list under `key` of the recipe, or nothing (and an error) when it is something else.
const Json* ListField(const Json& r, const char* key) {
    if (!r.contains(key)) return nullptr;
    const Json& list = r[key];
    if (list.is_array()) return &list;
    ReportAtSite("is a list, not " + std::string(list.type_name()), &list);
    return nullptr;
}

void BuildComponent(SceneObject& o, const Json& cj, size_t index, TemplateContext& ctx) {
    SiteScope site;
    // Until the type is known the component goes by its position, such as components[2]; after
    // that its type name is the prefix and errors read like "Image.color".
    site->Prefix = "components[" + std::to_string(index) + "]";
    site->Fields = &cj;
    if (!cj.is_object()) {
        ReportAtSite("is a component ({\"type\": ...}), not " + std::string(cj.type_name()));
        return;
    }
    const Json* type = cj.contains("type") ? &cj["type"] : nullptr;
    if (!type || !type->is_string() || !ComponentTypes::IsRegistered(type->get_ref<const std::string&>())) {
        ReportAtSite(type ? "is not a component type: " + JsonShort(*type) : "names no \"type\"", type);
        return;
    }
    const std::string& name = type->get_ref<const std::string&>();
    Component* c = ComponentTypes::Add(o, name);
    // Reached for an abstract type, which passes the check above; Add has already logged the
    // error.
    if (!c) return;
    site->Prefix = name;
    try {
        // Configure may queue references in ctx, and these are still unset when it returns. If it
        // throws, the component stays on the object with the fields set so far, and building goes
        // on with the next one.
        c->Configure(cj, ctx);
        if (cj.contains("enabled")) c->SetEnabled(cj["enabled"].get<bool>());
    } catch (const std::exception& e) {
        // The fields after the bad one were never read: naming them as unknown would only mislead.
        ReportAtSite(Plain(e));
        return;
    }
    // Deep, because nested objects and lists in the fields are read by Configure alone and get no
    // other check.
    ReportUnread(cj, "", /*deep=*/true);
}

void BuildComponentsAndChildren(Scene& scene, SceneObject& o, const Json& r, TemplateContext& ctx) {
    // Components come before children, each in list order. The children share ctx, so their
    // relative references start from the same root as this object's.
    if (const Json* list = ListField(r, "components"))
        for (size_t i = 0; i < list->size(); ++i) BuildComponent(o, (*list)[i], i, ctx);
    if (const Json* list = ListField(r, "children"))
        for (const auto& ch : *list) SceneBuilderTools::BuildObject(scene, ch, &o, ctx);
}

// Builds the template a recipe names; nullptr when it names none that can be built here.
SceneObject* BuildTemplate(Scene& scene, const Json& r, SceneObject* parent, TemplateContext& ctx) {
    const Json& ref = r["template"];
    if (!ref.is_string()) {
        ReportAtSite("is the path of a template under content/ (\"Prefabs/Props/Cone\"), not " + JsonShort(ref), &ref);
        return nullptr;
    }
    const std::string& path = ref.get_ref<const std::string&>();
    // Catches a template that includes itself directly or through others. If A includes B and B
    // names A, the chain holds A and B and the message ends in "A -> B -> A". The caller then
    // builds a plain object instead.
    if (std::find(t_templateChain.begin(), t_templateChain.end(), path) != t_templateChain.end()) {
        std::string chain;
        for (auto it = std::find(t_templateChain.begin(), t_templateChain.end(), path); it != t_templateChain.end(); ++it)
            chain += *it + " -> ";
        ReportAtSite(fmt::format("template \"{}\" includes itself: {}{}", path, chain, path), &ref);
        return nullptr;
    }
    const Template* t = Template::Get(path);
    // Get has already reported why, so no second error is added.
    if (!t) return nullptr;
    t_templateChain.push_back(path);
    // From here faults belong to the template's file, not to the one that includes it; only
    // Standalone carries over.
    SiteScope file(BuildSite{path + ".json", "", "", nullptr, t_sites.empty() ? false : t_sites.back().Standalone});
    // A separate context makes the template's relative references start at its own root. That root
    // doesn't exist yet, so it is set after the build, in time for Finish.
    TemplateContext& inner = ctx.Nested(nullptr);
    SceneObject* o = &SceneBuilderTools::BuildObject(scene, t->Recipe(), parent, inner);
    inner.SetRoot(o);
    t_templateChain.pop_back();
    return o;
}

// The object's path for messages before the object exists: under a parent "Canvas", the name "Bar"
// gives "/Canvas/Bar". BuildObject replaces it with the real path once the name has been applied.
std::string ChildPath(const SceneObject* parent, const Json& r) {
    std::string name = "Object";
    if (r.is_object() && r.contains("name") && r["name"].is_string()) name = r["name"].get<std::string>();
    // An object named only by its template goes by that template until the template names it.
    else if (r.is_object() && r.contains("template") && r["template"].is_string())
        name = "<" + r["template"].get<std::string>() + ">";
    return parent ? "/" + parent->Path() + "/" + name : "/" + name;
}

// Counts BuildObject calls in progress on this thread. An object that includes a template takes
// two levels, one for the including recipe and one for the template's root.
struct DepthScope {
    DepthScope() { ++t_objectDepth; }
    ~DepthScope() { --t_objectDepth; }
};
}  // namespace

SceneObject& SceneBuilderTools::BuildObject(Scene& scene, const Json& r, SceneObject* parent, TemplateContext& ctx) {
    DepthScope depth;
    SiteScope site;
    site->Object = ChildPath(parent, r);
    site->Prefix.clear();
    site->Fields = &r;
    // A bad recipe still yields an empty object, as the function returns a reference and callers
    // rely on getting one.
    if (!r.is_object()) {
        ReportAtSite("an object is {\"name\": ...}, not " + std::string(r.type_name()));
        return scene.CreateObject("Object", parent);
    }
    if (t_objectDepth > MaxObjectDepth) {
        // Deeper objects are left out rather than built until the stack runs out.
        ReportAtSite(fmt::format("objects nest more than {} deep (templates included); the rest is left out",
                                 MaxObjectDepth));
        return scene.CreateObject("Object", parent);
    }
    SceneObject* o = nullptr;
    if (r.contains("template")) o = BuildTemplate(scene, r, parent, ctx);
    // Covers both a recipe without a template and one whose template could not be built, so its
    // own fields, components and children are still used.
    if (!o) o = &scene.CreateObject("Object", parent);
    // Caught per object, so one bad value costs a few fields and not the rest of the tree.
    try {
        ApplyObjectFields(*o, r);
    } catch (const std::exception& e) {
        ReportAtSite(Plain(e));
    }
    site->Object = "/" + o->Path();
    BuildComponentsAndChildren(scene, *o, r, ctx);
    try {
        if (r.contains("active") && !r["active"].get<bool>()) o->SetActive(false);
    } catch (const std::exception& e) {
        ReportAtSite(Plain(e));
    }
    // Shallow, because components and children have each been checked under their own site.
    ReportUnread(r, "", /*deep=*/false);
    return *o;
}

namespace {
bool BuildSceneJson(Scene& scene, std::string_view path, const Json& file, bool standalone) {
    // The reader has already dealt with a file it could not parse or find.
    if (file.is_null()) return false;
    SiteScope site(BuildSite{std::string(path), "", "", &file, standalone});
    const Json* objects = file.is_object() && file.contains("objects") ? &file["objects"] : nullptr;
    if (!objects || !objects->is_array()) {
        ReportAtSite("a scene file is {\"objects\": [...]}");
        return false;
    }
    auto& core = detail::CoreOf(Engine::Current());
    core.BeginBuild();
    // References in a scene file are paths from the scene's roots.
    TemplateContext ctx(scene, nullptr);
    for (const auto& r : *objects) SceneBuilderTools::BuildObject(scene, r, nullptr, ctx);
    // Runs once all the objects exist, so a reference may name one that comes later in the file,
    // and before EndBuild, so the references are set by the time the build closes.
    ctx.Finish();
    core.EndBuild();
    ReportUnread(file, "", /*deep=*/false);
    // True means the file had the right shape and was built; faults in single objects are reported
    // but don't change the result.
    return true;
}
}  // namespace

bool SceneBuilderTools::BuildFile(Scene& scene, std::string_view path) {
    // The parsed file is a temporary that lives until BuildSceneJson returns, long enough for the
    // sites that point into it.
    return BuildSceneJson(scene, path, ReadContent(path), false);
}

bool SceneBuilderTools::BuildSceneText(Scene& scene, std::string_view path, std::string_view text) {
    return BuildSceneJson(scene, path, ParseContent(path, text), false);
}

// ---------------------------------------------------------------- Template

std::string Template::Name() const { return std::filesystem::path(_path).stem().string(); }

SceneObject& Template::Build(SceneObject* parent, const Vec3* position, const Quat* rotation) const {
    // A parent decides the scene; the active one is consulted only without a parent, and having
    // none then throws.
    Scene* scene = parent ? &parent->GetScene() : SceneManager::Active();
    if (!scene) throw std::logic_error("Template::Instantiate needs an active scene.");
    return BuildInto(*scene, parent, position, rotation, false);
}

SceneObject& Template::BuildInto(Scene& scene, SceneObject* parent, const Vec3* position, const Quat* rotation,
                                 bool standalone) const {
    auto& core = detail::CoreOf(Engine::Current());
    core.BeginBuild();
    // The template's own path opens the chain, so an include further down that leads back to it is
    // recognized.
    t_templateChain.push_back(_path);
    SiteScope site(BuildSite{_path + ".json", "", "", nullptr, standalone});
    TemplateContext ctx(scene, nullptr);
    SceneObject& root = SceneBuilderTools::BuildObject(scene, _recipe, parent, ctx);
    // Applied after the recipe's own fields, so the caller's position and rotation win. Both must
    // be given for either to count.
    if (position && rotation) root.GetTransform().SetPositionAndRotation(*position, *rotation);
    // The root has to be set before Finish, or "." and paths such as "Body/Glass" would not start
    // from this template.
    ctx.SetRoot(&root);
    ctx.Finish();
    t_templateChain.pop_back();
    core.EndBuild();
    // Tested after EndBuild, so the refresh is skipped here while an enclosing build is still
    // open.
    if (scene.IsLive() && !core.Building()) core.RefreshTree(root);
    return root;
}

SceneObject& Template::Instantiate(const Vec3& position, const Quat& rotation, SceneObject* parent) const {
    return Build(parent, &position, &rotation);
}

SceneObject& Template::Instantiate(SceneObject* parent) const { return Build(parent, nullptr, nullptr); }

const Template* Template::Get(std::string_view path) {
    auto& cache = TemplateCache();
    auto it = cache.find(path);
    if (it != cache.end()) return it->second.get();
    Json recipe = SceneBuilderTools::ReadContent(std::string(path) + ".json");
    // Failures aren't cached: the next request reads the file again and reports again.
    if (recipe.is_null()) return nullptr;
    if (!recipe.is_object()) {
        ContentErrors::Report({std::string(path) + ".json", "", "", "a template is one object ({\"name\": ...})"});
        return nullptr;
    }
    auto t = std::make_unique<Template>(std::string(path), std::move(recipe));
    // Taken before the move, which leaves `t` empty. The cache keeps ownership; callers only
    // borrow the template.
    const Template* raw = t.get();
    cache.emplace(std::string(path), std::move(t));
    return raw;
}

const Template& Template::FromJson(std::string path, Json recipe) {
    auto t = std::make_unique<Template>(path, std::move(recipe));
    const Template& ref = *t;
    // Replaces any template cached under this path and destroys the old one, so pointers to it
    // must no longer be used. Later calls to Get with this path return the new one without reading
    // a file.
    TemplateCache()[path] = std::move(t);
    return ref;
}

// ---------------------------------------------------------------- ResourceFolder

std::vector<const Template*> ResourceFolder::LoadAll(std::string_view folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    fs::path dir = fs::path(Paths::ContentDir()) / std::string(folder);
    // With an error code the iterator doesn't throw when the folder can't be opened: the loop is
    // skipped, a warning is logged and the list comes back empty. Subfolders aren't entered.
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") names.push_back(e.path().stem().string());
    if (ec) Log::Warning("Resource folder {} cannot be read: {}", dir.string(), ec.message());
    // Directory iteration has no specified order, so sorting keeps the result the same from run to
    // run.
    std::sort(names.begin(), names.end());
    std::vector<const Template*> out;
    // The extension was dropped above because Get adds ".json" itself. Templates that fail to load
    // are left out, so the list can be shorter than the folder.
    for (const auto& n : names)
        if (const Template* t = Template::Get(std::string(folder) + "/" + n)) out.push_back(t);
    return out;
}

}  // namespace Torvik::Engine
