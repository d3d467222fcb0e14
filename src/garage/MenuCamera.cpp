/*
 * Decides once, at start, from the active scene's name whether its object stays on.
 */
#include "garage/MenuCamera.h"

#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"

namespace Torvik::Menu {

void MenuCamera::OnStart() {
    // A case-sensitive substring test: "GarageNight" matches, "garage" does not.
    if (Engine::SceneManager::ActiveName().find("Garage") != std::string::npos) Object().SetActive(false);
}

}  // namespace Torvik::Menu
