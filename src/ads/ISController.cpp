/*
 * Adapts the SDK's single agent to the mediation interface: calls go straight through to it, and
 * its notifications come back through handlers that log them and, for some, raise a callback list.
 * OnWake settles the key and the pause length, so it has to run before Initialize, which
 * subscribes, starts the SDK and makes the first requests. The pause is one flag:
 * RestartInterstitialInterval clears it, the countdown sets it again, and IsReadyInterstitial and
 * LoadInterstitial both depend on it. Each subscription leaves an undo step that OnDestroyed runs,
 * since the handlers hold a bare pointer to this controller.
 */
#include "ads/ISController.h"

#include "core/AnalyticsEvents.h"
#include "platform/ads/Agent.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"

#include <utility>

namespace Torvik::Ads {

using AdsSdk::Agent;
using Engine::Log;

namespace {
// Absent ad info becomes an empty string, so the banner handlers can log without testing for it.
std::string Text(const std::optional<AdsSdk::AdInfo>& adInfo) { return adInfo ? adInfo->ToString() : std::string(); }
}  // namespace

// Pairs each subscription with the step that undoes it. The undo step keeps a reference to the
// notifier, not a copy, so the notifier must still exist when OnDestroyed runs the step; the id is
// held by value.
template <class N, class H>
void ISController::Subscribe(N& notifier, H handler, std::vector<std::function<void()>>& into) {
    const int id = notifier.Subscribe(std::move(handler));
    into.push_back([&notifier, id] { notifier.Unsubscribe(id); });
}

// ---------------------------------------------------------------- life

void ISController::OnWake() {
    // Content that is not an object leaves a null value here. Both lookups below then find
    // nothing, and the defaults stand.
    const Engine::Json file = Engine::SceneBuilderTools::ReadContent(SettingsPath);
    const Engine::Json mediation = file.is_object() ? file.value("mediation", Engine::Json::object()) : Engine::Json();
    // Without these the controller still works, on its defaults; say so, as the content is incomplete.
    if (mediation.contains("MediationAppKey") && mediation["MediationAppKey"].is_string())
        MediationAppKey = mediation["MediationAppKey"].get<std::string>();
    else
        Log::Warning("Ad settings \"{}\" give no \"mediation\" \"MediationAppKey\"; using the default \"{}\".",
                     SettingsPath, MediationAppKey);
    // The scene's own value is taken first and without a warning, even when the settings file has
    // no interval.
    if (_sceneSecondsInterval) {
        _secondsInterval = *_sceneSecondsInterval;
    } else if (mediation.contains("_secondsInterval") && mediation["_secondsInterval"].is_number_integer()) {
        // Only a JSON integer is accepted: 7 is taken, while 7.5 or "7" leaves the default in
        // place and logs the warning.
        _secondsInterval = mediation["_secondsInterval"].get<int>();
    } else {
        Log::Warning("Ad settings \"{}\" give no \"mediation\" \"_secondsInterval\"; using the default {} s.",
                     SettingsPath, _secondsInterval);
    }
}

// The scene's value is parked apart from _secondsInterval, because OnWake chooses between it and
// the file. A value configured after OnWake has run does not change the interval.
void ISController::Configure(const Engine::Json& fields, Engine::TemplateContext&) {
    if (fields.contains("_secondsInterval")) _sceneSecondsInterval = fields["_secondsInterval"].get<int>();
}

void ISController::OnDestroyed() {
    // The agent is shared and reached through Instance(), so a handler left subscribed would be
    // called on a destroyed controller. Clearing each list makes a second call do nothing.
    for (auto* list : {&_unsubscribeInitialized, &_unsubscribeImpression, &_unsubscribeBanner, &_unsubscribeInterstitial,
                       &_unsubscribeRewarded}) {
        for (auto& undo : *list) undo();
        list->clear();
    }
}

void ISController::OnAppPause(bool paused) { Agent::Instance().SetApplicationPaused(paused); }

// ---------------------------------------------------------------- operations

void ISController::Initialize() {
    // A second pass would subscribe every handler again, and each SDK notification would then
    // raise its callback list twice.
    if (_initialized) {
        Log::Warning("ISController on \"{}\" was initialised twice; the second call is ignored.", Object().Path());
        return;
    }
    _initialized = true;
    auto& sdk = Agent::Instance();
    // These two subscriptions come before Init so that a completion or impression reported while
    // Init is still running is heard.
    Subscribe(sdk.ImpressionSucceeded, [this](const AdsSdk::ImpressionData& d) { ImpressionSuccessEvent(d); },
              _unsubscribeImpression);
    Subscribe(sdk.InitializationCompleted, [this] { OnSdkInitialized(); }, _unsubscribeInitialized);
    sdk.Init(MediationAppKey, {AdsSdk::AdUnit::Interstitial, AdsSdk::AdUnit::Banner, AdsSdk::AdUnit::RewardedVideo});
    // RestartInterstitialInterval may already have made one. Replacing it does not stop a
    // countdown in progress, because the routine belongs to this component and carries its own
    // copy of what it needs.
    _countdown = std::make_unique<CountDown>();

    sdk.LoadBanner(AdsSdk::BannerSize::Standard, AdsSdk::BannerPosition::Top);
    auto& banner = _unsubscribeBanner;
    Subscribe(sdk.BannerLoaded, [this](const auto& i) { OnBannerLoaded(i); }, banner);
    Subscribe(sdk.BannerLoadFailed, [this](const auto& e) { OnBannerFailedToLoad(e); }, banner);
    Subscribe(sdk.BannerClicked, [this](const auto& i) { OnBannerClicked(i); }, banner);
    Subscribe(sdk.BannerScreenPresented, [this](const auto& i) { OnBannerScreenPresented(i); }, banner);
    Subscribe(sdk.BannerScreenDismissed, [this](const auto& i) { OnBannerScreenDismissed(i); }, banner);
    Subscribe(sdk.BannerLeftApplication, [this](const auto& i) { OnBannerLeftApplication(i); }, banner);

    // The interstitial handlers are in place before the first load is requested, so its outcome
    // reaches them even if the SDK answers at once.
    auto& interstitial = _unsubscribeInterstitial;
    Subscribe(sdk.InterstitialReady, [this] { OnInterstitialReady(); }, interstitial);
    Subscribe(sdk.InterstitialLoadFailed, [this](const auto& e) { OnInterstitialFailedToLoad(e); }, interstitial);
    Subscribe(sdk.InterstitialShowSucceeded, [this] { OnInterstitialShown(); }, interstitial);
    Subscribe(sdk.InterstitialShowFailed, [this](const auto& e) { OnInterstitialShowFailed(e); }, interstitial);
    Subscribe(sdk.InterstitialClicked, [this] { OnInterstitialClicked(); }, interstitial);
    Subscribe(sdk.InterstitialOpened, [this] { OnInterstitialOpened(); }, interstitial);
    Subscribe(sdk.InterstitialClosed, [this] { OnInterstitialClosed(); }, interstitial);
    LoadInterstitial();
    // The pause also applies before the first interstitial: with the default of 5, none is
    // reported ready until five seconds after this call. It follows the load request, so the SDK
    // can load during the wait.
    RestartInterstitialInterval();

    auto& rewarded = _unsubscribeRewarded;
    Subscribe(sdk.RewardedVideoOpened, [this] { OnRewardedVideoAdOpened(); }, rewarded);
    Subscribe(sdk.RewardedVideoClicked, [this](const auto& p) { OnRewardedVideoAdClicked(p); }, rewarded);
    Subscribe(sdk.RewardedVideoClosed, [this] { OnRewardedVideoAdClosed(); }, rewarded);
    Subscribe(sdk.RewardedVideoAvailabilityChanged, [this](bool a) { OnRewardedVideoAvailabilityChanged(a); }, rewarded);
    Subscribe(sdk.RewardedVideoStarted, [this] { OnRewardedVideoAdStarted(); }, rewarded);
    Subscribe(sdk.RewardedVideoEnded, [this] { OnRewardedVideoAdEnded(); }, rewarded);
    Subscribe(sdk.RewardedVideoRewarded, [this](const auto& p) { OnRewardedVideoAdRewarded(p); }, rewarded);
    Subscribe(sdk.RewardedVideoShowFailed, [this](const auto& e) { OnRewardedVideoAdShowFailed(e); }, rewarded);
}

void ISController::ShowBanner() { Agent::Instance().DisplayBanner(); }
std::optional<UI::Rect> ISController::BannerArea() const { return Agent::Instance().BannerArea(); }
void ISController::HideBanner() { Agent::Instance().HideBanner(); }

void ISController::ShowInterstitial() {
    Agent::Instance().ShowInterstitial();
    Log::Info("Show Interstitial");
}

bool ISController::IsReadyInterstitial() {
    // The SDK is not asked while the pause between interstitials runs.
    return _isAvaibleInterstitial && Agent::Instance().IsInterstitialReady();
}

// During the pause IsReadyInterstitial is false whatever the SDK holds, so a call made then always
// passes the request on. Once the pause is over, the request is skipped if an interstitial is
// ready.
void ISController::LoadInterstitial() {
    if (!IsReadyInterstitial()) Agent::Instance().LoadInterstitial();
}

void ISController::RestartInterstitialInterval() {
    // Cleared before the countdown starts, because an interval of 0 or less calls
    // OnCountdownFinished before StartCountdown returns. In the other order the flag would end up
    // false with no countdown left to set it.
    _isAvaibleInterstitial = false;
    if (!_countdown) _countdown = std::make_unique<CountDown>();
    // Countdowns overlap rather than replace each other, and the first to finish ends the pause.
    // With 5 seconds and a restart after 3, the flag turns true at 5, not at 8. Capturing this is
    // sound because the countdown stops when this component's object is destroyed.
    _countdown->StartCountdown(*this, _secondsInterval, {}, [this] { OnCountdownFinished(); });
}

void ISController::OnCountdownFinished() { _isAvaibleInterstitial = true; }

void ISController::ShowRewarded() { Agent::Instance().ShowRewardedVideo(); }

// Rewarded videos have no pause of their own; the SDK's answer alone decides.
bool ISController::IsReadyRewarded() { return Agent::Instance().IsRewardedVideoAvailable(); }

// ---------------------------------------------------------------- notifications

void ISController::ImpressionSuccessEvent(const AdsSdk::ImpressionData& impressionData) {
    Analytics::AnalyticsEvents::SendImpressionSuccessEvent(impressionData);
}

// Initialize requests an interstitial without waiting for this notification, so the request is
// made again once the SDK reports that it is up.
void ISController::OnSdkInitialized() {
    Agent::Instance().ValidateIntegration();
    LoadInterstitial();
    // Each scene's controller hears the completion again; the log needs it once per process.
    static bool s_loggedInitialized = false;
    // The exchange returns the old value and stores true, so only the first completion finds false
    // and logs.
    if (!std::exchange(s_loggedInitialized, true)) Log::Info("SDK initialized");
}

// Banner notifications end in the log. None of the callback lists carries them, so other code
// learns about the banner by asking BannerArea.
void ISController::OnBannerLoaded(const std::optional<AdsSdk::AdInfo>& adInfo) {
    Log::Info("Banner is loaded {}", Text(adInfo));
}
void ISController::OnBannerFailedToLoad(const AdsSdk::AdError& error) {
    Log::Warning("Banner is failed to load {} {}", error.Code, error.Description);
}
void ISController::OnBannerClicked(const std::optional<AdsSdk::AdInfo>& adInfo) {
    Log::Info("Banner is being clicked {}", Text(adInfo));
}
void ISController::OnBannerScreenPresented(const std::optional<AdsSdk::AdInfo>& adInfo) {
    Log::Info("banner screen presented {}", Text(adInfo));
}
void ISController::OnBannerScreenDismissed(const std::optional<AdsSdk::AdInfo>& adInfo) {
    Log::Info("banner screen dismissed {}", Text(adInfo));
}
void ISController::OnBannerLeftApplication(const std::optional<AdsSdk::AdInfo>& adInfo) {
    Log::Info("banner left app {}", Text(adInfo));
}

void ISController::OnInterstitialReady() { Log::Info("Interstitial is ready"); }

// A load that fails is followed by another request through LoadInterstitial. No callback is
// raised, so users of the interface are not told about it.
void ISController::OnInterstitialFailedToLoad(const AdsSdk::AdError& error) {
    Log::Warning("Interstitial is failed to load {} {}", error.Code, error.Description);
    LoadInterstitial();
}

// Only logged: the InterstitialOpened list is raised by the SDK's opened notification, not by this
// one.
void ISController::OnInterstitialShown() { Log::Info("Interstitial is shown"); }

// The replacement is requested before the callbacks run, so handlers find the next load already
// under way.
void ISController::OnInterstitialShowFailed(const AdsSdk::AdError& error) {
    Log::Warning("Interstitial is failed to show {} {}", error.Code, error.Description);
    LoadInterstitial();
    _interstitialShowFailed.Invoke();
}

void ISController::OnInterstitialClicked() { Log::Info("Interstitial is being clicked"); }

void ISController::OnInterstitialOpened() {
    Log::Info("interstitial opened");
    _interstitialOpened.Invoke();
}

// The next load is requested first here too. Closing does not restart the pause; whoever wants one
// between two interstitials calls RestartInterstitialInterval.
void ISController::OnInterstitialClosed() {
    Log::Info("Interstitial is Closed");
    LoadInterstitial();
    _interstitialClosed.Invoke();
}

void ISController::OnRewardedVideoAdOpened() { Log::Info("Rewarded opened"); }
void ISController::OnRewardedVideoAdClicked(const AdsSdk::Placement&) { Log::Info("Rewarded clicked"); }

void ISController::OnRewardedVideoAdClosed() {
    Log::Info("Rewarded closed");
    _rewardedClosed.Invoke();
}

void ISController::OnRewardedVideoAvailabilityChanged(bool) {}

// RewardedShown is raised here, when playback starts, and not on the opened notification, which is
// only logged.
void ISController::OnRewardedVideoAdStarted() {
    Log::Info("Rewarded start");
    _rewardedShown.Invoke();
}

void ISController::OnRewardedVideoAdEnded() { Log::Info("Rewarded is ended"); }

// This notification, not the end of the video, is what raises RewardedCompleted. A handler that
// pays the viewer must therefore not rely on OnRewardedVideoAdEnded, which only logs.
void ISController::OnRewardedVideoAdRewarded(const AdsSdk::Placement&) {
    Log::Info("Rewarded is completed");
    _rewardedCompleted.Invoke();
}

void ISController::OnRewardedVideoAdShowFailed(const AdsSdk::AdError& error) {
    Log::Warning("Rewarded is failed to show because of {}", error.ToString());
    _rewardedShowFailed.Invoke();
}

}  // namespace Torvik::Ads
