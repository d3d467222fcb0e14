#pragma once
// The ad network of the desktop game: house ads served on this machine, with the
// timing of a real network.
//
// - Initialisation completes on a later frame when the key is 9 lowercase hexadecimal
//   digits; any other key is refused with a warning and nothing is ever served.
// - A load answers after LoadLatencySeconds of real time: it fills with FillRate,
//   otherwise it reports a load failure (NoFillCode). Loads asked for before the
//   initialisation completed start when it does. The rewarded video loads by itself.
// - A show request is presented on the next frame. The interstitial's close button works
//   after InterstitialCloseDelaySeconds; the rewarded video runs RewardedVideoSeconds:
//   closed early it reports only the close, watched to the end it reports the reward
//   and then the close. Headless, an ad closes by itself when its time is up.
// - While a full-screen ad is shown the app counts as paused (Engine::SetAppPaused) and
//   the game's sound is paused (the audio system's global pause).
// - LocalAdView draws the banner strip and the full-screen card. The banner is
//   BannerWidth × BannerHeight density-independent pixels, sized by the display's density.
// - Every ad shown reports an impression priced from the settings.
// Times are the engine's real time, so headless runs are exact on the simulated clock.

#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdInfo.h"
#include "platform/ads/LocalAdView.h"
#include "platform/ads/LocalNetworkSettings.h"

#include <optional>
#include <string>
#include <vector>

namespace Torvik::AdsSdk {

class LocalAdNetwork : public AdNetwork {
public:
    static constexpr int NoFillCode = 509;
    static constexpr int NothingToShowCode = 520;
    static constexpr int AlreadyShowingCode = 521;
    static constexpr const char* NetworkName = "local";

    explicit LocalAdNetwork(LocalNetworkSettings settings = {});
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    const LocalNetworkSettings& Settings() const { return _settings; }
    /// The banner strip and the full-screen card on screen.
    const LocalAdView& View() const { return _view; }

    // --- What is on screen (the view draws it; tests read it) ---
    struct FullScreenAd {
        AdUnit Unit = AdUnit::Interstitial;
        bool Presented = false;     // false until the frame after the show request
        double Elapsed = 0.0;       // real seconds on screen
        const HouseAd* Card = nullptr;
        std::string PlacementName;  // rewarded video
    };
    const std::optional<FullScreenAd>& FullScreen() const { return _fullScreen; }
    /// The interstitial's close button works, or the rewarded video may be left.
    bool CloseActive() const;
    /// Whole seconds until the close button works (interstitial) or the video ends (rewarded), rounded up.
    int SecondsLeft() const;
    /// The game asked for the banner to be displayed (and not hidden since).
    bool BannerDisplayed() const { return _bannerDisplayed; }
    /// Loaded, asked to display and not covered by a full-screen ad.
    bool BannerOnScreen() const;
    bool Initialized() const { return _init == InitState::Done; }
    bool ApplicationPaused() const { return _appPaused; }

    // --- What the player does (the view's buttons; tests) ---
    /// Closes the full-screen ad when its close button works; returns whether it closed.
    bool Close();
    /// A click on the full-screen ad's card.
    void ClickFullScreen();
    void ClickBanner();

    void Init(const std::string& appKey, const std::vector<AdUnit>& adUnits) override;
    void LoadBanner(BannerSize size, BannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override;
    void ShowInterstitial() override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo(const std::string& placementName) override;
    void SetApplicationPaused(bool paused) override;
    void ValidateIntegration() override;
    /// BannerWidth × BannerHeight density-independent pixels at the top centre (UI::Screen's size and density).
    std::optional<UI::Rect> BannerArea() const override;
    void Tick() override;
    void SceneUnloading(Engine::Scene& scene) override;

    static bool IsValidAppKey(const std::string& key);

private:
    enum class InitState { None, Pending, Done, Refused };
    enum class LoadState { Idle, Waiting, Loading, Loaded };
    struct Slot {
        AdUnit Unit;
        LoadState State = LoadState::Idle;
        double DoneAt = 0.0;
    };

    bool Serves(AdUnit unit) const;
    void Request(Slot& slot);
    void StartLoading(Slot& slot, double now);
    void Answer(Slot& slot);
    void Present(double now);
    void EndFullScreen();
    void Impression(AdUnit unit, const std::string& instance);
    AdInfo BannerInfo() const;
    const HouseAd* NextCard();
    void SetAppPausedByAd(bool paused);

    LocalNetworkSettings _settings;
    InitState _init = InitState::None;
    bool _completionPending = false;
    long _initFrame = 0;
    std::string _validatedUnits;  // the ad units of the last integration check that was logged
    std::vector<AdUnit> _adUnits;
    Slot _interstitial{AdUnit::Interstitial};
    Slot _rewarded{AdUnit::RewardedVideo};
    Slot _banner{AdUnit::Banner};
    bool _bannerDisplayed = false;
    bool _bannerWasOnScreen = false;
    bool _bannerRefreshing = false;  // loaded, and loading its successor
    std::optional<FullScreenAd> _fullScreen;
    double _shownAt = 0.0;
    size_t _nextCard = 0;
    bool _appPaused = false;
    bool _pausedApp = false;    // we paused the engine for the ad on screen
    bool _pausedSound = false;  // and the sound
    bool _warnedUnits = false;
    LocalAdView _view{*this};
};

}  // namespace Torvik::AdsSdk
