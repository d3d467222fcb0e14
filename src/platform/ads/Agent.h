#pragma once
// The ad-mediation SDK as the game sees it: one shared agent with the operations and
// the notifications. The agent forwards the operations to the installed network
// (AdsSdkSystem installs one); without a network nothing is ever ready and nothing
// is reported.
//
// Notifications: networks queue them from any thread; they are delivered on the main
// thread at the start of the next frame (AdsSdkSystem::BeginFrame), in the order
// queued. Observers see every notification before its subscribers do.

#include "platform/ads/AdTypes.h"
#include "platform/ads/Notification.h"
#include "platform/ads/Notifier.h"
#include "platform/ui/UIRect.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Torvik::AdsSdk {

class AdNetwork;

class Agent {
public:
    /// The one agent of the process.
    static Agent& Instance();

    Agent() = default;
    Agent(const Agent&) = delete;
    Agent& operator=(const Agent&) = delete;

    // --- Operations (main thread) ---
    void Init(const std::string& appKey, const std::vector<AdUnit>& adUnits);
    void LoadBanner(BannerSize size, BannerPosition position);
    void DisplayBanner();
    void HideBanner();
    void LoadInterstitial();
    bool IsInterstitialReady() const;
    void ShowInterstitial();
    bool IsRewardedVideoAvailable() const;
    /// An empty placement name means the default placement.
    void ShowRewardedVideo(const std::string& placementName = {});
    void SetApplicationPaused(bool paused);
    void ValidateIntegration();
    /// Where the displayed banner sits on screen (window pixels, y up), so the game can keep clear
    /// of it; nothing while no banner is displayed or without a network.
    std::optional<UI::Rect> BannerArea() const;

    // --- Notifications (subscribe and unsubscribe on the main thread) ---
    Notifier<> InitializationCompleted;
    Notifier<const ImpressionData&> ImpressionSucceeded;

    Notifier<const std::optional<AdInfo>&> BannerLoaded;
    Notifier<const AdError&> BannerLoadFailed;
    Notifier<const std::optional<AdInfo>&> BannerClicked;
    Notifier<const std::optional<AdInfo>&> BannerScreenPresented;
    Notifier<const std::optional<AdInfo>&> BannerScreenDismissed;
    Notifier<const std::optional<AdInfo>&> BannerLeftApplication;

    Notifier<> InterstitialReady;
    Notifier<const AdError&> InterstitialLoadFailed;
    Notifier<> InterstitialShowSucceeded;
    Notifier<const AdError&> InterstitialShowFailed;
    Notifier<> InterstitialClicked;
    Notifier<> InterstitialOpened;
    Notifier<> InterstitialClosed;

    Notifier<> RewardedVideoOpened;
    Notifier<const Placement&> RewardedVideoClicked;
    Notifier<> RewardedVideoClosed;
    Notifier<bool> RewardedVideoAvailabilityChanged;
    Notifier<> RewardedVideoStarted;
    Notifier<> RewardedVideoEnded;
    Notifier<const Placement&> RewardedVideoRewarded;
    Notifier<const AdError&> RewardedVideoShowFailed;

    /// Sees every delivered notification first (the event log, tests). Returns an id for RemoveObserver.
    int AddObserver(std::function<void(const Notification&)> observer);
    void RemoveObserver(int id);

    // --- Network side ---
    /// Installs the network the operations go to (null: none). The caller keeps it alive while installed.
    void Use(AdNetwork* network);
    AdNetwork* Network() const { return _network; }
    /// Thread-safe: delivered at the start of the next frame.
    void Queue(Notification notification);
    /// Delivers what was queued before this call; notifications queued meanwhile wait for the next call.
    void DeliverPending();
    /// Drops everything queued (a network going away).
    void DiscardPending();
    int PendingCount() const;

private:
    void Deliver(const Notification& n);

    AdNetwork* _network = nullptr;
    mutable std::mutex _queueMutex;
    std::vector<Notification> _queue;
    std::vector<std::pair<int, std::function<void(const Notification&)>>> _observers;
    int _nextObserverId = 0;
};

}  // namespace Torvik::AdsSdk
