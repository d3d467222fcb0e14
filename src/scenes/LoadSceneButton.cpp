/*
 * Passes the scene name, taken from content or left at its default, straight to the scene manager.
 */
#include "scenes/LoadSceneButton.h"

#include "platform/engine/SceneManager.h"

#include <nlohmann/json.hpp>

namespace Torvik {

void LoadSceneButton::Load() { Engine::SceneManager::Load(_sceneName); }

void LoadSceneButton::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    _sceneName = f.value("_sceneName", _sceneName);
}

}  // namespace Torvik
