/*
 * Resolves content entries into materials and keeps their property values so that draws can be
 * batched. FromJson sends a plain name to the library, and the library calls FromJson for a file
 * it has not read yet. A material stores just the values that were set and falls back to its
 * shader's defaults for the rest. BatchHash and SameBatchState read through that fallback, so a
 * setter that changes what they see must drop the cached hash.
 */
#include "platform/render/Material.h"

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Template.h"
#include "platform/render/SurfaceTextures.h"
#include "platform/render/Texture.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <fstream>
#include <map>

namespace Torvik::Render {

using Engine::Log;

namespace {

const Vec4 White(1.0f);

// The table is built once and never changes, so a Shader's address serves as its identity in
// materials, hashes and comparisons. Lit must stay first because Lit() takes the front entry.
const std::vector<Shader>& BuiltInShaders() {
    using P = PropertyType;
    static const std::vector<Shader> shaders{
        Shader("Lit", Shader::Kind::Lit,
               {{"_Color", P::Color, White},
                {"_MainTex", P::Texture},
                {"_MainTex_ST", P::Color, {1, 1, 0, 0}},
                {"_Glossiness", P::Float, {0.3f, 0, 0, 0}},
                {"_Surface", P::Color, {0, 0, 1, -1}},
                {"_SkyReflection", P::Float},
                {"_ClearCoat", P::Float}}),
        Shader("Unlit", Shader::Kind::Unlit,
               {{"_Color", P::Color, White}, {"_MainTex", P::Texture}, {"_MainTex_ST", P::Color, {1, 1, 0, 0}}}),
        Shader("Reflective", Shader::Kind::Reflective,
               {{"_Color", P::Color, White},
                {"_MainTex", P::Texture},
                {"_MainTex_ST", P::Color, {1, 1, 0, 0}},
                {"_Glossiness", P::Float, {0.8f, 0, 0, 0}},
                {"_ReflectionTex", P::Texture},
                {"_Reflectivity", P::Float, {0.6f, 0, 0, 0}}}),
        Shader("Skybox/Gradient", Shader::Kind::SkyGradient,
               {{"_SkyColor", P::Color, {0.30f, 0.52f, 0.85f, 1}},
                {"_HorizonColor", P::Color, {0.80f, 0.86f, 0.92f, 1}},
                {"_GroundColor", P::Color, {0.36f, 0.37f, 0.36f, 1}},
                {"_Exponent", P::Float, {0.55f, 0, 0, 0}},
                {"_CloudCover", P::Float, {0.5f, 0, 0, 0}}}),
    };
    return shaders;
}

// Unsigned overflow wraps, as the hash expects. Bytes are taken low end first by shifting, so
// 0x0102 feeds 02, then 01, then six zero bytes.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    // FNV-1a over the 8 bytes of v
    for (int i = 0; i < 8; ++i) {
        h ^= (v >> (i * 8)) & 0xffu;
        h *= 1099511628211ull;
    }
    return h;
}

std::uint64_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

}  // namespace

// ---------------------------------------------------------------- Shader

const Shader* Shader::Find(std::string_view name) {
    for (const auto& s : BuiltInShaders())
        if (s.Name() == name) return &s;
    return nullptr;
}

const Shader& Shader::Lit() { return BuiltInShaders().front(); }

const ShaderProperty* Shader::FindProperty(std::string_view name) const {
    for (const auto& p : _properties)
        if (p.Name == name) return &p;
    return nullptr;
}

// ---------------------------------------------------------------- Material

Material::Material(const Shader& shader, std::string name) : _shader(&shader), _name(std::move(name)) {
    if (auto* c = shader.FindProperty("_Color")) _color = c->Default;
}

std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(*_shader, _name);
    m->_color = _color;
    m->_values = _values;
    m->_textures = _textures;
    m->_transparent = _transparent;
    return m;
}

// Stored values the new shader does not declare stay in the list, so switching back brings them
// into use again. The colour is not reset to the new shader's default.
void Material::SetShader(const Shader& shader) {
    _shader = &shader;
    Changed();
}

Material::Value* Material::FindValue(std::string_view name) {
    for (auto& v : _values)
        if (v.Name == name) return &v;
    return nullptr;
}

const Material::Value* Material::FindValue(std::string_view name) const {
    for (const auto& v : _values)
        if (v.Name == name) return &v;
    return nullptr;
}

void Material::SetColor(std::string_view name, const Vec4& value) {
    // The main colour lives outside the value list and is left out of the batch hash, so this path
    // returns before Changed() and keeps the hash valid.
    if (name == "_Color") {
        _color = value;
        return;
    }
    if (auto* v = FindValue(name)) v->V = value;
    else _values.push_back({std::string(name), value});
    Changed();
}

