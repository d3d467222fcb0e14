/*
 * Turns the ad settings JSON into a LocalNetworkSettings value. Load reads the content file and
 * hands its "localNetwork" object to FromJson, which starts from the defaults and overwrites the
 * fields whose keys are present. Timings and fill rate are forced into range on the way; PriceOf
 * later looks up the stored price for a format.
 */
#include "platform/ads/LocalNetworkSettings.h"

#include "platform/engine/Log.h"
#include "platform/engine/Template.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Torvik::AdsSdk {

namespace {
// The contains test must come before the indexing, because reading a missing key of a const JSON
// object is undefined. A price written as a string counts as absent.
std::optional<double> ReadPrice(const nlohmann::json& prices, const char* key) {
    if (!prices.is_object() || !prices.contains(key) || !prices[key].is_number()) return std::nullopt;
    return prices[key].get<double>();
}
}  // namespace

std::optional<double> LocalNetworkSettings::PriceOf(AdUnit unit) const {
    switch (unit) {
        case AdUnit::Banner: return BannerPrice;
        case AdUnit::Interstitial: return InterstitialPrice;
        case AdUnit::RewardedVideo: return RewardedVideoPrice;
    }
    // Reached only by a value outside the three formats.
    return std::nullopt;
}

// A missing key keeps its default, but value() throws when a key is present with a type it cannot
// convert.
LocalNetworkSettings LocalNetworkSettings::FromJson(const nlohmann::json& j) {
    LocalNetworkSettings s;
    if (!j.is_object()) return s;
    // The field's own default is the fallback, and a negative time becomes 0.
    s.LoadLatencySeconds = std::max(0.0, j.value("loadLatencySeconds", s.LoadLatencySeconds));
    // A rate of 1.4 becomes 1.0, and -0.5 becomes 0.0.
    s.FillRate = std::clamp(j.value("fillRate", s.FillRate), 0.0, 1.0);
    s.InterstitialCloseDelaySeconds = std::max(0.0, j.value("interstitialCloseDelaySeconds", s.InterstitialCloseDelaySeconds));
    s.RewardedVideoSeconds = std::max(0.0, j.value("rewardedVideoSeconds", s.RewardedVideoSeconds));
    // Width and height are taken together or not at all: an array of any other length leaves both
    // defaults.
    if (j.contains("bannerSize") && j["bannerSize"].is_array() && j["bannerSize"].size() == 2) {
        s.BannerWidth = j["bannerSize"][0].get<int>();
        s.BannerHeight = j["bannerSize"][1].get<int>();
    }
    if (j.contains("viewReferenceResolution") && j["viewReferenceResolution"].is_array() &&
        j["viewReferenceResolution"].size() == 2)
        s.ViewReferenceResolution = {j["viewReferenceResolution"][0].get<float>(), j["viewReferenceResolution"][1].get<float>()};
    s.BannerText = j.value("bannerText", s.BannerText);
    if (j.contains("rewardedPlacement") && j["rewardedPlacement"].is_object()) {
        const auto& p = j["rewardedPlacement"];
        s.PlacementName = p.value("name", s.PlacementName);
        s.RewardName = p.value("rewardName", s.RewardName);
        s.RewardAmount = p.value("rewardAmount", s.RewardAmount);
    }
    // Each price stands alone: with only "banner" given, the other two stay absent.
    if (j.contains("pricePerImpression")) {
        const auto& prices = j["pricePerImpression"];
        s.BannerPrice = ReadPrice(prices, "banner");
        s.InterstitialPrice = ReadPrice(prices, "interstitial");
        s.RewardedVideoPrice = ReadPrice(prices, "rewarded video");
    }
    if (j.contains("houseAds") && j["houseAds"].is_array()) {
        // Cards keep the order of the file, and a missing text becomes an empty string.
        for (const auto& a : j["houseAds"]) {
            HouseAd ad;
            ad.Id = a.value("id", "");
            ad.Title = a.value("title", "");
            ad.Line = a.value("line", "");
            if (a.contains("color")) ad.Color = Engine::JsonColor(a["color"], ad.Color);
            s.HouseAds.push_back(std::move(ad));
        }
    }
    return s;
}

// A file without the object is logged and yields the defaults, so the caller gets usable settings
// either way.
LocalNetworkSettings LocalNetworkSettings::Load(std::string_view contentPath) {
    const nlohmann::json file = Engine::SceneBuilderTools::ReadContent(contentPath);
    if (!file.is_object() || !file.contains("localNetwork")) {
        Engine::Log::Error("Ad settings \"{}\" have no \"localNetwork\" object; the local ad network uses its defaults.",
                           contentPath);
        return {};
    }
    return FromJson(file["localNetwork"]);
}

}  // namespace Torvik::AdsSdk
