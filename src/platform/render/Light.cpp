/*
 * Tracks the enabled lights in one registry shared by the process, so that picking the sun is a
 * search over live lights. Enabling puts a light in through its slot, and disabling or destruction
 * takes it out.
 */
#include "platform/render/Light.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/render/detail/Registry.h"

namespace Torvik::Render {

namespace {
detail::Registry<Light>& Lights() {
    static detail::Registry<Light> r;
    return r;
}
}  // namespace

Light::Light() : _slot(std::make_unique<detail::RegistrySlot>()) {}
Light::~Light() { Lights().Remove(*_slot); }

void Light::OnEnabled() { Lights().Add(this, *_slot); }
void Light::OnDisabled() { Lights().Remove(*_slot); }

Engine::Vec3 Light::Direction() const { return GetTransform().Forward(); }

Light* Light::Main() {
    // First enabled (oldest); removals reorder the registry, so compare sequences.
    Light* best = nullptr;
    // Example: with sequences 7, 3 and 9 the loop ends on 3, whatever order the registry holds
    // them in.
    for (Light* l : Lights().Items())
        if (!best || l->_slot->Sequence < best->_slot->Sequence) best = l;
    return best;
}

void Light::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    if (f.contains("color")) _color = Engine::JsonColor(f["color"]);
    if (f.contains("colour")) _color = Engine::JsonColor(f["colour"]);
    if (f.contains("intensity")) _intensity = f["intensity"].get<float>();
}

}  // namespace Torvik::Render
