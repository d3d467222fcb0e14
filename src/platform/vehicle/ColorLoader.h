#pragma once
// The car's paint: the material whose main colour the garage palette sets. Sits on the car
// (its root or a child) and names the body renderer and material slot.
//
// It also puts the saved paint back: when it starts, the palette entry saved under the installed
// paint prefix ("CarColor", KitKeys) + its car number (absent: the selected car id) is applied.
//
// Content: "renderer": "Body#MeshRenderer" (absent: the first MeshRenderer on this object or below)
//          "materialIndex": 0  "alsoPaint": ["Body/Cabin#MeshRenderer", ...] (painted the same, slot 0)
//          "carId": 2 (-1: the car "CarID" names)  "palette": ["#rrggbb", ...]

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <vector>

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
    /// Applies the saved palette entry, if there is one and it names a palette colour.
    void RestoreSavedColor();

    void OnStart() override;

    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    Render::MeshRenderer* _renderer = nullptr;
    std::vector<Render::MeshRenderer*> _alsoPaint;
    int _materialIndex = 0;
    int _carId = -1;
    std::vector<Engine::Vec4> _palette;
};

}  // namespace Torvik::Vehicle
