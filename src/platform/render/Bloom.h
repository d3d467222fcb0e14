#pragma once
// Bloom on a camera that draws to the screen: what is brighter than the threshold is
// blurred through a chain of ever smaller buffers and added back, so lights and the
// sun's glare spill over their edges. Switched by enabling the component.
//
// Content fields ("type": "Bloom"):
//   "threshold": 0.85   luminance (0..1) above which a pixel glows
//   "intensity": 0.8    how much of the glow is added back
//   "iterations": 3     blur steps, 1..5: each halves the buffer and widens the glow

#include "platform/engine/Component.h"

namespace Torvik::Render {

class Bloom : public Engine::Component {
public:
    float Threshold = 0.85f;
    float Intensity = 0.8f;
    int Iterations = 3;

    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;
};

}  // namespace Torvik::Render
