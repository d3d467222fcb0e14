#include "app/GameRegistry.h"

#include "ads/AdsTypes.h"
#include "game/GameTypes.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UI.h"
#include "platform/vehicle/Vehicle.h"
#include "scenes/GameScenes.h"

namespace Torvik::App {

void RegisterGame() {
    Render::RegisterTypes();
    UI::RegisterTypes();
    Audio::RegisterTypes();
    Physics::RegisterTypes();
    Vehicle::RegisterTypes();
    Vehicle::RegisterProvingGround();
    Scenes::RegisterSceneFlowTypes();
    Ads::RegisterAdsTypes();
    Game::RegisterGameTypes();
    Scenes::RegisterGameScenes();
}

}  // namespace Torvik::App
