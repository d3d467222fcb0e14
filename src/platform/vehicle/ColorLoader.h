#pragma once
// The car's paint: the material whose main colour the garage palette sets. Sits on the car
// (its root or a child) and names the body renderer and material slot.
//
// Content: "renderer": "Body#MeshRenderer" (absent: the first MeshRenderer on this object or below)
//          "materialIndex": 0

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Torvik::Render {
class Material;
class MeshRenderer;
}  // namespace Torvik::Render

namespace Torvik::Vehicle {

class ColorLoader : public Engine::Component {
public:
    /// The car's own copy of the paint material; null without a renderer.
    Render::Material* Material();
    /// Paints the car (the material's main colour).
    void SetColor(const Engine::Vec4& color);
    Engine::Vec4 Color();
    void SetRenderer(Render::MeshRenderer* renderer, int materialIndex = 0);

    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    Render::MeshRenderer* _renderer = nullptr;
    int _materialIndex = 0;
};

}  // namespace Torvik::Vehicle
