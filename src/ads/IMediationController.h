#pragma once
// How the game drives ads: the banner, interstitials with a pause between them, and
// rewarded videos. The seven callback lists report what the SDK says; users read a
// list, add their handler and leave it there until they remove it.

#include "ads/CallbackList.h"

namespace Torvik::Ads {

class IMediationController {
public:
    virtual ~IMediationController() = default;

    virtual CallbackList& InterstitialOpened() = 0;
    virtual CallbackList& InterstitialShowFailed() = 0;
    virtual CallbackList& InterstitialClosed() = 0;
    /// The rewarded video started playing.
    virtual CallbackList& RewardedShown() = 0;
    virtual CallbackList& RewardedShowFailed() = 0;
    /// The viewer earned the reward.
    virtual CallbackList& RewardedCompleted() = 0;
    virtual CallbackList& RewardedClosed() = 0;

    /// Starts the SDK and subscribes to it; once.
    virtual void Initialize() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    /// Shows the loaded interstitial; checks nothing (ask IsReadyInterstitial first).
    virtual void ShowInterstitial() = 0;
    /// The pause between interstitials is over and the SDK holds one.
    virtual bool IsReadyInterstitial() = 0;
    /// Asks the SDK for an interstitial unless one may be shown now.
    virtual void LoadInterstitial() = 0;
    /// Starts the pause between interstitials again (a running one keeps running too).
    virtual void RestartInterstitialInterval() = 0;
    /// Shows a rewarded video; checks nothing (ask IsReadyRewarded first).
    virtual void ShowRewarded() = 0;
    virtual bool IsReadyRewarded() = 0;
};

}  // namespace Torvik::Ads
