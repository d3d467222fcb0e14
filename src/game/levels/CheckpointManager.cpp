/*
 * Walks an index through a list of gates. OnStart shows the gate at that index; each
 * NextCheckpoint call moves the index on, hides the whole list and shows the new gate, and once
 * the index reaches the list's size the finish area appears instead.
 */
#include "game/levels/CheckpointManager.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"

namespace Torvik::Game {

void CheckpointManager::HideAll() {
    for (const auto& c : checkpoints)
        if (auto* gate = c.Get()) gate->SetActive(false);
}

void CheckpointManager::OnStart() { StartRoutine(StartRoute()); }

Engine::Routine CheckpointManager::StartRoute() {
    HideAll();
    if (auto* first = Active()) first->SetActive(true);
    // A route with no checkpoints has its finish area open from the start.
    if (auto* finish = FinishArea()) finish->SetActive(checkpoints.empty());
    co_await Engine::WaitEndOfFrame{};
}

void CheckpointManager::NextCheckpoint() {
    ++currentCheckpoint;
    HideAll();
    if (auto* gate = Active()) gate->SetActive(true);
    // With 3 gates the third call brings the index to 3: Active() returns null and the finish area
    // is shown.
    if (auto* finish = FinishArea(); finish && currentCheckpoint >= static_cast<int>(checkpoints.size()))
        finish->SetActive(true);
}

Engine::SceneObject* CheckpointManager::Active() const {
    if (currentCheckpoint < 0 || currentCheckpoint >= static_cast<int>(checkpoints.size())) return nullptr;
    return checkpoints[currentCheckpoint].Get();
}

void CheckpointManager::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("checkpoints")) ctx.ResolveObjects(f["checkpoints"], checkpoints);
    if (f.contains("finishArea")) ctx.ResolveObject(f["finishArea"], [this](Engine::SceneObject* o) { finishArea = o; });
}

}  // namespace Torvik::Game
