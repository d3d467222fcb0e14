#pragma once
// Sun shafts on a camera that draws to the screen: the open sky around the sun is blurred
// outward from the sun's place on the screen, so light streams past whatever stands in
// front of it (what covers the sky casts no light). They fade out as the sun leaves the
// view. The sun is the scene's main Light. Switched by enabling the component.
//
// Content fields ("type": "SunShafts"):
//   "intensity": 0.9      how much light the shafts add
//   "radius": 0.45        size of the glowing sky round the sun, share of the view's height
//   "threshold": 0.45     sky brightness (0..1) below which the sky gives no shafts
//   "color": "#fff0d0"    tint of the shafts (sRGB)

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Torvik::Render {

class SunShafts : public Engine::Component {
public:
    float Intensity = 0.9f;
    float Radius = 0.45f;
    float Threshold = 0.45f;
    Engine::Vec4 Color{1.0f, 0.94f, 0.82f, 1.0f};

    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;
};

}  // namespace Torvik::Render
