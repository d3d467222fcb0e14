/*
 * Registers what the scene files depend on: the scene-flow components with their callable methods,
 * and the builders for the Boot, Garage and City scenes. Each builder creates its scene from a
 * JSON file, and Garage and City then get a preparation step from the game code. The component
 * types must be registered before a scene that names them is built.
 */
#include "scenes/GameScenes.h"

#include "game/SceneSetup.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "scenes/GameInitializer.h"
#include "scenes/LoadSceneButton.h"
#include "scenes/MainMenu.h"
#include "scenes/MainSceneLoader.h"
#include "scenes/SceneLoader.h"
#include "scenes/SceneTransition.h"

#include <string>

namespace Torvik::Scenes {

using Engine::ComponentTypes;

void RegisterSceneFlowTypes() {
    ComponentTypes::Register<SceneLoader>("SceneLoader");
    ComponentTypes::Method<&SceneLoader::LoadLevels>("SceneLoader", "LoadLevels");
    ComponentTypes::Method<&SceneLoader::LoadTraffic>("SceneLoader", "LoadTraffic");
    ComponentTypes::Method<&SceneLoader::LoadOnline>("SceneLoader", "LoadOnline");
    ComponentTypes::Method<&SceneLoader::LoadGarage>("SceneLoader", "LoadGarage");
    ComponentTypes::Register<SceneTransition>("SceneTransition");
    ComponentTypes::Register<GameInitializer>("GameInitializer");
    ComponentTypes::Register<MainSceneLoader>("MainSceneLoader");
    ComponentTypes::Register<LoadSceneButton>("LoadSceneButton");
    ComponentTypes::Method<&LoadSceneButton::Load>("LoadSceneButton", "Load");
    ComponentTypes::Register<MainMenu>("MainMenu");
    ComponentTypes::Method<&MainMenu::LoadLevel>("MainMenu", "LoadLevel");
    ComponentTypes::Method<&MainMenu::Exit>("MainMenu", "Exit");
}

void RegisterGameScenes() {
    using Engine::Scene;
    using Engine::SceneBuilderTools;
    Engine::SceneManager::Register("Boot", [](Scene& s) { SceneBuilderTools::BuildFile(s, "scenes/Boot.json"); });
    Engine::SceneManager::Register("Garage", [](Scene& s) {
        SceneBuilderTools::BuildFile(s, "scenes/Garage.json");
        // Comes after BuildFile, so the preparation finds the objects from the file already in the
        // scene. City follows the same order; Boot has no such step.
        Game::PrepareGarageScene(s);
    });
    // This name is the key the scene is registered under, separate from the file path.
    Engine::SceneManager::Register("City", [](Scene& s) {
        SceneBuilderTools::BuildFile(s, "scenes/City.json");
        Game::PrepareCityScene(s);
    });
}

}  // namespace Torvik::Scenes
