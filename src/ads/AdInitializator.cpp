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
    if (!_adsController) {
        Log::Error("AdInitializator on \"{}\" found no mediation controller (ISController) on its object; "
                   "no ads will be shown in this scene.",
                   Object().Path());
        return;
    }
    InitializeAds();
}

void AdInitializator::OnDestroyed() { _controllerCallbacks.DisconnectAll(); }

void AdInitializator::InitializeAds() {
    _adsController->Initialize();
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
    c.ConnectTo(_adsController->InterstitialOpened(), Callback::Bind<&AdInitializator::OnInterstitialOpening>(this));
    c.ConnectTo(_adsController->InterstitialShowFailed(),
                Callback::Bind<&AdInitializator::OnInterstitialShowFailed>(this));
    c.ConnectTo(_adsController->InterstitialClosed(), Callback::Bind<&AdInitializator::OnInterstitialClosed>(this));
}

void AdInitializator::SubscribeRewarded() {
    auto& c = _controllerCallbacks;
    c.ConnectTo(_adsController->RewardedShown(), Callback::Bind<&AdInitializator::OnRewardedVideoShown>(this));
    c.ConnectTo(_adsController->RewardedShowFailed(),
                Callback::Bind<&AdInitializator::OnRewardedVideoShowFailed>(this));
    c.ConnectTo(_adsController->RewardedCompleted(), Callback::Bind<&AdInitializator::OnRewardedVideoCompleted>(this));
    c.ConnectTo(_adsController->RewardedClosed(), Callback::Bind<&AdInitializator::OnRewardedVideoClosed>(this));
}

// ---------------------------------------------------------------- offers

bool AdInitializator::TryShowInterstitial(const std::function<void()>& callback) {
    if (_adsController) _adsController->LoadInterstitial();
    // Readiness is asked even when interstitials are off here, as the controller counts on it.
    const bool ready = _adsController && _adsController->IsReadyInterstitial();
    if (!ready || !_showInterstitial) {
        if (callback) callback();
        ChangeScene();
        return false;
    }
    _adsController->ShowInterstitial();
    // The scene is let in by the closed or show-failed handler.
    if (callback) callback();
    return true;
}

void AdInitializator::ShowBanner() {
    if (_showBanner && _adsController) _adsController->ShowBanner();
}

void AdInitializator::HideBanner() {
    if (_adsController) _adsController->HideBanner();
}

void AdInitializator::ShowRewarded(std::function<void()> callback) {
    if (!_adsController || !_adsController->IsReadyRewarded()) return;
    _rewardedCallback = std::move(callback);
    _activatedRewardedWithCallback = true;
    _adsController->ShowRewarded();
}

void AdInitializator::ChangeScene() {
    if (_sceneTransition) _sceneTransition->AllowSceneActivation();
}

// ---------------------------------------------------------------- handlers

void AdInitializator::OnInterstitialOpening() { HideBanner(); }

void AdInitializator::OnInterstitialShowFailed() {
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
        _activatedRewardedWithCallback = false;
        // A copy: the reward may ask for the next video, which replaces the stored callback.
        if (auto reward = _rewardedCallback) reward();
        ShowBanner();
    }
    _adsController->RestartInterstitialInterval();
}

void AdInitializator::OnRewardedVideoClosed() {
    _activatedRewardedWithCallback = false;
    _rewardedCallback = nullptr;
    ShowBanner();
    _adsController->RestartInterstitialInterval();
}

}  // namespace Torvik::Ads
