#pragma once
// The look of a checkpoint marker: it spins, and when the car touches it plays a
// sound and leaves an effect where it stands.

#include "platform/engine/Component.h"

#include <memory>

namespace Torvik::Audio {
class AudioClip;
}
namespace Torvik::Engine {
class Template;
}

namespace Torvik::Game {

class LvlsPoint : public Engine::Component {
public:
    void Collect();

    void OnUpdate() override;
    void OnTriggerEntered(Physics::Collider& other) override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    bool rotate = false;
    float rotationSpeed = 0.0f;
    std::shared_ptr<const Audio::AudioClip> collectSound;
    const Engine::Template* collectEffect = nullptr;
};

}  // namespace Torvik::Game
