#include "game/levels/CheckpointManager.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"

namespace Torvik::Game {

void CheckpointManager::HideAll() {
    for (auto* c : checkpoints)
        if (c) c->SetActive(false);
}

void CheckpointManager::OnStart() { StartRoutine(StartRoute()); }

Engine::Routine CheckpointManager::StartRoute() {
    HideAll();
    if (!checkpoints.empty() && checkpoints[0]) checkpoints[0]->SetActive(true);
    if (finishArea) finishArea->SetActive(checkpoints.empty());
    co_await Engine::WaitEndOfFrame{};
}

void CheckpointManager::NextCheckpoint() {
    ++currentCheckpoint;
    HideAll();
    if (currentCheckpoint >= 0 && currentCheckpoint < static_cast<int>(checkpoints.size()) && checkpoints[currentCheckpoint])
        checkpoints[currentCheckpoint]->SetActive(true);
    if (finishArea && currentCheckpoint >= static_cast<int>(checkpoints.size())) finishArea->SetActive(true);
}

Engine::SceneObject* CheckpointManager::Active() const {
    if (currentCheckpoint < 0 || currentCheckpoint >= static_cast<int>(checkpoints.size())) return nullptr;
    return checkpoints[currentCheckpoint];
}

void CheckpointManager::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("checkpoints")) ctx.ResolveObjects(f["checkpoints"], checkpoints);
    if (f.contains("finishArea")) ctx.ResolveObject(f["finishArea"], [this](Engine::SceneObject* o) { finishArea = o; });
}

}  // namespace Torvik::Game
