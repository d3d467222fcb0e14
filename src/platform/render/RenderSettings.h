#pragma once
// Ambient light, fog and the sky of a scene. A scene carries them on one
// RenderSettings component; the last one enabled wins, and a scene without one
// gets the defaults below.
//
// Content fields ("type": "RenderSettings"):
//   "ambient": "#7380a0"                 ambient light colour (sRGB)
//   "fog": false
//   "fogColor": "#c8d4e0"
//   "fogMode": "linear" | "exponential" | "exponentialSquared"
//   "fogStart": 50, "fogEnd": 400         linear fog, world units from the eye
//   "fogDensity": 0.01                    exponential fogs
//   "skybox": material                    a "Skybox/Gradient" material (see Material.h); default gradient when left out

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <memory>

namespace Torvik::Render {

class Material;
namespace detail {
struct RegistrySlot;
}

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct Environment {
    Engine::Vec4 AmbientLight{0.45f, 0.50f, 0.60f, 1.0f};
    bool Fog = false;
    Engine::Vec4 FogColor{0.78f, 0.84f, 0.90f, 1.0f};
    FogMode Mode = FogMode::Linear;
    float FogStart = 50.0f;
    float FogEnd = 400.0f;
    float FogDensity = 0.01f;
    /// Sky for cameras that clear to the sky and carry no Skybox of their own.
    std::shared_ptr<Material> Skybox;
};

class RenderSettings : public Engine::Component {
public:
    RenderSettings();
    ~RenderSettings() override;

    Environment Settings;

    /// The environment in force: the active component's, else the defaults.
    static const Environment& Current();
    /// The component in force, or nullptr (change its Settings to change the scene's look).
    static RenderSettings* Active();
    /// The sky used when the environment names none.
    static const std::shared_ptr<Material>& DefaultSkybox();

    void OnEnabled() override;
    void OnDisabled() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    std::unique_ptr<detail::RegistrySlot> _slot;
};

}  // namespace Torvik::Render
