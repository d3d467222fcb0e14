#pragma once
// A soft dark patch on the ground under a car, for the quality levels that draw no shadow
// map: its object's MeshRenderer (a plane lying under the car, scaled to its footprint)
// takes a shared see-through material with a round falloff, and is drawn only while the
// quality level has no shadow map.
//
// Content fields ("type": "BlobShadow"):
//   "darkness": 0.7     how dark the centre is (0..1)

#include "platform/engine/Component.h"

namespace Torvik::Render {

class BlobShadow : public Engine::Component {
public:
    float Darkness = 0.7f;

    void OnStart() override;
    void OnLateUpdate() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    void Follow();
};

}  // namespace Torvik::Render