Vec4 Material::GetColor(std::string_view name) const {
    if (name == "_Color") return _color;
    // A value set here wins, then the shader's default, then zero for a name the shader does not
    // declare.
    if (auto* v = FindValue(name)) return v->V;
    if (auto* p = _shader->FindProperty(name)) return p->Default;
    return Vec4(0.0f);
}

// Floats share the colour storage with y, z and w at zero, the same layout as the float defaults.
// Setting "_Glossiness" to 0.3 on Lit therefore compares equal to never setting it.
void Material::SetFloat(std::string_view name, float value) { SetColor(name, Vec4(value, 0.0f, 0.0f, 0.0f)); }

float Material::GetFloat(std::string_view name) const { return GetColor(name).x; }

void Material::SetTextureScale(const Engine::Vec2& scale) {
    // Scale sits in x and y, offset in z and w, so the current offset is read back and kept. On a
    // fresh Lit material a scale of 4 by 2 stores (4, 2, 0, 0).
    Vec4 st = GetColor("_MainTex_ST");
    SetColor("_MainTex_ST", {scale.x, scale.y, st.z, st.w});
}

void Material::SetTextureOffset(const Engine::Vec2& offset) {
    Vec4 st = GetColor("_MainTex_ST");
    SetColor("_MainTex_ST", {st.x, st.y, offset.x, offset.y});
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    // Drops the hash up front because the loop returns early when it replaces an entry. A null
    // texture stays as an entry and reads the same as one never set.
    Changed();
    for (auto& t : _textures)
        if (t.Name == name) {
            t.Tex = std::move(texture);
            return;
        }
    _textures.push_back({std::string(name), std::move(texture)});
}

// Ownership stays with the material: the plain pointer may dangle once the texture is replaced and
// nothing else holds it.
Texture* Material::GetTexture(std::string_view name) const {
    for (const auto& t : _textures)
        if (t.Name == name) return t.Tex.get();
    return nullptr;
}

void Material::SetTransparent(bool transparent) {
    _transparent = transparent;
    Changed();
}

// Walks the shader's declared properties, not the stored list, so neither the order of the setters
// nor leftovers from another shader split a batch. Pointers go into the hash, so it is meaningful
// only within one run.
std::uint64_t Material::BatchHash() const {
    if (_hashValid) return _hash;
    std::uint64_t h = 1469598103934665603ull;
    h = Mix(h, reinterpret_cast<std::uintptr_t>(_shader));
    h = Mix(h, _transparent ? 1 : 0);
    for (const auto& p : _shader->Properties()) {
        if (p.Name == "_Color") continue;
        if (p.Type == PropertyType::Texture) {
            h = Mix(h, reinterpret_cast<std::uintptr_t>(GetTexture(p.Name)));
        } else {
            Vec4 v = GetColor(p.Name);
            for (int i = 0; i < 4; ++i) h = Mix(h, Bits(v[i]));
        }
    }
    _hash = h;
    _hashValid = true;
    return h;
}

// Follows the same property rules as BatchHash but compares the values themselves, which settles
// the case of two different materials sharing a hash.
bool Material::SameBatchState(const Material& o) const {
    if (this == &o) return true;
    if (_shader != o._shader || _transparent != o._transparent) return false;
    for (const auto& p : _shader->Properties()) {
        if (p.Name == "_Color") continue;
        if (p.Type == PropertyType::Texture) {
            if (GetTexture(p.Name) != o.GetTexture(p.Name)) return false;
        } else if (GetColor(p.Name) != o.GetColor(p.Name)) {
            return false;
        }
    }
    return true;
}

namespace {

// Weak references let a texture go with its last user, while materials alive at the same time
// share one load. A failed load is not remembered and is tried again on the next request.
std::shared_ptr<Texture> LoadContentTexture(const std::string& path) {
    static std::map<std::string, std::weak_ptr<Texture>> cache;
    if (auto t = cache[path].lock()) return t;
    auto t = Texture2D::Load(Engine::Paths::ContentDir() + "/" + path);
    if (t) cache[path] = t;
    return t;
}

}  // namespace

