#include "app/GameRegistry.h"

#include "scenes/GameScenes.h"

namespace Torvik::App {

void RegisterGame() {
    Scenes::RegisterSceneFlowTypes();
    Scenes::RegisterGameScenes();
}

}  // namespace Torvik::App
