#pragma once
// The one place that talks to the ad-mediation SDK. It keeps the pause between
// interstitials, asks for a new interstitial whenever one was used up or failed,
// turns the SDK's notifications into the seven callbacks (and log lines), and passes
// ad impressions on to analytics.
//
// Settings (content/settings/ads.json, "mediation"): "MediationAppKey" and "_secondsInterval"
// override the defaults below; a value missing there keeps its default and logs a warning.
// A scene may set "_secondsInterval" on the component itself, which wins over both.

#include "ads/CountDown.h"
#include "ads/IMediationController.h"
#include "platform/ads/AdError.h"
#include "platform/ads/AdInfo.h"
#include "platform/ads/ImpressionData.h"
#include "platform/ads/Placement.h"
#include "platform/engine/Component.h"
#include "platform/ui/UIRect.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Torvik::Ads {

class ISController : public Engine::Component, public IMediationController {
public:
    static constexpr const char* SettingsPath = "settings/ads.json";
    /// There is no test mode; nothing reads this.
    static constexpr bool IsTesting = false;

    /// The app's identifier with the mediation service (public, shipped in every build).
    static constexpr const char* DefaultMediationAppKey = "7e3b0d5f6";
    static constexpr int DefaultSecondsInterval = 5;

    /// The app's key with the mediation service, one for every ad unit.
    std::string MediationAppKey = DefaultMediationAppKey;

    CallbackList& InterstitialOpened() override { return _interstitialOpened; }
    CallbackList& InterstitialShowFailed() override { return _interstitialShowFailed; }
    CallbackList& InterstitialClosed() override { return _interstitialClosed; }
    CallbackList& RewardedShown() override { return _rewardedShown; }
    CallbackList& RewardedShowFailed() override { return _rewardedShowFailed; }
    CallbackList& RewardedCompleted() override { return _rewardedCompleted; }
    CallbackList& RewardedClosed() override { return _rewardedClosed; }

    void Initialize() override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial() override;
    bool IsReadyInterstitial() override;
    void LoadInterstitial() override;
    void RestartInterstitialInterval() override;
    void ShowRewarded() override;
    bool IsReadyRewarded() override;

    int SecondsInterval() const { return _secondsInterval; }
    /// Where the SDK's banner is on screen (window pixels, y up) while it is displayed, for the HUD
    /// to keep clear of; nothing while no banner is displayed.
    std::optional<UI::Rect> BannerArea() const;

    // --- SDK notification handlers ---
    void ImpressionSuccessEvent(const AdsSdk::ImpressionData& impressionData);
    void OnSdkInitialized();
    void OnBannerLoaded(const std::optional<AdsSdk::AdInfo>& adInfo);
    void OnBannerFailedToLoad(const AdsSdk::AdError& error);
    void OnBannerClicked(const std::optional<AdsSdk::AdInfo>& adInfo);
    void OnBannerScreenPresented(const std::optional<AdsSdk::AdInfo>& adInfo);
    void OnBannerScreenDismissed(const std::optional<AdsSdk::AdInfo>& adInfo);
    void OnBannerLeftApplication(const std::optional<AdsSdk::AdInfo>& adInfo);
    void OnInterstitialReady();
    void OnInterstitialFailedToLoad(const AdsSdk::AdError& error);
    void OnInterstitialShown();
    void OnInterstitialShowFailed(const AdsSdk::AdError& error);
    void OnInterstitialClicked();
    void OnInterstitialOpened();
    void OnInterstitialClosed();
    void OnRewardedVideoAdOpened();
    void OnRewardedVideoAdClicked(const AdsSdk::Placement& placement);
    void OnRewardedVideoAdClosed();
    void OnRewardedVideoAvailabilityChanged(bool available);
    void OnRewardedVideoAdStarted();
    void OnRewardedVideoAdEnded();
    void OnRewardedVideoAdRewarded(const AdsSdk::Placement& placement);
    void OnRewardedVideoAdShowFailed(const AdsSdk::AdError& error);

    void OnWake() override;
    void OnDestroyed() override;
    void OnAppPause(bool paused) override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    void OnCountdownFinished();
    template <class N, class H>
    void Subscribe(N& notifier, H handler, std::vector<std::function<void()>>& into);

    std::unique_ptr<CountDown> _countdown;
    bool _isAvaibleInterstitial = true;
    int _secondsInterval = DefaultSecondsInterval;
    std::optional<int> _sceneSecondsInterval;
    bool _initialized = false;

    CallbackList _interstitialOpened, _interstitialShowFailed, _interstitialClosed;
    CallbackList _rewardedShown, _rewardedShowFailed, _rewardedCompleted, _rewardedClosed;

    // Undo steps of the subscriptions, in the order they are undone.
    std::vector<std::function<void()>> _unsubscribeInitialized, _unsubscribeImpression, _unsubscribeBanner,
        _unsubscribeInterstitial, _unsubscribeRewarded;
};

}  // namespace Torvik::Ads
