#pragma once
// A loose prop (bin, box, barrel): when the car hits it, it plays its particles and one of its
// crash sounds (one at a time: hits during a sound restart only the particles), and once the
// car has driven out of its removal sphere after a hit, the prop is removed.
//
// The prop needs its own solid collider; the sphere sensor is added when it starts.
// Content: {"type": "CollidableObject", "_sounds": ["crash", "thud"]}
// with a SoundSource and a ParticleSystem on the same object.

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Torvik::Audio {
class AudioClip;
class SoundSource;
}  // namespace Torvik::Audio
namespace Torvik::Render {
class ParticleSystem;
}
namespace Torvik::Physics {
class SphereCollider;
}

namespace Torvik::Game {

class CollidableObject : public Engine::Component {
public:
    static constexpr std::string_view CollideTag = "Player";
    static constexpr int SphereRadius = 100;

    void OnStart() override;
    void OnCollisionEntered(const Physics::Collision& collision) override;
    void OnTriggerExited(Physics::Collider& other) override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    std::vector<std::shared_ptr<const Audio::AudioClip>> _sounds;
    Audio::SoundSource* _soundSource = nullptr;
    int _soundIndex = 0;
    Render::ParticleSystem* _particles = nullptr;
    bool _isPlayingSound = false;
    bool _wasCollision = false;
    Physics::SphereCollider* _sphereCollider = nullptr;

private:
    void PlayEffects();
    Engine::Routine PlaySound();
};

}  // namespace Torvik::Game
