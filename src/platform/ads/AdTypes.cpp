/*
 * Gives each kind of ad its lower-case name for messages and reports; a value outside the enum
 * gives "unknown".
 */
#include "platform/ads/AdTypes.h"

namespace Torvik::AdsSdk {

std::string_view ToString(AdUnit unit) {
    switch (unit) {
        case AdUnit::Interstitial: return "interstitial";
        case AdUnit::Banner: return "banner";
        case AdUnit::RewardedVideo: return "rewarded video";
    }
    return "unknown";
}

}  // namespace Torvik::AdsSdk
