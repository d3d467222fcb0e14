#include "app/GameRegistry.h"

#include "ads/AdsTypes.h"
#include "scenes/GameScenes.h"

namespace Torvik::App {

void RegisterGame() {
    Scenes::RegisterSceneFlowTypes();
    Ads::RegisterAdsTypes();
    Scenes::RegisterGameScenes();
}

}  // namespace Torvik::App
