/*
 * Ties the names used in content files to the advertising classes and to the methods content may
 * call. One function makes all the entries, with each method listed under its type's name. The
 * strings, not the C++ names, are what content refers to, so changing one breaks the files that
 * use it.
 */
#include "ads/AdsTypes.h"

#include "ads/AdBreak.h"
#include "ads/AdBreakPopUp.h"
#include "ads/AdInitializator.h"
#include "ads/BannerClearance.h"
#include "ads/ISController.h"
#include "ads/RewardCountdown.h"
#include "ads/RewardedConstraint.h"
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
    ComponentTypes::Register<RewardedConstraint>("RewardedConstraint");
    ComponentTypes::Method<&RewardedConstraint::WatchAd>("RewardedConstraint", "WatchAd");
    using Menu::DailyReward::RewardCountdown;
    ComponentTypes::Register<RewardCountdown>("RewardCountdown");
    ComponentTypes::Method<&RewardCountdown::ForceInit>("RewardCountdown", "ForceInit");
    ComponentTypes::Method<&RewardCountdown::ResetCountdown>("RewardCountdown", "ResetCountdown");
    ComponentTypes::Method<&RewardCountdown::CollectReward>("RewardCountdown", "CollectReward");
    // The names carry no namespace: this class is from Menu::DailyReward and the next from Game,
    // yet both are listed like the Torvik::Ads types.
    ComponentTypes::Register<Menu::DailyReward::AdBreak>("AdBreak");
    ComponentTypes::Register<Game::AdBreakPopUp>("AdBreakPopUp");
    // ShowAdBrake shows the popup and starts its count; Enable, which shows it without counting,
    // has no entry here.
    ComponentTypes::Method<&Game::AdBreakPopUp::ShowAdBrake>("AdBreakPopUp", "ShowAdBrake");
    ComponentTypes::Method<&Game::AdBreakPopUp::Disable>("AdBreakPopUp", "Disable");
}

}  // namespace Torvik::Ads
