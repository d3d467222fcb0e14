#pragma once
// Materials: a shader and the values of its properties.
//
// Shaders (built in, by name) and their properties:
//   "Lit"             _Color, _MainTex, _Glossiness (0..1)          sun + ambient + fog, a little specular
//                     _Surface: with a surface array as _MainTex, mapped in world space (SurfaceTextures)
//                     _SkyReflection (0..1)  share of the sky (an environment cube drawn from it) mirrored
//                                            face on, rising to all of it at grazing angles (glass, paint)
//                     _ClearCoat (0..1)      a lacquer's second, sharp highlight over the paint's own
//   "Unlit"           _Color, _MainTex                               flat colour + fog
//   "Reflective"      _Color, _MainTex, _Glossiness, _ReflectionTex, _Reflectivity (0..1)
//                     lit, mixed with _ReflectionTex sampled at the fragment's screen position
//                     (what a planar mirror renders from its hidden camera)
//   "Skybox/Gradient" _SkyColor, _HorizonColor, _GroundColor, _Exponent, _CloudCover (0..1; 0: a clear sky)
// Colours are sRGB as a designer picks them; lighting runs in linear light.
//
// Content form of a material (a MeshRenderer's "materials" entry, or content/Materials/<name>.json):
//   "Asphalt"            a shared material by name (registered in code, a surface, or read from that file)
//   "#rrggbb" / [r,g,b]  a "Lit" material of that colour
//   { "name": "Paint", "shader": "Lit", "color": "#c02020", "glossiness": 0.6,
//     "reflectivity": 0.5, "skyReflection": 0.05, "clearCoat": 1, "transparent": false, "texture": "Textures/Road.png",
//     "tiling": [u, v], "surface": "Facade", "colors": { "_SkyColor": "#...", ... }, "floats": { "_Exponent": 0.6 } }

#include "platform/engine/Math.h"

#include "platform/engine/ContentJson.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Torvik::Render {

class Texture;
using Engine::Vec4;

enum class PropertyType { Color, Float, Texture };

struct ShaderProperty {
    std::string Name;
    PropertyType Type;
    Vec4 Default{0.0f};  // colours; floats use x
};

class Shader {
public:
    enum class Kind { Lit, Unlit, Reflective, SkyGradient };
    /// A built-in shader by name; nullptr when unknown.
    static const Shader* Find(std::string_view name);
    static const Shader& Lit();

    const std::string& Name() const { return _name; }
    Kind GetKind() const { return _kind; }
    const std::vector<ShaderProperty>& Properties() const { return _properties; }
    const ShaderProperty* FindProperty(std::string_view name) const;

    Shader(std::string name, Kind kind, std::vector<ShaderProperty> properties)
        : _name(std::move(name)), _kind(kind), _properties(std::move(properties)) {}

private:
    std::string _name;
    Kind _kind;
    std::vector<ShaderProperty> _properties;
};

class Material {
public:
    explicit Material(const Shader& shader = Shader::Lit(), std::string name = {});
    /// A copy with its own values (the instance a renderer makes on first write).
    std::shared_ptr<Material> Clone() const;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const Shader& GetShader() const { return *_shader; }
    /// Switches shader, keeping the values of properties both shaders have.
    void SetShader(const Shader& shader);
    /// The shader declares this property.
    bool HasProperty(std::string_view name) const { return _shader->FindProperty(name) != nullptr; }

    /// The main colour, "_Color".
    Vec4 Color() const { return _color; }
    void SetColor(const Vec4& color) { _color = color; }

    void SetColor(std::string_view name, const Vec4& value);
    Vec4 GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    /// Sets a texture property; nullptr clears it. Properties the shader lacks are kept but unused.
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    Texture* GetTexture(std::string_view name) const;
    /// Scale and offset of "_MainTex" coordinates.
    void SetTextureScale(const Engine::Vec2& scale);
    void SetTextureOffset(const Engine::Vec2& offset);

    /// Drawn after the opaque geometry, blended by alpha, far to near.
    bool Transparent() const { return _transparent; }
    void SetTransparent(bool transparent);

    /// Same values apart from "_Color": such materials are drawn in one instanced batch.
    bool SameBatchState(const Material& other) const;
    std::uint64_t BatchHash() const;

    /// Reads the content form above; nullptr (and an error) when it is malformed or names nothing.
    static std::shared_ptr<Material> FromJson(const Engine::Json& entry);

private:
    struct Value {
        std::string Name;
        Vec4 V{0.0f};
    };
    struct TextureValue {
        std::string Name;
        std::shared_ptr<Texture> Tex;
    };
    Value* FindValue(std::string_view name);
    const Value* FindValue(std::string_view name) const;
    void Changed() { _hashValid = false; }

    const Shader* _shader;
    std::string _name;
    Vec4 _color{1.0f};
    std::vector<Value> _values;
    std::vector<TextureValue> _textures;
    bool _transparent = false;
    mutable bool _hashValid = false;
    mutable std::uint64_t _hash = 0;
};

/// Shared materials by name: those registered in code, else content/Materials/<name>.json (read once).
class MaterialLibrary {
public:
    static void Register(const std::string& name, std::shared_ptr<Material> material);
    static std::shared_ptr<Material> Find(std::string_view name);
    static void Clear();
};

}  // namespace Torvik::Render
