#include "platform/vehicle/ColorLoader.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace Torvik::Vehicle {

Render::Material* ColorLoader::Material() {
    if (!_renderer) _renderer = Object().GetComponentInChildren<Render::MeshRenderer>(true);
    if (!_renderer || _materialIndex < 0 || _materialIndex >= _renderer->MaterialCount()) return nullptr;
    // Its own copy: painting one car must not paint every car sharing the material.
    return _renderer->GetMaterial(_materialIndex);
}

void ColorLoader::SetColor(const Engine::Vec4& color) {
    if (auto* m = Material()) m->SetColor(color);
}

Engine::Vec4 ColorLoader::Color() {
    auto* m = Material();
    return m ? m->Color() : Engine::Vec4(1.0f);
}

void ColorLoader::SetRenderer(Render::MeshRenderer* renderer, int materialIndex) {
    _renderer = renderer;
    _materialIndex = materialIndex;
}

void ColorLoader::Configure(const Engine::Json& f, Engine::TemplateContext& context) {
    if (f.contains("renderer")) context.ResolveComponent(f["renderer"], _renderer);
    _materialIndex = f.value("materialIndex", _materialIndex);
}

}  // namespace Torvik::Vehicle
