/*
 * Plays ad scenarios without any waiting: an operation records its name, then the flags in Plan
 * decide which reports go into the agent's queue. The reports of one show are queued within that
 * single call, in the order the handlers will see them. Plan is also live state: a filled load
 * sets InterstitialReady and a successful show clears it, while RewardedAvailable stays as the
 * test set it. An interstitial that was shown reports its closing only when the test calls
 * CloseInterstitial.
 */
#include "platform/ads/FakeAdNetwork.h"

#include "platform/ads/Agent.h"

#include <algorithm>

namespace Torvik::AdsSdk {

using K = NotificationKind;

// Compares whole strings, so pause calls are counted with their argument, as in
// "SetApplicationPaused(true)".
int FakeAdNetwork::CountOf(std::string_view call) const {
    return static_cast<int>(std::count(_calls.begin(), _calls.end(), call));
}

void FakeAdNetwork::Report(Notification notification) { Agent::Instance().Queue(std::move(notification)); }

void FakeAdNetwork::CloseInterstitial() { Report(Notification::Of(K::InterstitialClosed)); }

void FakeAdNetwork::Init(const std::string& appKey, const std::vector<AdUnit>& adUnits) {
    Record("Init");
    AppKey = appKey;
    AdUnits = adUnits;
}

void FakeAdNetwork::LoadBanner(BannerSize size, BannerPosition position) {
    Record("LoadBanner");
    LoadedBannerSize = size;
    LoadedBannerPosition = position;
}

void FakeAdNetwork::DisplayBanner() { Record("DisplayBanner"); }
void FakeAdNetwork::HideBanner() { Record("HideBanner"); }

void FakeAdNetwork::LoadInterstitial() {
    Record("LoadInterstitial");
    // LoadFails wins when both flags are set. With neither set, or with an interstitial already
    // ready, the request is recorded but reports nothing.
    if (Plan.LoadFails) {
        Report(Notification::Failure(K::InterstitialLoadFailed, {NoFillCode, "No fill"}));
    } else if (Plan.LoadFills && !Plan.InterstitialReady) {
        Plan.InterstitialReady = true;
        Report(Notification::Of(K::InterstitialReady));
    }
}

bool FakeAdNetwork::IsInterstitialReady() const {
    // Queries are recorded too, which is why the call list is mutable.
    Record("IsInterstitialReady");
    return Plan.InterstitialReady;
}

void FakeAdNetwork::ShowInterstitial() {
    Record("ShowInterstitial");
    // A scripted failure returns before the ready flag is cleared, so the interstitial can still
    // be shown later.
    if (!Plan.InterstitialReady || Plan.InterstitialShowFails) {
        Report(Notification::Failure(K::InterstitialShowFailed, {ShowFailedCode, "No ad to show"}));
        return;
    }
    Plan.InterstitialReady = false;
    Report(Notification::Of(K::InterstitialOpened));
    Report(Notification::Of(K::InterstitialShowSucceeded));
}

bool FakeAdNetwork::IsRewardedVideoAvailable() const {
    Record("IsRewardedVideoAvailable");
    return Plan.RewardedAvailable;
}

void FakeAdNetwork::ShowRewardedVideo(const std::string& placementName) {
    Record("ShowRewardedVideo");
    if (!Plan.RewardedAvailable || Plan.RewardedShowFails) {
        Report(Notification::Failure(K::RewardedVideoShowFailed, {ShowFailedCode, "No ad to show"}));
        return;
    }
    const Placement placement{placementName.empty() ? "DefaultRewardedVideo" : placementName, "Reward", 1};
    auto reward = [&] { Report(Notification::Rewarded(K::RewardedVideoRewarded, placement)); };
    auto close = [&] { Report(Notification::Of(K::RewardedVideoClosed)); };
    Report(Notification::Of(K::RewardedVideoOpened));
    Report(Notification::Of(K::RewardedVideoStarted));
    // The outcomes vary the order and number of rewards and closings, so a test can check that a
    // reward is paid once and is not lost when it arrives after the closing. Only RewardThenClose
    // reports that the video ended.
    switch (Plan.Rewarded) {
        case RewardedOutcome::RewardThenClose:
            Report(Notification::Of(K::RewardedVideoEnded));
            reward();
            close();
            break;
        case RewardedOutcome::CloseOnly: close(); break;
        case RewardedOutcome::CloseThenReward:
            close();
            reward();
            break;
        case RewardedOutcome::RewardTwiceThenClose:
            reward();
            reward();
            close();
            break;
        case RewardedOutcome::StartOnly: break;
    }
}

void FakeAdNetwork::SetApplicationPaused(bool paused) {
    Record(paused ? "SetApplicationPaused(true)" : "SetApplicationPaused(false)");
    ApplicationPaused = paused;
}

void FakeAdNetwork::ValidateIntegration() { Record("ValidateIntegration"); }

}  // namespace Torvik::AdsSdk
