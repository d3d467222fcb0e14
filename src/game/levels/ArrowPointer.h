#pragma once
// A hint arrow that bobs up and down and spins.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Torvik::Game {

class ArrowPointer : public Engine::Component {
public:
    void OnStart() override;
    void OnUpdate() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    float t = 0.0f;
    float Amp = 0.25f;
    float Freq = 2.0f;
    float Offset = 0.0f;
    Engine::Vec3 StartPos{0.0f};
};

}  // namespace Torvik::Game
