#pragma once
// A car's appearance as built: when the car starts, its body, glass and neon colours are
// recorded in the saved state as hue, saturation and value under keys ending in the car's index.
//
// Content: {"type": "CarLoad", "_index": 2,
//           "_carFrameRenderers": [{"Render": "Body/Body Mesh#MeshRenderer", "MeshIndex": -1}],
//           "_mirrorRenderers": [{"Render": "Body/Windscreen#MeshRenderer", "MeshIndex": -1}],
//           "_neon": "Neon#MeshRenderer"}

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <vector>

namespace Torvik::Render {
class MeshRenderer;
}

namespace Torvik::Menu {

/// One renderer whose colour counts; MeshIndex -1 means material slot 0.
struct VehicleRenderer {
    Render::MeshRenderer* Render = nullptr;
    int MeshIndex = -1;
};

/// Hue (fraction of the full circle), saturation and value, each 0..1.
Engine::Vec3 RgbToHsv(const Engine::Vec4& rgb);

class CarLoad : public Engine::Component {
public:
    void SetIndex(int index) { _index = index; }
    int GetIndex() const { return _index; }

    void OnStart() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    std::vector<VehicleRenderer> _carFrameRenderers;
    std::vector<VehicleRenderer> _mirrorRenderers;
    Render::MeshRenderer* _neon = nullptr;

private:
    int _index = 0;
};

}  // namespace Torvik::Menu
