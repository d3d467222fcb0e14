#pragma once
// The kinds of ads and the banner's size and place.

#include <string_view>

namespace Torvik::AdsSdk {

enum class AdUnit { Interstitial, Banner, RewardedVideo };

/// Standard is the 320×50 phone banner.
enum class BannerSize { Standard };
enum class BannerPosition { Top, Bottom };

/// "interstitial", "banner", "rewarded video".
std::string_view ToString(AdUnit unit);

}  // namespace Torvik::AdsSdk
