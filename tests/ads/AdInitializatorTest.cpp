// The ad coordinator against the fake SDK: interstitial offers and the held-back
// scene, the banner around full-screen ads, and the life of a rewarded request.
#include "AdsFixture.h"

using namespace Torvik;
using namespace Torvik::AdsSdk;
using Scenes::SceneTransition;
using K = NotificationKind;
using Outcome = FakeAdNetwork::RewardedOutcome;

namespace {

// Adds a held-back scene load to the ads fixture, so that a test can tell when the coordinator
// lets the next scene in.
class AdInitializatorTest : public TorvikTest::AdsFixture {
protected:
    void BuildWith(bool showBanner, bool showInterstitial) {
        Build({{"_showBanner", showBanner}, {"_showInterstitial", showInterstitial}});
        // The ended event belongs to the coordinator itself, so it can be recorded only once Build
        // has made one.
        Coordinator()->AddInterstitialEnded(Handler<>::Bind<&TorvikTest::CallbackRecorder::InterstitialEnded>(&recorder));
    }
    /// Past the interval that Initialize started.
    void PassInterval() { engine.RunForSeconds(5.1); }
    /// Starts a held-back load of the garage, as a scene switch does.
    void HoldBackALoad() {
        SceneTransition::SwitchScene(Scenes::SceneEnum::Garage);
        load = SceneTransition::s_instance->PendingLoad();
        // Checks the starting point: unless the load is held now, finding it released later would
        // prove nothing.
        ASSERT_TRUE(load && !load->ActivationAllowed());
    }
    // Valid only after HoldBackALoad, since the pointer is null until then.
    bool Released() const { return load->ActivationAllowed(); }

