#pragma once
// The one component through which the game asks for ads. It sits on the scene's
// transition object beside the scene transition and the mediation controller. It
// decides whether the banner and interstitials are shown at all, hides the banner
// while a full-screen ad plays, offers interstitials (and lets the held-back scene
// in when none is shown or when one ended), and turns a rewarded video into a
// callback that grants the reward.
//
// Content: {"type": "AdInitializator", "_showBanner": true, "_showInterstitial": false}

#include "ads/CallbackList.h"
#include "core/HubConnection.h"
#include "platform/engine/Component.h"

#include <functional>

namespace Torvik::Scenes {
class SceneTransition;
}

namespace Torvik::Ads {

class IMediationController;

class AdInitializator : public Engine::Component {
public:
    /// Offers an interstitial now; true when one was shown. The callback (may be empty) runs once,
    /// before this returns, whether or not one was shown. When none is shown the held-back scene is let in.
    bool TryShowInterstitial(const std::function<void()>& callback = {});
    /// Displays the banner when this scene allows it.
    void ShowBanner();
    /// Shows a rewarded video when one is available; `callback` runs at most once, when the reward
    /// is reported for this request. With no video available nothing happens at all.
    void ShowRewarded(std::function<void()> callback);

    /// Raised when an interstitial has closed or failed to show.
    void AddInterstitialEnded(CallbackList::Callback handler) { _interstitialEnded += handler; }
    void RemoveInterstitialEnded(CallbackList::Callback handler) { _interstitialEnded -= handler; }

    // --- Handlers of the controller's callbacks ---
    void OnInterstitialOpening();
    void OnInterstitialShowFailed();
    void OnInterstitialClosed();
    void OnRewardedVideoShown();
    void OnRewardedVideoShowFailed();
    void OnRewardedVideoCompleted();
    void OnRewardedVideoClosed();

    void OnStart() override;
    void OnDestroyed() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    void InitializeAds();
    void InitializeBanner();
    void HideBanner();
    void SubscribeInterstitial();
    void SubscribeRewarded();
    void ChangeScene();

    bool _showBanner = true;
    bool _showInterstitial = false;
    /// The mediation controller beside this, while it is there.
    IMediationController* Controller() const;

    IMediationController* _adsController = nullptr;  // read through Controller()
    Engine::ComponentRef<Engine::Component> _adsControllerPart;
    Engine::ComponentRef<Scenes::SceneTransition> _sceneTransition;
    CallbackList _interstitialEnded;
    bool _activatedRewardedWithCallback = false;
    std::function<void()> _rewardedCallback;
    // The controller is a sibling on this object, alive while this one is destroyed.
    HubConnections _controllerCallbacks;
};

}  // namespace Torvik::Ads
