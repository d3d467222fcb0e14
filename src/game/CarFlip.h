#pragma once
// The flip button: puts an overturned car back on its wheels, upright and facing the world's
// forward axis, where it lies. A car that is not overturned enough is left alone.
//
// Content (on the button's object): {"type": "CarFlip", "_flipMagnitude": 0.5}

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

namespace Torvik::Game {

class CarFlip : public Engine::Component {
public:
    /// Sets the car upright when it is more upside down than _flipMagnitude.
    void Flip();

    void OnStart() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    /// -1 upright .. +1 on its roof.
    float _flipMagnitude = 0.5f;
    Engine::ObjectRef _car;
};

}  // namespace Torvik::Game
