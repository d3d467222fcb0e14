/*
 * Simulates an ad network on the desktop with house ads and timers. Requests move a slot from idle
 * through waiting or loading to loaded, and Tick advances these loads, presents the full-screen
 * ad, measures its time and ends it. Results go into the agent's queue, so the game hears of them
 * later and not inside its own call. At most one full-screen ad exists at a time, held in
 * _fullScreen from the accepted show request until EndFullScreen. Init must be accepted and
 * completed by a later Tick before any load starts.
 */
#include "platform/ads/LocalAdNetwork.h"

#include "platform/ads/Agent.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Torvik::AdsSdk {

using Engine::Log;
using K = NotificationKind;

namespace {
// The simulated clock sums 1/60 s steps; without a margin a 1.5 s wait would end a frame late.
constexpr double TimeEpsilon = 1e-7;

void Queue(Notification n) { Agent::Instance().Queue(std::move(n)); }
}  // namespace

LocalAdNetwork::LocalAdNetwork(LocalNetworkSettings settings) : _settings(std::move(settings)) {}

// Uppercase digits are refused, and an empty key fails on its length.
bool LocalAdNetwork::IsValidAppKey(const std::string& key) {
    return key.size() == 9 &&
           std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// ---------------------------------------------------------------- operations

void LocalAdNetwork::Init(const std::string& appKey, const std::vector<AdUnit>& adUnits) {
    if (!IsValidAppKey(appKey)) {
        Log::Warning("Local ad network: \"{}\" is not an application key (9 lowercase hexadecimal digits); "
                     "no ads will be served. Check MediationAppKey in content/settings/ads.json.",
                     appKey);
        _init = InitState::Refused;
        // Also cancels a completion still pending from an earlier accepted call.
        _completionPending = false;
        return;
    }
    _adUnits = adUnits;
    // Started again (each scene starts it): what is loaded stays, the completion is reported again.
    if (_init != InitState::Done) _init = InitState::Pending;
    _completionPending = true;
    // Remembered so that Tick completes the start only in a later frame, which gives the caller
    // time to subscribe.
    _initFrame = Engine::Time::FrameCount();
}

void LocalAdNetwork::LoadBanner(BannerSize, BannerPosition) {
    // Only the standard size at the top exists here; the strip is always laid out that way.
    Request(_banner);
}

std::optional<UI::Rect> LocalAdNetwork::BannerArea() const {
    // A full-screen ad is left out of this test on purpose; BannerOnScreen is the one that counts
    // a covered banner as hidden.
    if (_banner.State != LoadState::Loaded || !_bannerDisplayed) return std::nullopt;
    const Engine::Vec2 screen = UI::Screen::Size();
    const Engine::Vec2 size =
        Engine::Vec2(static_cast<float>(_settings.BannerWidth), static_cast<float>(_settings.BannerHeight)) *
        UI::Screen::Density();
    // Centred at the top edge, with y pointing up. A 320 by 50 banner at density 2 measures 640 by
    // 100, so on a 1080 by 1920 screen it spans x 220 to 860 and y 1820 to 1920.
    return UI::Rect{{(screen.x - size.x) * 0.5f, screen.y - size.y}, {(screen.x + size.x) * 0.5f, screen.y}};
}

void LocalAdNetwork::DisplayBanner() { _bannerDisplayed = true; }
void LocalAdNetwork::HideBanner() { _bannerDisplayed = false; }

void LocalAdNetwork::LoadInterstitial() { Request(_interstitial); }

bool LocalAdNetwork::IsInterstitialReady() const { return _interstitial.State == LoadState::Loaded; }

void LocalAdNetwork::ShowInterstitial() {
    // The screen counts as taken from the moment a show is accepted, even before Tick presents the
    // ad, so a second show in the same frame fails.
    if (_fullScreen) {
        Queue(Notification::Failure(K::InterstitialShowFailed, {AlreadyShowingCode, "Another ad is on screen"}));
        return;
    }
    if (_interstitial.State != LoadState::Loaded) {
        Queue(Notification::Failure(K::InterstitialShowFailed, {NothingToShowCode, "No interstitial is loaded"}));
        return;
    }
    // The loaded ad is used up here, so IsInterstitialReady turns false before the ad appears and
    // the game has to request the next one.
    _interstitial.State = LoadState::Idle;
    _fullScreen = FullScreenAd{};
}

bool LocalAdNetwork::IsRewardedVideoAvailable() const { return _rewarded.State == LoadState::Loaded; }

void LocalAdNetwork::ShowRewardedVideo(const std::string& placementName) {
    if (_fullScreen) {
        Queue(Notification::Failure(K::RewardedVideoShowFailed, {AlreadyShowingCode, "Another ad is on screen"}));
        return;
    }
    if (_rewarded.State != LoadState::Loaded) {
        Queue(Notification::Failure(K::RewardedVideoShowFailed, {NothingToShowCode, "No rewarded video is available"}));
        return;
    }
    _rewarded.State = LoadState::Idle;
    // Queued now, while the opening is queued by a later Tick, so the game learns that no video is
    // left before it hears that this one opened.
    Queue(Notification::Availability(false));
    FullScreenAd ad;
    ad.Unit = AdUnit::RewardedVideo;
    ad.PlacementName = placementName.empty() ? _settings.PlacementName : placementName;
    _fullScreen = ad;
}

void LocalAdNetwork::SetApplicationPaused(bool paused) { _appPaused = paused; }

void LocalAdNetwork::ValidateIntegration() {
    if (_init != InitState::Done) {
        Log::Warning("Local ad network: integration check before the initialisation completed.");
        return;
    }
    // Every scene checks again; the answer only changes with the ad units.
    std::string units;
    // Joined with commas: an interstitial and a banner unit give "interstitial, banner".
    for (AdUnit u : _adUnits) units += (units.empty() ? "" : ", ") + std::string(ToString(u));
    if (units == _validatedUnits) return;
    _validatedUnits = units;
    Log::Info("Local ad network: integration valid; ad units: {}; {} house ads.", units, _settings.HouseAds.size());
}

// ---------------------------------------------------------------- the player

bool LocalAdNetwork::CloseActive() const {
    // Until Present has run, the ad is not on screen and there is nothing to close.
    if (!_fullScreen || !_fullScreen->Presented) return false;
    // A rewarded video may be left at any time (without its reward).
    if (_fullScreen->Unit == AdUnit::RewardedVideo) return true;
    return _fullScreen->Elapsed + TimeEpsilon >= _settings.InterstitialCloseDelaySeconds;
}

int LocalAdNetwork::SecondsLeft() const {
    if (!_fullScreen) return 0;
    // A rewarded video counts down to its reward, an interstitial to the moment it may be closed.
    const double total = _fullScreen->Unit == AdUnit::RewardedVideo ? _settings.RewardedVideoSeconds
                                                                      : _settings.InterstitialCloseDelaySeconds;
    // Rounds up, so the count reaches 0 only when the time is over: a total of 30 with 28.5
    // elapsed gives 2. The margin keeps 1.00000005 seconds left from being shown as 2.
    return std::max(0, static_cast<int>(std::ceil(total - _fullScreen->Elapsed - TimeEpsilon)));
}

bool LocalAdNetwork::BannerOnScreen() const {
    return _banner.State == LoadState::Loaded && _bannerDisplayed && !(_fullScreen && _fullScreen->Presented);
}

bool LocalAdNetwork::Close() {
    if (!CloseActive()) return false;
    // The kind has to be read before EndFullScreen, which empties _fullScreen. For a rewarded
    // video closed this way, no reward is queued.
    Queue(Notification::Of(_fullScreen->Unit == AdUnit::RewardedVideo ? K::RewardedVideoClosed : K::InterstitialClosed));
    EndFullScreen();
    return true;
}

void LocalAdNetwork::ClickFullScreen() {
    // Clicking only reports; the ad stays open and its time runs on.
    if (!_fullScreen || !_fullScreen->Presented) return;
    if (_fullScreen->Unit == AdUnit::Interstitial) Queue(Notification::Of(K::InterstitialClicked));
    else
        Queue(Notification::Rewarded(K::RewardedVideoClicked,
                                     {_fullScreen->PlacementName, _settings.RewardName, _settings.RewardAmount}));
}

void LocalAdNetwork::ClickBanner() {
    // Clicks on a hidden or covered banner are dropped.
    if (BannerOnScreen()) Queue(Notification::Banner(K::BannerClicked, BannerInfo()));
}

// ---------------------------------------------------------------- time

void LocalAdNetwork::Tick() {
    // Read once, so the checks made directly in this tick compare against the same instant.
    const double now = Engine::Time::RealTime();
    // After an Init in frame 10, the first tick that can complete is that of frame 11. Its
    // notification is then delivered at the start of frame 12, because AdsSdkSystem delivers
    // before it ticks.
    if (_completionPending && Engine::Time::FrameCount() > _initFrame) {
        _completionPending = false;
        _init = InitState::Done;
        Queue(Notification::Of(K::InitializationCompleted));
        // Requests made before completion have been waiting in their slots; their loading time
        // starts counting now.
        for (Slot* slot : {&_interstitial, &_banner, &_rewarded})
            if (slot->State == LoadState::Waiting) StartLoading(*slot, now);
        // The network keeps a rewarded video loaded without being asked.
        if (Serves(AdUnit::RewardedVideo) && _rewarded.State == LoadState::Idle) StartLoading(_rewarded, now);
    }
    // Answer moves the slot out of this deadline, either to another state or to a new DoneAt, so
    // one load is answered once.
    if (_init == InitState::Done)
        for (Slot* slot : {&_interstitial, &_banner, &_rewarded})
            if (slot->State == LoadState::Loading && now + TimeEpsilon >= slot->DoneAt) Answer(*slot);
    // A banner being refreshed is still in the Loaded state, so the loop above passes over it and
    // the flag has to be checked separately.
    if (_bannerRefreshing && now + TimeEpsilon >= _banner.DoneAt) Answer(_banner);

    if (_fullScreen) {
        if (!_fullScreen->Presented) {
            // Presenting happens here and not in the show call, so the opening notifications are
            // always queued by a tick.
            Present(now);
        } else {
            // Taken from the start time instead of adding up frame steps, so rounding errors do
            // not pile up.
            _fullScreen->Elapsed = now - _shownAt;
            if (_fullScreen->Unit == AdUnit::RewardedVideo) {
                if (_fullScreen->Elapsed + TimeEpsilon >= _settings.RewardedVideoSeconds) {
                    // The reward is queued before the closing, so a game that settles the result
                    // on closing already knows that it was earned.
                    Queue(Notification::Of(K::RewardedVideoEnded));
                    Queue(Notification::Rewarded(K::RewardedVideoRewarded, {_fullScreen->PlacementName,
                                                                            _settings.RewardName, _settings.RewardAmount}));
                    Queue(Notification::Of(K::RewardedVideoClosed));
                    EndFullScreen();
                }
            } else if (Engine::Application::IsHeadless() && CloseActive()) {
                // Nobody can press the close button headless.
                Close();
            }
        }
    }

    // Worked out after the full-screen step, so it reflects an ad that was presented or ended in
    // this very tick.
    const bool bannerOnScreen = BannerOnScreen();
    // An impression is counted when the banner comes into view, not in every frame. A banner that
    // reappears after a full-screen ad counts again, while a refresh of a visible one does not.
    if (bannerOnScreen && !_bannerWasOnScreen) Impression(AdUnit::Banner, "house banner");
    _bannerWasOnScreen = bannerOnScreen;
    // Comes last, so the view is synchronised with the state this tick has settled on.
    _view.Sync();
}

// No slot or timer is changed here, so loads and a running full-screen ad carry over to the next
// scene.
void LocalAdNetwork::SceneUnloading(Engine::Scene&) { _view.Forget(); }

// ---------------------------------------------------------------- inside

bool LocalAdNetwork::Serves(AdUnit unit) const {
    return std::find(_adUnits.begin(), _adUnits.end(), unit) != _adUnits.end();
}

void LocalAdNetwork::Request(Slot& slot) {
    // A repeated request joins the one under way and gets no answer of its own. After a refused
    // key, requests are dropped without a notification.
    if (_init == InitState::Refused || slot.State == LoadState::Loading || slot.State == LoadState::Waiting) return;
    // A refreshing banner is still Loaded, so the check above does not catch the repeat.
    if (slot.Unit == AdUnit::Banner && _bannerRefreshing) return;
    if (_init == InitState::Done && !Serves(slot.Unit)) {
        // One flag serves all kinds of ads, so only the first such request is logged.
        if (!_warnedUnits)
            Log::Warning("Local ad network: a {} was asked for, but that ad unit was not given at initialisation.",
                         ToString(slot.Unit));
        _warnedUnits = true;
        return;
    }
    // A loaded interstitial stays loaded; a banner loaded again is refreshed in the background.
    if (slot.State == LoadState::Loaded && slot.Unit != AdUnit::Banner) return;
    // Before completion the request is only noted; Tick starts it once the network is ready.
    if (_init == InitState::Done) StartLoading(slot, Engine::Time::RealTime());
    else slot.State = LoadState::Waiting;
}

void LocalAdNetwork::StartLoading(Slot& slot, double now) {
    if (slot.State == LoadState::Loaded && slot.Unit == AdUnit::Banner) {
        // Refresh: the strip on screen stays until the new one is in.
        slot.DoneAt = now + _settings.LoadLatencySeconds;
        // The state stays Loaded, which keeps BannerArea and BannerOnScreen true during the
        // refresh; only this flag marks the load.
        _bannerRefreshing = true;
        return;
    }
    slot.State = LoadState::Loading;
    // With a latency of 1.5 seconds, a load started at 10.0 is answered by the first tick at or
    // after 11.5.
    slot.DoneAt = now + _settings.LoadLatencySeconds;
}

void LocalAdNetwork::Answer(Slot& slot) {
    // A rate of 1 or more skips the random draw and so leaves the game's random sequence
    // untouched. At 0.25, a draw of 0.2 fills and one of 0.3 does not.
    const bool filled = _settings.FillRate >= 1.0 || Engine::Random::Value() < _settings.FillRate;
    switch (slot.Unit) {
        case AdUnit::Interstitial:
            if (filled) {
                slot.State = LoadState::Loaded;
                Queue(Notification::Of(K::InterstitialReady));
            } else {
                slot.State = LoadState::Idle;
                Queue(Notification::Failure(K::InterstitialLoadFailed, {NoFillCode, "No fill"}));
            }
            break;
        case AdUnit::Banner:
            // A refresh that does not fill keeps the strip already loaded.
            if (!_bannerRefreshing || filled) slot.State = filled ? LoadState::Loaded : LoadState::Idle;
            // Cleared only after the state is set, because the line above needs it to tell a
            // failed refresh from a failed first load.
            _bannerRefreshing = false;
            if (filled) Queue(Notification::Banner(K::BannerLoaded, BannerInfo()));
            else Queue(Notification::Failure(K::BannerLoadFailed, {NoFillCode, "No fill"}));
            break;
        case AdUnit::RewardedVideo:
            if (filled) {
                slot.State = LoadState::Loaded;
                Queue(Notification::Availability(true));
            } else {
                // Nobody asks for rewarded videos: keep trying.
                slot.State = LoadState::Idle;
                // Tries again after another full latency. Nothing is queued, because for the game
                // the video is as unavailable as before.
                StartLoading(slot, Engine::Time::RealTime());
            }
            break;
    }
}

// Needs a pending ad in _fullScreen. It starts the clock that Tick measures Elapsed against and
// picks the card, which is null when there are no house ads.
void LocalAdNetwork::Present(double now) {
    _fullScreen->Presented = true;
    _fullScreen->Elapsed = 0.0;
    _fullScreen->Card = NextCard();
    _shownAt = now;
    if (_fullScreen->Unit == AdUnit::Interstitial) {
        Queue(Notification::Of(K::InterstitialOpened));
        Queue(Notification::Of(K::InterstitialShowSucceeded));
    } else {
        Queue(Notification::Of(K::RewardedVideoOpened));
        Queue(Notification::Of(K::RewardedVideoStarted));
    }
    // Without a card, the impression is reported under a general name.
    Impression(_fullScreen->Unit, _fullScreen->Card ? _fullScreen->Card->Id : "house ad");
    SetAppPausedByAd(true);
}

void LocalAdNetwork::EndFullScreen() {
    // Noted before the reset, which discards the ad and its kind.
    const bool rewarded = _fullScreen && _fullScreen->Unit == AdUnit::RewardedVideo;
    _fullScreen.reset();
    SetAppPausedByAd(false);
    // The next rewarded video is loaded without a request; an interstitial waits until the game
    // asks for one.
    if (rewarded && Serves(AdUnit::RewardedVideo)) StartLoading(_rewarded, Engine::Time::RealTime());
}

void LocalAdNetwork::Impression(AdUnit unit, const std::string& instance) {
    ImpressionData data;
    data.AdNetwork = NetworkName;
    data.AdUnit = std::string(ToString(unit));
    data.InstanceName = instance;
    data.Revenue = _settings.PriceOf(unit);
    Queue(Notification::ImpressionOf(std::move(data)));
}

AdInfo LocalAdNetwork::BannerInfo() const {
    return AdInfo{"banner", NetworkName, "house banner", _settings.BannerWidth, _settings.BannerHeight};
}

// The result points into the settings' list, so that list must not change while the card is in
// use. With three cards the order is 0, 1, 2, 0, and interstitials and rewarded videos share the
// same counter.
const HouseAd* LocalAdNetwork::NextCard() {
    if (_settings.HouseAds.empty()) return nullptr;
    // In turn rather than at random: the game's random numbers stay the game's.
    const HouseAd* card = &_settings.HouseAds[_nextCard % _settings.HouseAds.size()];
    ++_nextCard;
    return card;
}

void LocalAdNetwork::SetAppPausedByAd(bool paused) {
    auto* engine = Engine::Engine::TryCurrent();
    // Without a running engine there is nothing to pause, and the ad goes on all the same.
    if (!engine) return;
    // Only what the ad paused is resumed: a pause the game made itself stays.
    if (auto* audio = engine->FindSystem<Audio::AudioSystem>()) {
        // The flag is set only when this call did the pausing. If the game had already paused its
        // sound, the flag stays false and closing the ad leaves the sound paused.
        if (paused && !audio->Paused()) {
            audio->SetPaused(true);
            _pausedSound = true;
        } else if (!paused && _pausedSound) {
            audio->SetPaused(false);
            _pausedSound = false;
        }
    }
    // Tracked apart from the sound, since the game may have paused one and not the other.
    if (paused && !engine->AppPaused()) {
        engine->SetAppPaused(true);
        _pausedApp = true;
    } else if (!paused && _pausedApp) {
        engine->SetAppPaused(false);
        _pausedApp = false;
    }
}

}  // namespace Torvik::AdsSdk
