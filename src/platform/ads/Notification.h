#pragma once
// One notification of the ad-mediation SDK as it waits in the agent's queue.

#include "platform/ads/AdError.h"
#include "platform/ads/AdInfo.h"
#include "platform/ads/ImpressionData.h"
#include "platform/ads/Placement.h"

#include <optional>
#include <string_view>

namespace Torvik::AdsSdk {

enum class NotificationKind {
    InitializationCompleted,
    ImpressionSucceeded,
    BannerLoaded,
    BannerLoadFailed,
    BannerClicked,
    BannerScreenPresented,
    BannerScreenDismissed,
    BannerLeftApplication,
    InterstitialReady,
    InterstitialLoadFailed,
    InterstitialShowSucceeded,
    InterstitialShowFailed,
    InterstitialClicked,
    InterstitialOpened,
    InterstitialClosed,
    RewardedVideoOpened,
    RewardedVideoClicked,
    RewardedVideoClosed,
    RewardedVideoAvailabilityChanged,
    RewardedVideoStarted,
    RewardedVideoEnded,
    RewardedVideoRewarded,
    RewardedVideoShowFailed,
};

/// How the notification is named in --log-events: "interstitial opened", "banner load failed", ...
std::string_view NotificationName(NotificationKind kind);

/// A notification with its payload; only the fields of its kind are meaningful.
struct Notification {
    NotificationKind Kind = NotificationKind::InitializationCompleted;
    std::optional<AdInfo> Info;      // banner notifications; may be absent
    AdError Error;                   // the failure notifications
    Placement RewardPlacement;       // rewarded clicked and rewarded
    ImpressionData Impression;       // impression succeeded
    bool Available = false;          // rewarded availability changed

    static Notification Of(NotificationKind kind) {
        Notification n;
        n.Kind = kind;
        return n;
    }
    static Notification Failure(NotificationKind kind, AdError error);
    static Notification Banner(NotificationKind kind, std::optional<AdInfo> info);
    static Notification Rewarded(NotificationKind kind, Placement placement);
    static Notification ImpressionOf(ImpressionData impression);
    static Notification Availability(bool available);
};

}  // namespace Torvik::AdsSdk
