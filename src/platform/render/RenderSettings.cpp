/*
 * Keeps the enabled settings components in a registry and answers which environment is in force.
 * OnEnabled and OnDisabled put a component in and take it out; Active picks among those present,
 * Current falls back to built-in defaults, and Configure fills one component from content.
 */
#include "platform/render/RenderSettings.h"

#include "platform/engine/Template.h"
#include "platform/render/Material.h"
#include "platform/render/detail/Registry.h"

#include <stdexcept>

namespace Torvik::Render {

namespace {
detail::Registry<RenderSettings>& All() {
    static detail::Registry<RenderSettings> r;
    return r;
}
}  // namespace

RenderSettings::RenderSettings() : _slot(std::make_unique<detail::RegistrySlot>()) {}
// Covers a component destroyed while still registered, whose pointer would otherwise stay behind.
// Remove thus also meets slots that are not in the registry.
RenderSettings::~RenderSettings() { All().Remove(*_slot); }

void RenderSettings::OnEnabled() { All().Add(this, *_slot); }
void RenderSettings::OnDisabled() { All().Remove(*_slot); }

RenderSettings* RenderSettings::Active() {
    RenderSettings* best = nullptr;
    // The highest Sequence wins whatever the order of the items; once that component is disabled,
    // the next highest takes over.
    for (auto* r : All().Items())
        if (!best || r->_slot->Sequence > best->_slot->Sequence) best = r;
    return best;
}

// The reference may point into the active component, so it must not be kept beyond that
// component's life.
const Environment& RenderSettings::Current() {
    static const Environment defaults;
    auto* a = Active();
    return a ? a->Settings : defaults;
}

const std::shared_ptr<Material>& RenderSettings::DefaultSkybox() {
    static const std::shared_ptr<Material> sky = std::make_shared<Material>(*Shader::Find("Skybox/Gradient"), "Sky");
    return sky;
}

// Fields left out keep their values; those read before one that throws stay changed.
void RenderSettings::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    Environment& e = Settings;
    if (f.contains("ambient")) e.AmbientLight = Engine::JsonColor(f["ambient"]);
    if (f.contains("fog")) e.Fog = f["fog"].get<bool>();
    if (f.contains("fogColor")) e.FogColor = Engine::JsonColor(f["fogColor"]);
    if (f.contains("fogMode")) {
        std::string m = f["fogMode"].get<std::string>();
        if (m == "linear") e.Mode = FogMode::Linear;
        else if (m == "exponential") e.Mode = FogMode::Exponential;
        else if (m == "exponentialSquared") e.Mode = FogMode::ExponentialSquared;
        else throw std::invalid_argument("fogMode is linear, exponential or exponentialSquared, not " + m);
    }
    if (f.contains("fogStart")) e.FogStart = f["fogStart"].get<float>();
    if (f.contains("fogEnd")) e.FogEnd = f["fogEnd"].get<float>();
    if (f.contains("fogDensity")) e.FogDensity = f["fogDensity"].get<float>();
    if (f.contains("skybox")) {
        e.Skybox = Material::FromJson(f["skybox"]);
        if (!e.Skybox) throw std::invalid_argument("bad skybox material");
    }
}

}  // namespace Torvik::Render