std::shared_ptr<Material> Material::FromJson(const Engine::Json& entry) {
    if (entry.is_string()) {
        const std::string& s = entry.get_ref<const std::string&>();
        if (!s.empty() && s[0] == '#') {
            auto m = std::make_shared<Material>();
            m->SetColor(Engine::JsonColor(entry));
            return m;
        }
        auto m = MaterialLibrary::Find(s);
        if (!m) Log::Error("No material is named \"{}\" (content/Materials/{}.json).", s, s);
        return m;
    }
    if (entry.is_array()) {
        auto m = std::make_shared<Material>();
        m->SetColor(Engine::JsonColor(entry));
        return m;
    }
    if (!entry.is_object()) {
        Log::Error("A material is a name, a colour or an object, not {}.", entry.dump());
        return nullptr;
    }
    const Shader* shader = &Shader::Lit();
    if (entry.contains("shader")) {
        std::string name = entry["shader"].get<std::string>();
        shader = Shader::Find(name);
        if (!shader) {
            Log::Error("No shader is named \"{}\"; the shaders are Lit, Unlit, Reflective and Skybox/Gradient.", name);
            return nullptr;
        }
    }
    auto m = std::make_shared<Material>(*shader, entry.value("name", std::string()));
    if (entry.contains("color")) m->SetColor(Engine::JsonColor(entry["color"]));
    if (entry.contains("colour")) m->SetColor(Engine::JsonColor(entry["colour"]));
    if (entry.contains("glossiness")) m->SetFloat("_Glossiness", entry["glossiness"].get<float>());
    if (entry.contains("reflectivity")) m->SetFloat("_Reflectivity", entry["reflectivity"].get<float>());
    if (entry.contains("skyReflection")) m->SetFloat("_SkyReflection", entry["skyReflection"].get<float>());
    if (entry.contains("clearCoat")) m->SetFloat("_ClearCoat", entry["clearCoat"].get<float>());
    if (entry.contains("transparent")) m->SetTransparent(entry["transparent"].get<bool>());
    if (entry.contains("tiling")) {
        const auto& t = entry["tiling"];
        m->SetTextureScale({t.at(0).get<float>(), t.at(1).get<float>()});
    }
    if (entry.contains("surface")) {
        std::string name = entry["surface"].get<std::string>();
        Vec4 surface;
        // The shader test comes first, so a surface on a shader other than Lit is rejected without
        // a lookup and gets the same error.
        if (shader != &Shader::Lit() || !SurfaceTextures::Find(name, surface)) {
            std::string names;
            for (const auto& n : SurfaceTextures::Names()) names += (names.empty() ? "" : ", ") + n;
            Log::Error("No surface is named \"{}\"; surfaces are lit and they are {}.", name, names);
            return nullptr;
        }
        m->SetTexture("_MainTex", SurfaceTextures::Atlas());
        m->SetColor("_Surface", surface);
        // Surfaces get a duller finish than Lit's 0.3 unless the entry chooses one; a
        // "_Glossiness" under "floats" still wins, being applied later.
        if (!entry.contains("glossiness")) m->SetFloat("_Glossiness", 0.15f);
    }
    if (entry.contains("texture")) {
        // Comes after the surface so that an explicit texture replaces the atlas. When loading
        // fails, the material keeps what it had and is still returned.
        if (auto t = LoadContentTexture(entry["texture"].get<std::string>())) m->SetTexture("_MainTex", t);
    }
    // Each named value is looked up by its key, so the content check knows it was read.
    if (entry.contains("colors"))
        for (const auto& [k, v] : entry["colors"].items()) m->SetColor(k, Engine::JsonColor(entry["colors"].at(k)));
    if (entry.contains("floats"))
        for (const auto& [k, v] : entry["floats"].items()) m->SetFloat(k, entry["floats"].at(k).get<float>());
    return m;
}

// ---------------------------------------------------------------- MaterialLibrary

namespace {
std::map<std::string, std::shared_ptr<Material>, std::less<>>& Library() {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> lib;
    return lib;
}
}  // namespace

void MaterialLibrary::Register(const std::string& name, std::shared_ptr<Material> material) {
    // The name is filled in before the move below empties the pointer. Registering again replaces
    // the entry, even a remembered miss, but holders of the old material keep it.
    if (material && material->Name().empty()) material->SetName(name);
    Library()[name] = std::move(material);
}

std::shared_ptr<Material> MaterialLibrary::Find(std::string_view name) {
    auto& lib = Library();
    if (auto it = lib.find(name); it != lib.end()) return it->second;
    std::string path = "Materials/" + std::string(name) + ".json";
    std::shared_ptr<Material> m = SurfaceTextures::MakeMaterial(name);
    // Surfaces take precedence over files of the same name. Opening the file first shows whether
    // it exists, so a name without one yields nullptr and never reaches ReadContent.
    if (!m && std::ifstream(Engine::Paths::ContentDir() + "/" + path)) {
        auto entry = Engine::SceneBuilderTools::ReadContent(path);
        if (entry.is_object()) {
            m = Material::FromJson(entry);
            if (m && m->Name().empty()) m->SetName(std::string(name));
        }
    }
    // Remember misses too, so a missing file is reported once, not every lookup.
    lib.emplace(std::string(name), m);
    return m;
}

// Forgets misses as well, so the next Find looks for the files again; materials registered in code
// have to be registered again.
void MaterialLibrary::Clear() { Library().clear(); }

}  // namespace Torvik::Render
