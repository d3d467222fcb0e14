#include "platform/engine/Template.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/detail/EngineCore.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

namespace Torvik::Engine {

namespace {
struct TypeEntry {
    ComponentTypes::Factory factory;
    ComponentTypes::Caster caster;
};
std::map<std::string, TypeEntry, std::less<>>& Types() {
    static std::map<std::string, TypeEntry, std::less<>> t;
    return t;
}
std::map<std::string, ComponentTypes::Invoker, std::less<>>& Methods() {
    static std::map<std::string, ComponentTypes::Invoker, std::less<>> m;
    return m;
}
std::map<std::string, std::unique_ptr<Template>, std::less<>>& TemplateCache() {
    static std::map<std::string, std::unique_ptr<Template>, std::less<>> c;
    return c;
}
}  // namespace

void ReportMissing(std::string_view reference) {
    Log::Warning("Content reference \"{}\" names nothing; the field stays empty.", reference);
}

// ---------------------------------------------------------------- ComponentTypes

void ComponentTypes::RegisterFactory(const std::string& name, Factory factory, Caster caster) {
    Types()[name] = {std::move(factory), caster};
}

bool ComponentTypes::IsRegistered(std::string_view name) { return Types().count(name) > 0; }

Component* ComponentTypes::Add(SceneObject& object, std::string_view name) {
    auto it = Types().find(name);
    if (it == Types().end() || !it->second.factory) {
        Log::Error("Unknown component type \"{}\" on \"{}\".", name, object.Path());
        return nullptr;
    }
    return &it->second.factory(object);
}

Component* ComponentTypes::Find(const SceneObject& object, std::string_view name) {
    auto it = Types().find(name);
    if (it == Types().end()) return nullptr;
    for (const auto& c : object.Components())
        if (auto* found = it->second.caster(c.get())) return found;
    return nullptr;
}

void ComponentTypes::RegisterMethod(const std::string& type, const std::string& method, Invoker invoker) {
    Methods()[type + "." + method] = std::move(invoker);
}

const ComponentTypes::Invoker* ComponentTypes::FindMethod(std::string_view type, std::string_view method) {
    std::string key = std::string(type) + "." + std::string(method);
    auto it = Methods().find(key);
    return it == Methods().end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- TemplateContext

void TemplateContext::ResolveObject(const Json& path, std::function<void(SceneObject*)> set) {
    if (!path.is_string()) return;
    std::string text = path.get<std::string>();
    _pending.push_back([this, text, set = std::move(set)] {
        SceneObject* o = Lookup(text);
        if (!o) ReportMissing(text);
        set(o);
    });
}

void TemplateContext::ResolveObjects(const Json& paths, std::vector<SceneObject*>& field) {
    if (!paths.is_array()) return;
    field.assign(paths.size(), nullptr);
    for (size_t i = 0; i < paths.size(); ++i) ResolveObject(paths[i], [&field, i](SceneObject* o) { field[i] = o; });
}

TemplateContext& TemplateContext::Nested(SceneObject* root) {
    _nested.push_back(std::make_unique<TemplateContext>(*_scene, root));
    return *_nested.back();
}

void TemplateContext::Finish() {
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
    if (path.front() == '/' || !_root) return _scene->FindPath(path);
    return _root->FindChild(path);
}

Component* TemplateContext::LookupComponent(std::string_view ref) const {
    auto hash = ref.find('#');
    if (hash == std::string_view::npos) return nullptr;
    std::string_view path = ref.substr(0, hash);
    SceneObject* o = path.empty() ? _root : Lookup(path);
    return o ? ComponentTypes::Find(*o, ref.substr(hash + 1)) : nullptr;
}

// ---------------------------------------------------------------- helpers

Vec3 JsonVec3(const Json& j, const Vec3& fallback) {
    if (!j.is_array() || j.size() < 3) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

Vec4 JsonColor(const Json& j, const Vec4& fallback) {
    if (j.is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        std::string s = j.get<std::string>();
        if (s.size() >= 7 && s[0] == '#') {
            auto byte = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
            return {byte(1), byte(3), byte(5), s.size() >= 9 ? byte(7) : 1.0f};
        }
        return fallback;
    }
    if (!j.is_array() || j.size() < 3) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
}

// ---------------------------------------------------------------- building

Json SceneBuilderTools::ReadContent(std::string_view relativePath) {
    std::string path = Paths::ContentDir() + "/" + std::string(relativePath);
    std::ifstream in(path);
    if (!in) {
        Log::Error("Content file {} is missing.", path);
        return nullptr;
    }
    try {
        return Json::parse(in, nullptr, true, /*ignore_comments=*/true);
    } catch (const std::exception& e) {
        Log::Error("Content file {} is not valid JSON: {}", path, e.what());
        return nullptr;
    }
}

namespace {
void ApplyObjectFields(SceneObject& o, const Json& r) {
    if (r.contains("name")) o.SetName(r["name"].get<std::string>());
    if (r.contains("tag")) o.SetTag(r["tag"].get<std::string>());
    if (r.contains("layer")) o.SetLayer(r["layer"].get<int>());
    Transform& t = o.GetTransform();
    if (r.contains("position")) t.SetLocalPosition(JsonVec3(r["position"]));
    if (r.contains("rotation")) t.SetLocalEulerAngles(JsonVec3(r["rotation"]));
    if (r.contains("scale")) {
        const Json& s = r["scale"];
        t.SetLocalScale(s.is_number() ? Vec3(s.get<float>()) : JsonVec3(s, Vec3(1.0f)));
    }
}

void BuildComponentsAndChildren(Scene& scene, SceneObject& o, const Json& r, TemplateContext& ctx) {
    if (r.contains("components"))
        for (const auto& cj : r["components"]) {
            std::string type = cj.value("type", "");
            Component* c = ComponentTypes::Add(o, type);
            if (!c) continue;
            try {
                c->Configure(cj, ctx);
            } catch (const std::exception& e) {
                Log::Error("Component \"{}\" on \"{}\" has a bad field: {}", type, o.Path(), e.what());
            }
            if (cj.contains("enabled")) c->SetEnabled(cj["enabled"].get<bool>());
        }
    if (r.contains("children"))
        for (const auto& ch : r["children"]) SceneBuilderTools::BuildObject(scene, ch, &o, ctx);
}
}  // namespace

SceneObject& SceneBuilderTools::BuildObject(Scene& scene, const Json& r, SceneObject* parent, TemplateContext& ctx) {
    SceneObject* o = nullptr;
    if (r.contains("template")) {
        const Template* t = Template::Get(r["template"].get<std::string>());
        if (t) {
            TemplateContext& inner = ctx.Nested(nullptr);
            o = &BuildObject(scene, t->Recipe(), parent, inner);
            inner.SetRoot(o);
        }
    }
    if (!o) o = &scene.CreateObject(r.value("name", "Object"), parent);
    ApplyObjectFields(*o, r);
    BuildComponentsAndChildren(scene, *o, r, ctx);
    if (r.contains("active") && !r["active"].get<bool>()) o->SetActive(false);
    return *o;
}

bool SceneBuilderTools::BuildFile(Scene& scene, std::string_view path) {
    Json file = ReadContent(path);
    if (!file.is_object() || !file.contains("objects")) {
        if (!file.is_null()) Log::Error("Scene file {} has no \"objects\" list.", path);
        return false;
    }
    auto& core = Engine::Current().Core();
    core.BeginBuild();
    // References in a scene file are paths from the scene's roots.
    TemplateContext ctx(scene, nullptr);
    for (const auto& r : file["objects"]) BuildObject(scene, r, nullptr, ctx);
    ctx.Finish();
    core.EndBuild();
    return true;
}

// ---------------------------------------------------------------- Template

std::string Template::Name() const { return std::filesystem::path(_path).stem().string(); }

SceneObject& Template::Build(SceneObject* parent, const Vec3* position, const Quat* rotation) const {
    Scene* scene = parent ? &parent->GetScene() : SceneManager::Active();
    if (!scene) throw std::logic_error("Template::Instantiate needs an active scene.");
    auto& core = Engine::Current().Core();
    core.BeginBuild();
    TemplateContext ctx(*scene, nullptr);
    SceneObject& root = SceneBuilderTools::BuildObject(*scene, _recipe, parent, ctx);
    if (position && rotation) root.GetTransform().SetPositionAndRotation(*position, *rotation);
    ctx.SetRoot(&root);
    ctx.Finish();
    core.EndBuild();
    if (scene->IsLive() && !core.Building()) core.RefreshTree(root);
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
    if (!recipe.is_object()) return nullptr;
    auto t = std::make_unique<Template>(std::string(path), std::move(recipe));
    const Template* raw = t.get();
    cache.emplace(std::string(path), std::move(t));
    return raw;
}

const Template& Template::FromJson(std::string path, Json recipe) {
    auto t = std::make_unique<Template>(path, std::move(recipe));
    const Template& ref = *t;
    TemplateCache()[path] = std::move(t);
    return ref;
}

// ---------------------------------------------------------------- ResourceFolder

std::vector<const Template*> ResourceFolder::LoadAll(std::string_view folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    fs::path dir = fs::path(Paths::ContentDir()) / std::string(folder);
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") names.push_back(e.path().stem().string());
    if (ec) Log::Warning("Resource folder {} cannot be read: {}", dir.string(), ec.message());
    std::sort(names.begin(), names.end());
    std::vector<const Template*> out;
    for (const auto& n : names)
        if (const Template* t = Template::Get(std::string(folder) + "/" + n)) out.push_back(t);
    return out;
}

}  // namespace Torvik::Engine
