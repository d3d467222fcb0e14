// The desktop's ad network on the simulated clock: start-up with the key, load
// latency and fill, the interstitial's close delay, the rewarded video's length,
// the banner, impressions and the app's pause state.
#include "AdsSdkFixture.h"

#include "platform/ads/LocalAdNetwork.h"
#include "platform/engine/Application.h"

#include <nlohmann/json.hpp>

using namespace Torvik::AdsSdk;
using Torvik::Engine::Application;
using Torvik::Engine::Time;
using K = NotificationKind;

namespace {

// Drives a LocalAdNetwork through the Agent and compares what the fixture recorded in `delivered`
// with the network's own state. A fixture test usually starts the network, asks for a load or a
// show, runs the simulated clock past the delay in question, then reads First, CountOf or Kinds.
// Requests take effect as frames run, so the number of frames between a call and its check
// matters. Tests that need other settings install a second network, after which `network` points
// to that one. The last test needs no network and checks how settings are read.
constexpr double Frame = 1.0 / 60.0;
const std::vector<AdUnit> AllUnits{AdUnit::Interstitial, AdUnit::Banner, AdUnit::RewardedVideo};

// Latency, fill rate and ad lengths stay at their defaults, and the waits below depend on them: a
// load must take between 1.0 and 1.6 seconds, an interstitial five and a rewarded video fifteen.
// The three prices differ, so a revenue tells which unit earned it.
LocalNetworkSettings TestSettings() {
    LocalNetworkSettings s;
    s.InterstitialPrice = 0.0125;
    s.RewardedVideoPrice = 0.021;
    s.BannerPrice = 0.0004;
    // With a single card the tests know which ad will be shown, whatever was shown before it.
    s.HouseAds = {{"car-pickup", "The Pickup", "Tow a trailer.", {1, 0, 0, 1}}};
    return s;
}

class LocalNetwork : public TorvikTest::AdsSdkFixture<LocalAdNetwork> {
protected:
    void SetUp() override {
        AdsSdkFixture::SetUp();
        Install(TestSettings());
    }
    void TearDown() override {
        // The headless switch is static and outlives the test, so a test that turned it off must
        // not pass that on to the next.
        Application::SetHeadless(true);
        AdsSdkFixture::TearDown();
    }
    void Install(LocalNetworkSettings settings) {
        auto n = std::make_unique<LocalAdNetwork>(std::move(settings));
        // The raw pointer has to be taken before the move, which leaves `n` empty. The engine's
        // system owns the network from then on, and this pointer only observes it.
        network = n.get();
        engine.AddSystem<AdsSdkSystem>(std::move(n));
    }
    /// Starts the network and runs until its start-up was delivered.
    void Start() {
        Agent::Instance().Init("7e3b0d5f6", AllUnits);
        // A failed ASSERT here leaves this helper, not the test that called it. The wait looks for
        // any recorded start-up, so records of an earlier network must be cleared first.
        ASSERT_TRUE(engine.RunUntil([&] { return First(K::InitializationCompleted) != nullptr; }, 5));
    }
    /// Runs until an interstitial is ready; returns the real time it took.
    double LoadInterstitial() {
        const double asked = Time::RealTime();
        Agent::Instance().LoadInterstitial();
        // The result of the wait is dropped: if no ad becomes ready, the helper still returns once
        // the limit is reached, so callers have to check the outcome themselves.
        engine.RunUntil([&] { return network->IsInterstitialReady(); }, 600);
        return Time::RealTime() - asked;
    }
    LocalAdNetwork* network = nullptr;
};

TEST_F(LocalNetwork, AValidKeyCompletesStartUpOnALaterFrame) {
    engine.RunFrame();
    Agent::Instance().Init("7e3b0d5f6", AllUnits);
    const long asked = Time::FrameCount();
    engine.RunFrames(3);
    ASSERT_NE(First(K::InitializationCompleted), nullptr);
    EXPECT_EQ(CountOf(K::InitializationCompleted), 1);
    EXPECT_GT(First(K::InitializationCompleted)->T, 0.0);
    EXPECT_TRUE(network->Initialized());
    EXPECT_GT(Time::FrameCount(), asked);
}

TEST_F(LocalNetwork, AKeyThatIsNotNineLowercaseHexDigitsIsRefusedAndNothingIsServed) {
    // The keys break the rule in different ways: upper case, eight digits, ten digits, and a
    // letter beyond f.
    for (const char* key : {"7E3B0D5F6", "7e3b0d5f", "7e3b0d5f60", "7e3b0d5g6", ""}) {
        // Created inside the loop so that the warnings are counted afresh for each key.
        Torvik::Engine::LogCapture log;
        Install(TestSettings());
        delivered.clear();
        Agent::Instance().Init(key, AllUnits);
        Agent::Instance().LoadBanner(BannerSize::Standard, BannerPosition::Top);
        Agent::Instance().LoadInterstitial();
        // Four seconds is well past the load latency, so a load that had wrongly begun would have
        // answered by now. Three calls were made, yet one warning is expected: the two loads after
        // the refused key add none.
        engine.RunForSeconds(4.0);
        EXPECT_EQ(log.Count(Torvik::Engine::LogLevel::Warning), 1) << key;
        EXPECT_TRUE(log.Contains(Torvik::Engine::LogLevel::Warning, "is not an application key")) << key;
        EXPECT_TRUE(delivered.empty()) << key;
        EXPECT_FALSE(network->IsInterstitialReady()) << key;
        EXPECT_FALSE(network->IsRewardedVideoAvailable()) << key;
    }
}

TEST_F(LocalNetwork, ALoadAnswersAfterItsLatencyInRealTime) {
    for (double latency : {1.5, 0.25}) {
        auto settings = TestSettings();
        settings.LoadLatencySeconds = latency;
        Install(settings);
        // Without this, the second pass would find the first network's start-up record, and Start
        // would not wait for the new one.
        delivered.clear();
        Start();
        Time::SetTimeScale(0.0f);  // real time: a frozen game changes nothing
        const double took = LoadInterstitial();
        // Readiness is seen at frame steps, so the answer may be off by one frame. At 60 frames a
        // second, 1.5 s is 90 frames and 0.25 s is 15; the extra 1e-6 absorbs rounding in the
        // summed clock.
        EXPECT_NEAR(took, latency, Frame + 1e-6) << latency;
        // The network can be ready a frame before its notification is delivered, so one more frame
        // runs before the records are read.
        engine.RunFrame();
        ASSERT_NE(First(K::InterstitialReady), nullptr);
        EXPECT_EQ(CountOf(K::InterstitialLoadFailed), 0);
        // The time scale is static, so it is put back before the next pass and the next test.
        Time::SetTimeScale(1.0f);
    }
}

TEST_F(LocalNetwork, ALoadThatDoesNotFillReportsAFailureWithItsCode) {
    auto settings = TestSettings();
    // At a rate of zero no load can fill, which makes the failure certain rather than a matter of
    // chance.
    settings.FillRate = 0.0;
    Install(settings);
    Start();
    Agent::Instance().LoadInterstitial();
    engine.RunForSeconds(2.0);
    const auto* failed = First(K::InterstitialLoadFailed);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->Notification.Error.Code, LocalAdNetwork::NoFillCode);
    EXPECT_EQ(failed->Notification.Error.Description, "No fill");
    EXPECT_FALSE(network->IsInterstitialReady());
    EXPECT_EQ(CountOf(K::InterstitialReady), 0);
}

