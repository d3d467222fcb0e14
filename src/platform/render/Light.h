#pragma once
// The sun: a directional light shining along its object's forward axis. The
// renderer lights the scene with the first enabled one; others are ignored.
//
// Content fields ("type": "Light"):
//   "color": "#fff4e0"    sRGB
//   "intensity": 1.0

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <memory>
#include <vector>

namespace Torvik::Render {

namespace detail {
struct RegistrySlot;
}

class Light : public Engine::Component {
public:
    Light();
    ~Light() override;

    Engine::Vec4 Color() const { return _color; }
    void SetColor(const Engine::Vec4& color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    /// The direction the light travels in (its object's forward).
    Engine::Vec3 Direction() const;

    /// The light the renderer uses: the first enabled one, or nullptr.
    static Light* Main();

    void OnEnabled() override;
    void OnDisabled() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    Engine::Vec4 _color{1.0f, 0.96f, 0.88f, 1.0f};
    float _intensity = 1.0f;
    std::unique_ptr<detail::RegistrySlot> _slot;
};

}  // namespace Torvik::Render
