#pragma once
// A simpler level activator: turns on one object of a designer-set list by the saved level index.

#include "platform/engine/Component.h"

#include <vector>

namespace Torvik::Game {

class LevelLoader : public Engine::Component {
public:
    void OnStart() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    std::vector<Engine::SceneObject*> Levels;
};

}  // namespace Torvik::Game