TEST_F(LocalNetwork, LoadsAskedForBeforeStartUpBeginWhenItCompletes) {
    Agent::Instance().Init("7e3b0d5f6", AllUnits);
    Agent::Instance().LoadInterstitial();
    engine.RunForSeconds(1.0);
    EXPECT_FALSE(network->IsInterstitialReady());
    // This makes 1.6 s, or 96 frames, in all. The 1.5 s latency takes 90 of them, leaving six for
    // start-up to complete and the waiting load to begin.
    engine.RunForSeconds(0.6);
    EXPECT_TRUE(network->IsInterstitialReady());
    EXPECT_TRUE(network->IsRewardedVideoAvailable()) << "the rewarded video loads without being asked";
}

TEST_F(LocalNetwork, HeadlessInterstitialOpensNextFrameAndClosesItselfAfterFiveSeconds) {
    Start();
    LoadInterstitial();
    // Lets the ready notification arrive before the records are cleared; otherwise it would appear
    // in the exact list compared below.
    engine.RunFrame();
    delivered.clear();
    Agent::Instance().ShowInterstitial();
    EXPECT_FALSE(network->IsInterstitialReady()) << "used up at once";
    const double shown = Time::RealTime();
    engine.RunFrames(2);
    EXPECT_EQ(Kinds(), (std::vector<K>{K::InterstitialOpened, K::InterstitialShowSucceeded, K::ImpressionSucceeded}));
    const auto& impression = First(K::ImpressionSucceeded)->Notification.Impression;
    EXPECT_EQ(impression.AdUnit, "interstitial");
    EXPECT_EQ(impression.InstanceName, "car-pickup");
    EXPECT_EQ(impression.Revenue, 0.0125);
    EXPECT_TRUE(engine.AppPaused());
    ASSERT_TRUE(network->FullScreen().has_value());
    EXPECT_EQ(network->FullScreen()->Card->Title, "The Pickup");
    // Seconds left are rounded up: a frame or two after opening about 4.97 remain, which reads as
    // 5.
    EXPECT_EQ(network->SecondsLeft(), 5);

    engine.RunForSeconds(4.5);
    EXPECT_FALSE(network->CloseActive());
    EXPECT_FALSE(network->Close()) << "the close button works only after five seconds";
    // Nobody presses close here. Without a window the network ends the ad itself once the delay is
    // over.
    ASSERT_TRUE(engine.RunUntil([&] { return First(K::InterstitialClosed) != nullptr; }, 120));
    EXPECT_NEAR(First(K::InterstitialClosed)->T - First(K::InterstitialOpened)->T, 5.0, 2 * Frame + 1e-6);
    // `shown` was read before the ad opened, so the opening frames count too. The accepted span
    // runs from 5.0 s to about 5.067 s.
    EXPECT_NEAR(First(K::InterstitialClosed)->T - shown, 5.0 + 2 * Frame, 2 * Frame + 1e-6);
    EXPECT_FALSE(network->FullScreen().has_value());
    EXPECT_FALSE(engine.AppPaused());
}

