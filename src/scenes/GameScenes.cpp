#include "scenes/GameScenes.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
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
    ComponentTypes::Register<MainSceneLoader>("MainSceneLoader");
    ComponentTypes::Register<LoadSceneButton>("LoadSceneButton");
    ComponentTypes::Method<&LoadSceneButton::Load>("LoadSceneButton", "Load");
    ComponentTypes::Register<MainMenu>("MainMenu");
    ComponentTypes::Method<&MainMenu::LoadLevel>("MainMenu", "LoadLevel");
    ComponentTypes::Method<&MainMenu::Exit>("MainMenu", "Exit");
}

void RegisterGameScenes() {
    for (const char* name : {"Boot", "Garage", "City"}) {
        std::string file = std::string("scenes/") + name + ".json";
        Engine::SceneManager::Register(name, [file](Engine::Scene& s) { Engine::SceneBuilderTools::BuildFile(s, file); });
    }
}

}  // namespace Torvik::Scenes