    // Shared ownership keeps the load readable here even when the transition has let go of it.
    std::shared_ptr<Engine::SceneLoad> load;
};

// The first three flags set the scene up; AsksReadiness and Loads are what the offer should make
// the SDK see.
struct OfferCase {
    const char* Name;
    bool ShowInterstitial;
    bool SdkReady;
    bool AfterInterval;
    bool AsksReadiness;
    int Loads;
};

class NothingShown : public AdInitializatorTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(NothingShown, TheOfferCallsBackReleasesTheSceneAndReturnsFalse) {
    const OfferCase& c = GetParam();
    fake->Plan.InterstitialReady = c.SdkReady;
    BuildWith(true, c.ShowInterstitial);
    // Without this wait the interval begun at the start is still running, which alone keeps a
    // ready ad from being shown.
    if (c.AfterInterval) PassInterval();
    HoldBackALoad();
    // Starting up makes SDK calls of its own; cleared, the counts below belong to the offer.
    fake->ClearCalls();
    int callbacks = 0;
    // Starts as true, so the check for false also fails if the callback never runs.
    bool releasedAtCallback = true;
    const bool shown = Coordinator()->TryShowInterstitial([&] {
        ++callbacks;
        releasedAtCallback = Released();
    });
    EXPECT_FALSE(shown);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(releasedAtCallback) << "the callback runs first";
    EXPECT_TRUE(Released());
    EXPECT_EQ(Calls("ShowInterstitial"), 0);
    // Only whether the SDK was asked matters here, not how often.
    EXPECT_EQ(Calls("IsInterstitialReady") > 0, c.AsksReadiness);
    EXPECT_EQ(Calls("LoadInterstitial"), c.Loads);
    // The release has to take effect too: the garage, held back until now, becomes the active
    // scene.
    ASSERT_TRUE(engine.RunUntil([] { return Engine::SceneManager::ActiveName() == "Garage"; }, 3));
}

// With the interval running, the SDK is told to load but is not asked for readiness, although its
// ad is ready. With interstitials off and an ad ready no load reaches it, even though the
// coordinator does ask its controller for one, as the spy test below shows.
INSTANTIATE_TEST_SUITE_P(Offers, NothingShown,
                         ::testing::Values(OfferCase{"InterstitialsOff", false, true, true, true, 0},
                                           OfferCase{"NotReady", true, false, true, true, 1},
                                           OfferCase{"IntervalRunning", true, true, false, false, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A controller that only notes what the coordinator asks of it, so the coordinator's own
// questions are seen apart from those the real controller asks the SDK.
struct SpyController : Engine::Component, Ads::IMediationController {
    // Kept in order of arrival, so a test can check the sequence of requests as well as their
    // presence.
    std::vector<std::string> Asked;
    bool Ready = true;
    // One list for each of the seven accessors below, so the coordinator can subscribe as it does
    // with the real controller.
    Ads::CallbackList Lists[7];
    Ads::CallbackList& InterstitialOpened() override { return Lists[0]; }
    Ads::CallbackList& InterstitialShowFailed() override { return Lists[1]; }
    Ads::CallbackList& InterstitialClosed() override { return Lists[2]; }
    Ads::CallbackList& RewardedShown() override { return Lists[3]; }
    Ads::CallbackList& RewardedShowFailed() override { return Lists[4]; }
    Ads::CallbackList& RewardedCompleted() override { return Lists[5]; }
    Ads::CallbackList& RewardedClosed() override { return Lists[6]; }
    void Initialize() override { Asked.push_back("Initialize"); }
    void ShowBanner() override { Asked.push_back("ShowBanner"); }
    void HideBanner() override { Asked.push_back("HideBanner"); }
    void ShowInterstitial() override { Asked.push_back("ShowInterstitial"); }
    bool IsReadyInterstitial() override {
        Asked.push_back("IsReadyInterstitial");
        return Ready;
    }
    void LoadInterstitial() override { Asked.push_back("LoadInterstitial"); }
    void RestartInterstitialInterval() override { Asked.push_back("RestartInterstitialInterval"); }
    void ShowRewarded() override { Asked.push_back("ShowRewarded"); }
    // Answers no and is not noted, so a question about rewarded ads leaves no trace in Asked.
    bool IsReadyRewarded() override { return false; }
};

TEST_F(AdInitializatorTest, WithInterstitialsOffTheOfferStillAsksToLoadAndForReadiness) {
    // The recipe below names this type, so it has to be registered before the scene is built.
    Engine::ComponentTypes::Register<SpyController>("SpyController");
    nlohmann::json components = nlohmann::json::array();
    components.push_back({{"type", "SceneTransition"}});
    components.push_back({{"type", "AdInitializator"}, {"_showInterstitial", false}});
    // The spy takes the place of the real controller on the coordinator's object.
    components.push_back({{"type", "SpyController"}});
    const nlohmann::json recipe = {{"name", "Transition"}, {"components", components}};
    Engine::SceneManager::Register("SpyTest", [recipe](Engine::Scene& s) {
        Engine::TemplateContext context(s, nullptr);
        Engine::SceneBuilderTools::BuildObject(s, recipe, nullptr, context);
        context.Finish();
    });
    ASSERT_TRUE(Engine::SceneManager::LoadImmediately("SpyTest"));
    engine.RunFrame();
    auto* spy = Transition()->GetComponent<SpyController>();
    ASSERT_NE(spy, nullptr);
    // Drops what was asked during the start, so the list below holds only the offer's requests.
    spy->Asked.clear();
    HoldBackALoad();
    int callbacks = 0;
    EXPECT_FALSE(Coordinator()->TryShowInterstitial([&] { ++callbacks; }));
    // Comparing the whole list fixes the order, load before readiness, and shows that no
    // ShowInterstitial was asked for.
    EXPECT_EQ(spy->Asked, (std::vector<std::string>{"LoadInterstitial", "IsReadyInterstitial"}))
        << "an interstitial ready to show, but none may be shown here";
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(Released());
}

TEST_F(AdInitializatorTest, AShownInterstitialHidesTheBannerAndReleasesTheSceneWhenItCloses) {
    fake->Plan.InterstitialReady = true;
    BuildWith(true, true);
    EXPECT_EQ(Calls("DisplayBanner"), 1) << "shown when the coordinator starts";
    // An offer made while the first interval still ran would be refused even with an ad ready.
    PassInterval();
    HoldBackALoad();
    fake->ClearCalls();
    int callbacks = 0;
    EXPECT_TRUE(Coordinator()->TryShowInterstitial([&] { ++callbacks; }));
    // The callback has already run when the offer returns; it does not wait for the ad to close.
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(Calls("ShowInterstitial"), 1);
    EXPECT_FALSE(Released()) << "the interstitial's end lets the scene in";

    // The SDK's reports are handled in the next frame, so the opened event and the hidden banner
    // are seen only after it.
    engine.RunFrame();
    EXPECT_EQ(fake->Calls().back(), "HideBanner");
    EXPECT_EQ(recorder.Calls, std::vector<std::string>{"InterstitialOpened"});
    EXPECT_FALSE(Released());

    fake->CloseInterstitial();
    engine.RunFrame();
    // The coordinator raises its ended event while it handles the close, ahead of the recorder's
    // own handler for that close; hence Ended stands before Closed.
    EXPECT_EQ(recorder.Calls, (std::vector<std::string>{"InterstitialOpened", "InterstitialEnded", "InterstitialClosed"}));
    EXPECT_TRUE(Released());
    EXPECT_EQ(fake->Calls().back(), "DisplayBanner");
    // The log was cleared before the offer, so this one call is the banner's return and not its
    // first display.
    EXPECT_EQ(Calls("DisplayBanner"), 1);
}

TEST_F(AdInitializatorTest, AnInterstitialThatFailsToShowEndsAsIfItHadClosed) {
    fake->Plan.InterstitialReady = true;
    fake->Plan.InterstitialShowFails = true;
    BuildWith(true, true);
    PassInterval();
    HoldBackALoad();
    fake->ClearCalls();
    // True means that the show was asked for; its failure is reported only in the next frame. The
    // offer also works without a callback.
    EXPECT_TRUE(Coordinator()->TryShowInterstitial());
    engine.RunFrame();
    EXPECT_EQ(recorder.Calls, (std::vector<std::string>{"InterstitialEnded", "InterstitialShowFailed"}));
    EXPECT_TRUE(Released());
    // The banner is displayed again on the failure too, although no opening had hidden it.
    EXPECT_EQ(Calls("DisplayBanner"), 1);
    EXPECT_EQ(Calls("HideBanner"), 0);
}

TEST_F(AdInitializatorTest, WithTheBannerOffItIsHiddenAtStartAndNeverDisplayed) {
    fake->Plan.InterstitialReady = true;
    BuildWith(false, true);
    EXPECT_EQ(Calls("HideBanner"), 1);
    PassInterval();
    // An explicit request must not get past the switched-off setting either.
    Coordinator()->ShowBanner();
    Coordinator()->TryShowInterstitial();
    engine.RunFrame();
    fake->CloseInterstitial();
    engine.RunFrame();
    EXPECT_EQ(Calls("DisplayBanner"), 0);
    // The log is not cleared in this test: one call comes from the start and one from the
    // interstitial's opening.
    EXPECT_EQ(Calls("HideBanner"), 2) << "hiding still reaches the controller";
}

// Script is the order in which the fake reports reward and close. BannerShown counts the display
// calls after the request, and IntervalRestarted tells whether an interstitial that was ready is
// held back again.
struct RewardedCase {
    const char* Name;
    Outcome Script;
    bool ShowFails;
    int Rewards;
    int BannerShown;
    bool IntervalRestarted;
};

class Rewarded : public AdInitializatorTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(Rewarded, TheRewardIsGrantedOnlyForAnActiveRequest) {
    const RewardedCase& c = GetParam();
    fake->Plan.InterstitialReady = true;
    fake->Plan.RewardedAvailable = true;
    fake->Plan.RewardedShowFails = c.ShowFails;
    fake->Plan.Rewarded = c.Script;
    BuildWith(true, true);
    PassInterval();
    // Ready beforehand, so an interstitial that is not ready later can only mean a restarted
    // interval.
    ASSERT_TRUE(Controller()->IsReadyInterstitial());
    fake->ClearCalls();
    int rewards = 0;
    Coordinator()->ShowRewarded([&] { ++rewards; });
    engine.RunFrame();
    EXPECT_EQ(rewards, c.Rewards);
    EXPECT_EQ(Calls("DisplayBanner"), c.BannerShown);
    // A video that starts hides the banner once; one that fails to show leaves it alone.
    EXPECT_EQ(Calls("HideBanner"), c.ShowFails ? 0 : 1);
    EXPECT_EQ(Controller()->IsReadyInterstitial(), !c.IntervalRestarted);
    // Gives a late or repeated report time to arrive; the reward count must not move.
    engine.RunForSeconds(6.0);
    EXPECT_EQ(rewards, c.Rewards) << "nothing more later";
}

// A granted reward and the close each bring the banner back, hence 2 with a reward and 1 with the
// close alone. A reward after the close, or a second one, finds no active request and adds neither
// a grant nor a banner call. A failed show touches neither banner nor interval.
INSTANTIATE_TEST_SUITE_P(Outcomes, Rewarded,
                         ::testing::Values(RewardedCase{"RewardThenClose", Outcome::RewardThenClose, false, 1, 2, true},
                                           RewardedCase{"CloseOnly", Outcome::CloseOnly, false, 0, 1, true},
                                           RewardedCase{"CloseThenReward", Outcome::CloseThenReward, false, 0, 1, true},
                                           RewardedCase{"RewardTwice", Outcome::RewardTwiceThenClose, false, 1, 2, true},
                                           RewardedCase{"ShowFails", Outcome::RewardThenClose, true, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AdInitializatorTest, TheRewardAndTheCloseEachRestartTheInterval) {
    fake->Plan.InterstitialReady = true;
    fake->Plan.RewardedAvailable = true;
    // The fake only starts the video, so the test can send reward and close itself and tell their
    // effects apart.
    fake->Plan.Rewarded = Outcome::StartOnly;
    BuildWith(true, true);
    PassInterval();
    int rewards = 0;
    Coordinator()->ShowRewarded([&] { ++rewards; });
    engine.RunFrame();
    ASSERT_TRUE(Controller()->IsReadyInterstitial()) << "starting restarts nothing";

    fake->Report(Notification::Rewarded(K::RewardedVideoRewarded, {}));
    engine.RunFrame();
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(Controller()->IsReadyInterstitial()) << "restarted by the reward";
    // Lets the interval begun by the reward run out; otherwise the restart by the close could not
    // be seen.
    PassInterval();
    ASSERT_TRUE(Controller()->IsReadyInterstitial());

    fake->Report(Notification::Of(K::RewardedVideoClosed));
    engine.RunFrame();
    EXPECT_FALSE(Controller()->IsReadyInterstitial()) << "restarted again by the close";
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdInitializatorTest, OfTwoRequestsBeforeAnyReportOnlyTheSecondCanBeRewarded) {
    fake->Plan.RewardedAvailable = true;
    fake->Plan.Rewarded = Outcome::StartOnly;
    BuildWith(true, false);
    std::vector<int> rewarded;
    Coordinator()->ShowRewarded([&] { rewarded.push_back(1); });
    Coordinator()->ShowRewarded([&] { rewarded.push_back(2); });
    // Both requests reach the SDK; the second is not refused because the first is still open.
    EXPECT_EQ(Calls("ShowRewardedVideo"), 2);
    // The second request has replaced the first. The first reward goes to it and uses it up, so
    // the second reward has no request left to serve.
    fake->Report(Notification::Rewarded(K::RewardedVideoRewarded, {}));
    fake->Report(Notification::Rewarded(K::RewardedVideoRewarded, {}));
    fake->Report(Notification::Of(K::RewardedVideoClosed));
    engine.RunFrames(2);
    EXPECT_EQ(rewarded, std::vector<int>{2});
}

TEST_F(AdInitializatorTest, WithNoVideoAvailableARewardedRequestIsDroppedSilently) {
    BuildWith(true, false);
    fake->ClearCalls();
    int rewards = 0;
    Coordinator()->ShowRewarded([&] { ++rewards; });
    // A reward is reported although no video was shown, to prove that the dropped request is not
    // kept waiting for one.
    fake->Report(Notification::Rewarded(K::RewardedVideoRewarded, {}));
    engine.RunFrame();
    EXPECT_EQ(rewards, 0);
    // The whole log is the availability question, so no show was attempted.
    EXPECT_EQ(fake->Calls(), std::vector<std::string>{"IsRewardedVideoAvailable"});
}

TEST_F(AdInitializatorTest, DestroyedItLeavesNoHandlerOnTheController) {
    BuildWith(true, true);
    // The starting count matters: without it, a final count of 1 would not show that a handler had
    // been removed.
    for (auto* list : {&Controller()->InterstitialOpened(), &Controller()->RewardedClosed()})
        EXPECT_EQ(list->Count(), 2) << "the coordinator's and the recorder's";
    // Destroys only the coordinator; the controller lives on, so its lists can still be read after
    // the frame.
    Engine::SceneObject::Destroy(Coordinator());
    engine.RunFrame();
    for (auto* list : {&Controller()->InterstitialOpened(), &Controller()->InterstitialShowFailed(),
                       &Controller()->InterstitialClosed(), &Controller()->RewardedShown(),
                       &Controller()->RewardedShowFailed(), &Controller()->RewardedCompleted(),
                       &Controller()->RewardedClosed()})
        EXPECT_EQ(list->Count(), 1) << "only the recorder's is left";
}

}  // namespace