TEST_F(LocalNetwork, WithAWindowTheInterstitialWaitsForItsCloseButton) {
    Application::SetHeadless(false);
    Start();
    LoadInterstitial();
    Agent::Instance().ShowInterstitial();
    // Eight seconds is past both the close delay and the moment at which a headless run would have
    // closed the ad, so no close by now means it waits for the button.
    engine.RunForSeconds(8.0);
    EXPECT_EQ(CountOf(K::InterstitialClosed), 0);
    EXPECT_TRUE(network->CloseActive());
    network->ClickFullScreen();
    EXPECT_TRUE(network->Close());
    engine.RunFrame();
    EXPECT_EQ(CountOf(K::InterstitialClicked), 1);
    EXPECT_EQ(CountOf(K::InterstitialClosed), 1);
}

TEST_F(LocalNetwork, RewardedVideoWatchedToTheEndRewardsThenClosesAndLoadsTheNext) {
    Start();
    ASSERT_TRUE(engine.RunUntil([&] { return network->IsRewardedVideoAvailable(); }, 200));
    // Delivers the notification that the video became available before the records are cleared, so
    // the list below begins with the one caused by the show.
    engine.RunFrame();
    delivered.clear();
    Agent::Instance().ShowRewardedVideo();
    engine.RunFrames(2);
    EXPECT_EQ(network->SecondsLeft(), 15);
    EXPECT_TRUE(engine.AppPaused());
    // With the two frames before it, about 14.53 s have played. The 0.47 s left round up to 1, and
    // no reward may be given yet.
    engine.RunForSeconds(14.5);
    EXPECT_EQ(network->SecondsLeft(), 1);
    EXPECT_EQ(CountOf(K::RewardedVideoRewarded), 0);
    engine.RunForSeconds(1.0);
    // The whole list is compared, so the order is part of the rule: the reward comes after the end
    // and before the close. It also shows that no new video became available during playback,
    // since that would add a second availability change.
    EXPECT_EQ(Kinds(), (std::vector<K>{K::RewardedVideoAvailabilityChanged, K::RewardedVideoOpened,
                                       K::RewardedVideoStarted, K::ImpressionSucceeded, K::RewardedVideoEnded,
                                       K::RewardedVideoRewarded, K::RewardedVideoClosed}));
    EXPECT_NEAR(First(K::RewardedVideoRewarded)->T - First(K::RewardedVideoStarted)->T, 15.0, Frame + 1e-6);
    EXPECT_EQ(First(K::RewardedVideoRewarded)->Notification.RewardPlacement.Name, "DefaultRewardedVideo");
    EXPECT_EQ(First(K::ImpressionSucceeded)->Notification.Impression.Revenue, 0.021);
    EXPECT_FALSE(First(K::RewardedVideoAvailabilityChanged)->Notification.Available);
    EXPECT_FALSE(engine.AppPaused());
    engine.RunForSeconds(1.6);
    EXPECT_TRUE(network->IsRewardedVideoAvailable());
}

