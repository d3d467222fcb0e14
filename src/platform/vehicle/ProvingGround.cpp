/*
 * Registers the proving ground under its scene name, with a callback that builds the given scene
 * from a JSON file.
 */
#include "platform/vehicle/Vehicle.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"

namespace Torvik::Vehicle {

void RegisterProvingGround() {
    Engine::SceneManager::Register(ProvingGroundScene, [](Engine::Scene& scene) {
        Engine::SceneBuilderTools::BuildFile(scene, "scenes/Proving.json");
    });
}

}  // namespace Torvik::Vehicle
