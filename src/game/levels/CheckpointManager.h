#pragma once
// The level's route: one checkpoint shown at a time, advanced by the kit's markers. The
// finish area stays hidden (no trigger, no bay marking) until the last checkpoint is passed,
// so a gate cannot be skipped.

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
    /// The level's finish area, shown once the route is done; optional.
    Engine::SceneObject* finishArea = nullptr;

    /// The checkpoint now shown, or null after the last.
    Engine::SceneObject* Active() const;

private:
    Engine::Routine StartRoute();
    void HideAll();
};

}  // namespace Torvik::Game