TEST_F(LocalNetwork, RewardedVideoLeftEarlyReportsOnlyTheClose) {
    Start();
    ASSERT_TRUE(engine.RunUntil([&] { return network->IsRewardedVideoAvailable(); }, 200));
    Agent::Instance().ShowRewardedVideo("Garage");
    engine.RunForSeconds(3.0);
    // Unlike the interstitial, a rewarded video can be closed at any moment, here after three of
    // its fifteen seconds.
    EXPECT_TRUE(network->Close());
    // Runs past the point where the video would have ended, so a reward still pending after the
    // close would show up.
    engine.RunForSeconds(20.0);
    EXPECT_EQ(CountOf(K::RewardedVideoClosed), 1);
    EXPECT_EQ(CountOf(K::RewardedVideoRewarded), 0);
    EXPECT_EQ(CountOf(K::RewardedVideoEnded), 0);
}

TEST_F(LocalNetwork, ShowingWithNothingLoadedOrOverAnotherAdFails) {
    Start();
    Agent::Instance().ShowInterstitial();
    // The rewarded video loads by itself after start-up, but its latency has not passed yet, so
    // this show finds nothing either.
    Agent::Instance().ShowRewardedVideo();
    engine.RunFrame();
    ASSERT_EQ(CountOf(K::InterstitialShowFailed), 1);
    EXPECT_EQ(First(K::InterstitialShowFailed)->Notification.Error.Code, LocalAdNetwork::NothingToShowCode);
    ASSERT_EQ(CountOf(K::RewardedVideoShowFailed), 1);
    EXPECT_EQ(First(K::RewardedVideoShowFailed)->Notification.Error.Code, LocalAdNetwork::NothingToShowCode);

    // While this waits out the interstitial's latency, the rewarded video loads as well. The
    // refusal below is therefore due to the ad already on screen, not to a missing video.
    LoadInterstitial();
    Agent::Instance().ShowInterstitial();
    Agent::Instance().ShowRewardedVideo();
    engine.RunFrames(2);
    EXPECT_EQ(CountOf(K::RewardedVideoShowFailed), 2);
    EXPECT_EQ(delivered.back().Notification.Kind, K::ImpressionSucceeded);
    bool sawAlreadyShowing = false;
    // First would return the earlier failure, which has the other code, so all records are
    // searched.
    for (const auto& d : delivered)
        sawAlreadyShowing |= d.Notification.Error.Code == LocalAdNetwork::AlreadyShowingCode;
    EXPECT_TRUE(sawAlreadyShowing);
    EXPECT_TRUE(network->IsRewardedVideoAvailable()) << "a refused show uses nothing up";
}

