#pragma once
// On a wheel of the car: when the wheel slides sideways past onSlip it starts a tyre-mark trail
// (and, on a surface tagged "Road", the road effect: tyre smoke) and the skid sound; when the
// slide falls to offSlip or below, the sound stops and the trail stays where it was left.
// Between the two thresholds nothing changes.
//
// Content: {"type": "SkidMarks", "CorrespondingCollider": "Wheel FL#WheelCollider",
//   "skidMarkPrefab": "Prefabs/Effects/SkidMark", "roadFX": "Prefabs/Effects/TyreSmoke",
//   "skidSound": "Wheel FL#SoundSource", "onSlip": 0.07, "offSlip": 0.01, "debug": false}

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

#include <vector>

namespace Torvik::Audio {
class SoundSource;
}
namespace Torvik::Engine {
class Template;
}
namespace Torvik::Physics {
class WheelCollider;
struct WheelHit;
}
namespace Torvik::Render {
class TrailRenderer;
}

namespace Torvik::Game {

class SkidMarks : public Engine::Component {
public:
    /// Height of the marks over the surface the tyre touches, metres.
    static constexpr float MarkLift = 0.015f;

    // The wheel's collider and sound are parts of the same car, destroyed with it.
    Physics::WheelCollider* CorrespondingCollider = nullptr;
    const Engine::Template* skidMarkPrefab = nullptr;
    float onSlip = 0.07f;
    float offSlip = 0.01f;
    Audio::SoundSource* skidSound = nullptr;
    bool debug = false;
    bool skiding = false;
    /// The trail being laid; a trail recycled for a newer one (or faded out) reads null.
    Engine::ObjectRef skid;
    /// The road effect of the skid in progress.
    Engine::ObjectRef road;
    const Engine::Template* roadFX = nullptr;

    void OnUpdate() override;
    void OnDestroyed() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    void StartSkid();
    void LayOnGround(const Physics::WheelHit& hit);
    void EndRoadEffect();

    /// The skid's object while it is there and not on its way out.
    Engine::SceneObject* Skid() const;

    Engine::ComponentRef<Render::TrailRenderer> _trail;  // the trail on `skid`
    /// Road effects of finished skids, removed once their particles are gone.
    std::vector<Engine::ObjectRef> _fading;
};

}  // namespace Torvik::Game
