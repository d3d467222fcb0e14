/*
 * Stands between the game's ad requests and the mediation controller on the same object. At start
 * it finds its siblings, initializes the controller, sets the banner and connects handlers to the
 * controller's events. Requests then go out through the controller, and the events that come back
 * hide or restore the banner, let the held-back scene in and pay out rewards. Without a live
 * controller no ad is shown, but an interstitial offer still runs its callback and releases the
 * scene.
 */
#include "ads/AdInitializator.h"

#include "ads/IMediationController.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

#include <nlohmann/json.hpp>
#include "scenes/SceneTransition.h"

namespace Torvik::Ads {

using Engine::Log;
using Callback = CallbackList::Callback;

void AdInitializator::Configure(const Engine::Json& fields, Engine::TemplateContext&) {
    _showBanner = fields.value("_showBanner", _showBanner);
    _showInterstitial = fields.value("_showInterstitial", _showInterstitial);
}

void AdInitializator::OnStart() {
    _sceneTransition = GetComponent<Scenes::SceneTransition>();
    _adsController = GetComponent<IMediationController>();
    // The interface pointer cannot tell whether its component still exists, so the same object is
    // also held as a component reference, which Controller() checks before handing the pointer
    // out. A null pointer casts to null.
    _adsControllerPart = dynamic_cast<Engine::Component*>(_adsController);
    if (!Controller()) {
        Log::Error("AdInitializator on \"{}\" found no mediation controller (ISController) on its object; "
                   "no ads will be shown in this scene.",
                   Object().Path());
        return;
    }
    InitializeAds();
}

IMediationController* AdInitializator::Controller() const { return _adsControllerPart.Get() ? _adsController : nullptr; }

void AdInitializator::OnDestroyed() { _controllerCallbacks.DisconnectAll(); }

// Handlers are connected last, so events raised during Initialize or the banner call do not reach
// this object.
void AdInitializator::InitializeAds() {
    Controller()->Initialize();  // found at start
    InitializeBanner();
    SubscribeInterstitial();
    SubscribeRewarded();
}

void AdInitializator::InitializeBanner() {
    if (_showBanner) ShowBanner();
    else HideBanner();
}

void AdInitializator::SubscribeInterstitial() {
    auto& c = _controllerCallbacks;
    c.ConnectTo(Controller()->InterstitialOpened(), Callback::Bind<&AdInitializator::OnInterstitialOpening>(this));
    c.ConnectTo(Controller()->InterstitialShowFailed(),
                Callback::Bind<&AdInitializator::OnInterstitialShowFailed>(this));
    c.ConnectTo(Controller()->InterstitialClosed(), Callback::Bind<&AdInitializator::OnInterstitialClosed>(this));
}

void AdInitializator::SubscribeRewarded() {
    auto& c = _controllerCallbacks;
    c.ConnectTo(Controller()->RewardedShown(), Callback::Bind<&AdInitializator::OnRewardedVideoShown>(this));
    c.ConnectTo(Controller()->RewardedShowFailed(),
                Callback::Bind<&AdInitializator::OnRewardedVideoShowFailed>(this));
    c.ConnectTo(Controller()->RewardedCompleted(), Callback::Bind<&AdInitializator::OnRewardedVideoCompleted>(this));
    c.ConnectTo(Controller()->RewardedClosed(), Callback::Bind<&AdInitializator::OnRewardedVideoClosed>(this));
}

// ---------------------------------------------------------------- offers

bool AdInitializator::TryShowInterstitial(const std::function<void()>& callback) {
    auto* ads = Controller();
    if (ads) ads->LoadInterstitial();
    // Readiness is asked even when interstitials are off here, as the controller counts on it.
    const bool ready = ads && ads->IsReadyInterstitial();
    // Covers no controller, not ready and switched off alike: the callback runs before the scene
    // is let in.
    if (!ready || !_showInterstitial) {
        if (callback) callback();
        ChangeScene();
        return false;
    }
    ads->ShowInterstitial();
    // The scene is let in by the closed or show-failed handler.
    if (callback) callback();
    return true;
}

void AdInitializator::ShowBanner() {
    if (auto* ads = Controller(); ads && _showBanner) ads->ShowBanner();
}

// Unlike ShowBanner, this does not look at _showBanner, so it also works in a scene that allows no
// banner.
void AdInitializator::HideBanner() {
    if (auto* ads = Controller()) ads->HideBanner();
}

void AdInitializator::ShowRewarded(std::function<void()> callback) {
    auto* ads = Controller();
    if (!ads || !ads->IsReadyRewarded()) return;
    // Stored before the show call, so that an event raised within it finds both the callback and
    // the flag.
    _rewardedCallback = std::move(callback);
    _activatedRewardedWithCallback = true;
    ads->ShowRewarded();
}

void AdInitializator::ChangeScene() {
    if (auto* transition = _sceneTransition.Get()) transition->AllowSceneActivation();
}

// ---------------------------------------------------------------- handlers

void AdInitializator::OnInterstitialOpening() { HideBanner(); }

void AdInitializator::OnInterstitialShowFailed() {
    // Listeners hear of the end before the scene is let in.
    _interstitialEnded.Invoke();
    ChangeScene();
    ShowBanner();
}

void AdInitializator::OnInterstitialClosed() {
    _interstitialEnded.Invoke();
    ChangeScene();
    ShowBanner();
}

void AdInitializator::OnRewardedVideoShown() { HideBanner(); }

void AdInitializator::OnRewardedVideoShowFailed() {
    _activatedRewardedWithCallback = false;
    _rewardedCallback = nullptr;
}

void AdInitializator::OnRewardedVideoCompleted() {
    if (_activatedRewardedWithCallback) {
        // Cleared before the reward runs: a repeated completion pays nothing, and a request made
        // by the reward keeps its own flag.
        _activatedRewardedWithCallback = false;
        // A copy: the reward may ask for the next video, which replaces the stored callback.
        if (auto reward = _rewardedCallback) reward();
        ShowBanner();
    }
    if (auto* ads = Controller()) ads->RestartInterstitialInterval();
}

// Drops a reward not yet granted, so closing without a completion pays nothing. When a completion
// came first, the interstitial interval is restarted a second time here.
void AdInitializator::OnRewardedVideoClosed() {
    _activatedRewardedWithCallback = false;
    _rewardedCallback = nullptr;
    ShowBanner();
    if (auto* ads = Controller()) ads->RestartInterstitialInterval();
}

}  // namespace Torvik::Ads
