/*
 * Gives each notification kind its log text and builds notifications that carry a payload. The
 * five factories work alike: Of sets the kind on a default-made notification, then one payload
 * field is filled from the argument. The other payload fields keep their defaults, so a reader has
 * to look at Kind before using one. The factories that take a kind store it unchecked, so the
 * caller must pair it with the right payload.
 */
#include "platform/ads/Notification.h"

namespace Torvik::AdsSdk {

// The views point at string literals, so they stay valid for the whole run.
std::string_view NotificationName(NotificationKind kind) {
    // With no default case, a compiler that warns about unhandled enumerators can point out a kind
    // added without a name.
    switch (kind) {
        case NotificationKind::InitializationCompleted: return "initialisation completed";
        case NotificationKind::ImpressionSucceeded: return "impression succeeded";
        case NotificationKind::BannerLoaded: return "banner loaded";
        case NotificationKind::BannerLoadFailed: return "banner load failed";
        case NotificationKind::BannerClicked: return "banner clicked";
        case NotificationKind::BannerScreenPresented: return "banner screen presented";
        case NotificationKind::BannerScreenDismissed: return "banner screen dismissed";
        case NotificationKind::BannerLeftApplication: return "banner left the application";
        case NotificationKind::InterstitialReady: return "interstitial ready";
        case NotificationKind::InterstitialLoadFailed: return "interstitial load failed";
        case NotificationKind::InterstitialShowSucceeded: return "interstitial show succeeded";
        case NotificationKind::InterstitialShowFailed: return "interstitial show failed";
        case NotificationKind::InterstitialClicked: return "interstitial clicked";
        case NotificationKind::InterstitialOpened: return "interstitial opened";
        case NotificationKind::InterstitialClosed: return "interstitial closed";
        case NotificationKind::RewardedVideoOpened: return "rewarded video opened";
        case NotificationKind::RewardedVideoClicked: return "rewarded video clicked";
        case NotificationKind::RewardedVideoClosed: return "rewarded video closed";
        case NotificationKind::RewardedVideoAvailabilityChanged: return "rewarded availability changed";
        case NotificationKind::RewardedVideoStarted: return "rewarded video started";
        case NotificationKind::RewardedVideoEnded: return "rewarded video ended";
        case NotificationKind::RewardedVideoRewarded: return "rewarded";
        case NotificationKind::RewardedVideoShowFailed: return "rewarded video show failed";
    }
    // Reached by a value outside the enumerators, such as one cast from an integer.
    return "unknown";
}

Notification Notification::Failure(NotificationKind kind, AdError error) {
    Notification n = Of(kind);
    n.Error = std::move(error);
    return n;
}

// An empty info is stored as it is, so readers must test Info before using it.
Notification Notification::Banner(NotificationKind kind, std::optional<AdInfo> info) {
    Notification n = Of(kind);
    n.Info = std::move(info);
    return n;
}

Notification Notification::Rewarded(NotificationKind kind, Placement placement) {
    Notification n = Of(kind);
    n.RewardPlacement = std::move(placement);
    return n;
}

Notification Notification::ImpressionOf(ImpressionData impression) {
    Notification n = Of(NotificationKind::ImpressionSucceeded);
    n.Impression = std::move(impression);
    return n;
}

Notification Notification::Availability(bool available) {
    Notification n = Of(NotificationKind::RewardedVideoAvailabilityChanged);
    n.Available = available;
    return n;
}

}  // namespace Torvik::AdsSdk
