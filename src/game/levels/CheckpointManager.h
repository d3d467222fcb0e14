#pragma once
// The level's route: one checkpoint shown at a time, advanced by the kit's markers. The
// finish area stays hidden (no trigger, no bay marking) until the last checkpoint is passed,
// so a gate cannot be skipped.

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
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
    /// The gates in order; one destroyed by the scene reads null.
    std::vector<Engine::ObjectRef> checkpoints;
    /// The level's finish area, shown once the route is done; optional.
    Engine::ObjectRef finishArea;

    /// The checkpoint now shown, or null after the last.
    Engine::SceneObject* Active() const;
    /// The finish area while it exists.
    Engine::SceneObject* FinishArea() const { return finishArea.Get(); }

private:
    Engine::Routine StartRoute();
    void HideAll();
};

}  // namespace Torvik::Game
