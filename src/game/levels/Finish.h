#pragma once
// The finish area: the car entering it opens the level-finished window and loses its drive.

#include "platform/engine/Component.h"

namespace Torvik::Game {

class Finish : public Engine::Component {
public:
    void OnTriggerEntered(Physics::Collider& other) override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    Engine::SceneObject* _finishWindow = nullptr;
};

}  // namespace Torvik::Game
