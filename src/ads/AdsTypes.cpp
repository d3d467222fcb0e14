#include "ads/AdsTypes.h"

#include "ads/AdInitializator.h"
#include "ads/BannerClearance.h"
#include "ads/ISController.h"
#include "ads/WindowOffBanner.h"
#include "platform/engine/Template.h"

namespace Torvik::Ads {

using Engine::ComponentTypes;

void RegisterAdsTypes() {
    ComponentTypes::Register<AdInitializator>("AdInitializator");
    ComponentTypes::Method<&AdInitializator::ShowBanner>("AdInitializator", "ShowBanner");
    ComponentTypes::Register<ISController>("ISController");
    ComponentTypes::Register<WindowOffBanner>("WindowOffBanner");
    ComponentTypes::Register<BannerClearance>("BannerClearance");
}

}  // namespace Torvik::Ads