TEST_F(LocalNetwork, TheBannerIsOnScreenWhenLoadedAndDisplayedAndNotUnderAFullScreenAd) {
    Start();
    Agent::Instance().LoadBanner(BannerSize::Standard, BannerPosition::Top);
    // Displaying is remembered: asked for before the load is done, it puts the banner up when the
    // load completes, with no second call.
    Agent::Instance().DisplayBanner();
    EXPECT_FALSE(network->BannerOnScreen()) << "not loaded yet";
    engine.RunForSeconds(1.6);
    ASSERT_TRUE(network->BannerOnScreen());
    ASSERT_NE(First(K::BannerLoaded), nullptr);
    const auto& info = First(K::BannerLoaded)->Notification.Info;
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->Width, 320);
    EXPECT_EQ(info->Height, 50);
    EXPECT_EQ(CountOf(K::ImpressionSucceeded), 1);

    Agent::Instance().HideBanner();
    Agent::Instance().DisplayBanner();  // hidden and shown within one frame: no new impression
    engine.RunFrames(2);
    EXPECT_EQ(CountOf(K::ImpressionSucceeded), 1);

    LoadInterstitial();
    Agent::Instance().ShowInterstitial();
    engine.RunFrames(2);
    EXPECT_FALSE(network->BannerOnScreen()) << "covered by the interstitial";
    engine.RunForSeconds(5.5);
    EXPECT_TRUE(network->BannerOnScreen());
    // One for the banner's first showing, one for the interstitial and one for the banner's
    // return: being uncovered counts as a new impression, unlike the hide and display within one
    // frame above.
    EXPECT_EQ(CountOf(K::ImpressionSucceeded), 3) << "the interstitial, then the banner seen again";

    Agent::Instance().LoadBanner(BannerSize::Standard, BannerPosition::Top);
    engine.RunForSeconds(0.5);
    EXPECT_TRUE(network->BannerOnScreen()) << "a banner loaded again stays up while its successor loads";
    // Together with the half second before, 1.7 s have passed since the second load was asked for,
    // which is past its latency.
    engine.RunForSeconds(1.2);
    EXPECT_EQ(CountOf(K::BannerLoaded), 2);
}

TEST_F(LocalNetwork, AppPausedStateIsKeptAndAnEngineAlreadyPausedIsLeftAlone) {
    Start();
    Agent::Instance().SetApplicationPaused(true);
    EXPECT_TRUE(network->ApplicationPaused());
    Agent::Instance().SetApplicationPaused(false);
    // The pause is set before the ad opens, so the ad finds the app already paused. Loading and
    // the close delay must still run on in that state.
    engine.SetAppPaused(true);
    LoadInterstitial();
    Agent::Instance().ShowInterstitial();
    engine.RunForSeconds(6.0);
    EXPECT_EQ(CountOf(K::InterstitialClosed), 1);
    EXPECT_TRUE(engine.AppPaused()) << "the ad did not pause the app, so it does not resume it";
}

TEST(LocalNetworkSettings, ContentFileGivesPricesAndCardsAndMissingKeysKeepDefaults) {
    Torvik::Engine::Engine engine;
    auto fromFile = LocalNetworkSettings::Load();
    EXPECT_DOUBLE_EQ(fromFile.LoadLatencySeconds, 1.5);
    EXPECT_DOUBLE_EQ(fromFile.FillRate, 1.0);
    // Prices are optional values, so their presence must be established before they are
    // dereferenced below.
    ASSERT_TRUE(fromFile.InterstitialPrice && fromFile.BannerPrice && fromFile.RewardedVideoPrice);
    EXPECT_GT(*fromFile.RewardedVideoPrice, *fromFile.InterstitialPrice);
    EXPECT_GE(fromFile.HouseAds.size(), 2u);
    for (const auto& ad : fromFile.HouseAds) EXPECT_FALSE(ad.Title.empty());

    auto partial = LocalNetworkSettings::FromJson({{"fillRate", 1.7}, {"loadLatencySeconds", 0.2},
                                                   {"pricePerImpression", {{"banner", 0.001}}}});
    EXPECT_DOUBLE_EQ(partial.FillRate, 1.0) << "clamped";
    EXPECT_DOUBLE_EQ(partial.LoadLatencySeconds, 0.2);
    EXPECT_DOUBLE_EQ(partial.InterstitialCloseDelaySeconds, 5.0);
    EXPECT_DOUBLE_EQ(partial.RewardedVideoSeconds, 15.0);
    EXPECT_EQ(partial.PriceOf(AdUnit::Banner), 0.001);
    // A price absent from the file stays empty instead of becoming zero, so an unknown revenue can
    // be told from a free impression.
    EXPECT_FALSE(partial.PriceOf(AdUnit::Interstitial).has_value()) << "undisclosed";
}

}  // namespace
