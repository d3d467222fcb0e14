/*
 * Starts the requested level once by creating a level button in the garage and pressing it. The
 * autopilot is independent of that: a listener adds one each time the City scene is activated.
 */
#include "app/LevelLauncher.h"

#include "game/Autopilot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "ui/QuickLevelButton.h"

namespace Torvik::App {

LevelLauncher::LevelLauncher(std::optional<int> level, bool autoplay) : _level(level), _autoplay(autoplay) {
    if (!_autoplay) return;
    _listener = Engine::SceneManager::AddActivatedListener([](Engine::Scene& scene) {
        if (scene.Name() != "City") return;
        scene.CreateObject("Autopilot").AddComponent<Game::Autopilot>();
    });
}

LevelLauncher::~LevelLauncher() {
    if (_listener && Engine::Engine::TryCurrent()) Engine::SceneManager::RemoveActivatedListener(_listener);
}

void LevelLauncher::Tick() {
    if (!_level || _requested) return;
    // Ticks in other scenes are not counted.
    if (Engine::SceneManager::ActiveName() != "Garage") return;
    // The garage's loader subscribes to the scene requests when it starts, on its first frame.
    if (++_garageFrames < 2) return;
    // Never cleared, so coming back to the garage does not start the level again.
    _requested = true;
    auto& button = Engine::SceneManager::Active()->CreateObject("Level Launcher").AddComponent<Menu::QuickLevelButton>();
    button._levelNumber = *_level;
    button.StartLevel();
}

}  // namespace Torvik::App
