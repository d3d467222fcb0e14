#pragma once
// A network for tests: it answers from a script and records every operation it is asked.
// Like a real network it reports through the agent's queue, so a report arrives at the
// start of the next frame (or when the test calls Agent::DeliverPending).

#include "platform/ads/AdNetwork.h"
#include "platform/ads/Notification.h"

#include <string>
#include <string_view>
#include <vector>

namespace Torvik::AdsSdk {

class FakeAdNetwork : public AdNetwork {
public:
    /// What a rewarded video reports after it opened and started (StartOnly: the test reports the rest).
    enum class RewardedOutcome { RewardThenClose, CloseOnly, CloseThenReward, RewardTwiceThenClose, StartOnly };

    struct Script {
        bool InterstitialReady = false;
        /// A load request makes an interstitial ready (reported as ready) unless loads fail.
        bool LoadFills = false;
        bool LoadFails = false;          // a load request reports load failed
        bool InterstitialShowFails = false;
        bool RewardedAvailable = false;
        bool RewardedShowFails = false;
        RewardedOutcome Rewarded = RewardedOutcome::RewardThenClose;
    };
    Script Plan;

    static constexpr int NoFillCode = 509;
    static constexpr int ShowFailedCode = 520;

    // --- What was asked ---
    /// Every operation by name, in order ("Init", "LoadInterstitial", "IsInterstitialReady", ...).
    const std::vector<std::string>& Calls() const { return _calls; }
    int CountOf(std::string_view call) const;
    void ClearCalls() { _calls.clear(); }
    std::string AppKey;
    std::vector<AdUnit> AdUnits;
    BannerSize LoadedBannerSize = BannerSize::Standard;
    BannerPosition LoadedBannerPosition = BannerPosition::Bottom;
    bool ApplicationPaused = false;

    // --- Reports the test makes happen ---
    void Report(Notification notification);
    /// The interstitial on screen is closed.
    void CloseInterstitial();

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

private:
    void Record(std::string call) const { _calls.push_back(std::move(call)); }
    mutable std::vector<std::string> _calls;
};

}  // namespace Torvik::AdsSdk
