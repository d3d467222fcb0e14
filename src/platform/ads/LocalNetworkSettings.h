#pragma once
// How the local ad network behaves: timings, fill, prices and its house ads.
// Read from the "localNetwork" object of content/settings/ads.json; a missing key keeps its default.
//
//   {"loadLatencySeconds": 1.5, "fillRate": 1.0, "interstitialCloseDelaySeconds": 5,
//    "rewardedVideoSeconds": 15, "bannerSize": [320, 50], "viewReferenceResolution": [640, 360],
//    "bannerText": "Torvik Drive: park, earn dollars, buy cars",
//    "rewardedPlacement": {"name": "DefaultRewardedVideo", "rewardName": "Reward", "rewardAmount": 1},
//    "pricePerImpression": {"banner": 0.0004, "interstitial": 0.0125, "rewarded video": 0.021},
//    "houseAds": [{"id": "car-pickup", "title": "...", "line": "...", "color": "#e65100",
//                  "offers": {"car": "Prefabs/Cars/03_Pickup"}}]}
// The network does not read "offers": it names what a house ad advertises (a car of the
// catalogue, levels by number, or {"mode": "free"}) so that the game's content checks can
// hold each ad to what the game really has.

#include "platform/ads/AdTypes.h"
#include "platform/engine/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Torvik::AdsSdk {

/// A full-screen card advertising something of the game itself.
struct HouseAd {
    std::string Id;
    std::string Title;
    std::string Line;
    Engine::Vec4 Color{0.2f, 0.2f, 0.2f, 1.0f};
};

struct LocalNetworkSettings {
    /// Real seconds from a load request (or from the end of initialisation) to its answer.
    double LoadLatencySeconds = 1.5;
    /// Share of loads that fill, 0..1.
    double FillRate = 1.0;
    /// Real seconds before an interstitial's close button works.
    double InterstitialCloseDelaySeconds = 5.0;
    double RewardedVideoSeconds = 15.0;
    int BannerWidth = 320;
    int BannerHeight = 50;
    /// The screen size at which the ads' canvas units are pixels.
    Engine::Vec2 ViewReferenceResolution{640.0f, 360.0f};
    /// What the house banner says.
    std::string BannerText = "Torvik Drive: park, earn dollars, buy cars";
    std::string PlacementName = "DefaultRewardedVideo";
    std::string RewardName = "Reward";
    int RewardAmount = 1;
    /// Revenue of one impression per format; absent: the network does not disclose it.
    std::optional<double> BannerPrice, InterstitialPrice, RewardedVideoPrice;
    std::vector<HouseAd> HouseAds;

    std::optional<double> PriceOf(AdUnit unit) const;

    static LocalNetworkSettings FromJson(const nlohmann::json& fields);
    /// The "localNetwork" object of a content file; defaults (and an error in the log) when it cannot be read.
    static LocalNetworkSettings Load(std::string_view contentPath = "settings/ads.json");
};

}  // namespace Torvik::AdsSdk
