#pragma once
// The level's route: one checkpoint shown at a time, advanced by the kit's markers.

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

#include <vector>

namespace Torvik::Game {

class CheckpointManager : public Engine::Component {
public:
    /// Advances the route by one checkpoint.
    void NextCheckpoint();

    void OnStart() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    int currentCheckpoint = 0;
    std::vector<Engine::SceneObject*> checkpoints;

    /// The checkpoint now shown, or null after the last.
    Engine::SceneObject* Active() const;

private:
    Engine::Routine StartRoute();
    void HideAll();
};

}  // namespace Torvik::Game
