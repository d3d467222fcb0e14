// The mediation controller against the fake SDK: what it asks at start-up, the pause
// between interstitials, every notification's log line and callback, the order of the
// new load and the callback, pause state, impressions, and unsubscribing.
#include "AdsFixture.h"

#include "platform/engine/Paths.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace Torvik;
using namespace Torvik::AdsSdk;
using Engine::LogLevel;
using K = NotificationKind;

namespace {

// Puts the controller in a scene with the fake SDK behind it and reads the results in three
// places: the calls the fake received, the callbacks the recorder heard and the captured log. A
// test drives the controller from above by calling its methods, or from below with `fake->Report`,
// which needs a frame to run before the controller's reaction can be checked. Times are simulated
// by the engine, so waiting out the interval costs no real seconds.
class ISControllerTest : public TorvikTest::AdsFixture {
protected:
    /// The controller alone, initialised by the test.
    void BuildAlone(nlohmann::json fields = nlohmann::json::object()) {
        // The fields become the controller's values in the scene. The default empty object leaves
        // the key and the interval to settings/ads.json, while a given `_secondsInterval` takes
        // precedence over that file.
        Build(nullptr, std::move(fields));
        Controller()->Initialize();
    }
    // Adds up the listeners on the agent's 23 notifications, so 23 means one subscription for each
    // and 0 means that all were given back. A notification added to the agent has to join this
    // sum, and the 23 in the tests changes if the controller listens to it.
    int TotalSubscribers() const {
        auto& a = Agent::Instance();
        return a.InitializationCompleted.Count() + a.ImpressionSucceeded.Count() + a.BannerLoaded.Count() +
               a.BannerLoadFailed.Count() + a.BannerClicked.Count() + a.BannerScreenPresented.Count() +
               a.BannerScreenDismissed.Count() + a.BannerLeftApplication.Count() + a.InterstitialReady.Count() +
               a.InterstitialLoadFailed.Count() + a.InterstitialShowSucceeded.Count() +
               a.InterstitialShowFailed.Count() + a.InterstitialClicked.Count() + a.InterstitialOpened.Count() +
               a.InterstitialClosed.Count() + a.RewardedVideoOpened.Count() + a.RewardedVideoClicked.Count() +
               a.RewardedVideoClosed.Count() + a.RewardedVideoAvailabilityChanged.Count() +
               a.RewardedVideoStarted.Count() + a.RewardedVideoEnded.Count() + a.RewardedVideoRewarded.Count() +
               a.RewardedVideoShowFailed.Count();
    }
};

TEST_F(ISControllerTest, InitializeStartsTheSdkWithTheContentKeyAndAdUnitsThenLoads) {
    BuildAlone();
    EXPECT_EQ(fake->AppKey, "7e3b0d5f6") << "from content/settings/ads.json";
    // Vectors compare element by element, so the order of the ad units is part of the expectation.
    EXPECT_EQ(fake->AdUnits, (std::vector<AdUnit>{AdUnit::Interstitial, AdUnit::Banner, AdUnit::RewardedVideo}));
    EXPECT_EQ(fake->LoadedBannerSize, BannerSize::Standard);
    EXPECT_EQ(fake->LoadedBannerPosition, BannerPosition::Top);
    // `IsInterstitialReady` appears here because the first load comes before the interval is
    // running. The load asks whether an interstitial is held, gets no for an answer and then
    // requests one.
    EXPECT_EQ(fake->Calls(), (std::vector<std::string>{"Init", "LoadBanner", "IsInterstitialReady", "LoadInterstitial"}));
    EXPECT_EQ(Controller()->SecondsInterval(), 5);
    EXPECT_EQ(TotalSubscribers(), 23);

    // Drops the calls made by `Initialize`, so that the next list holds just what the notification
    // causes.
    fake->ClearCalls();
    Engine::LogCapture log;
    fake->Report(Notification::Of(K::InitializationCompleted));
    engine.RunFrame();
    EXPECT_EQ(fake->Calls(), (std::vector<std::string>{"ValidateIntegration", "LoadInterstitial"}))
        << "the interval runs, so the SDK is not asked whether it is ready";
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "SDK initialized");
}

TEST_F(ISControllerTest, NoInterstitialIsReadyForTheIntervalAfterInitializeEvenWhenTheSdkHoldsOne) {
    // Planned before the controller is built, so that from the first moment the interval is the
    // sole reason for a "not ready".
    fake->Plan.InterstitialReady = true;
    BuildAlone();
    fake->ClearCalls();
    // Stops 0.1 s short of the 5 s interval. The further 0.15 s below bring the total to 5.05 s,
    // just past its end.
    engine.RunForSeconds(4.9);
    EXPECT_FALSE(Controller()->IsReadyInterstitial());
    EXPECT_EQ(Calls("IsInterstitialReady"), 0) << "not asked while the interval runs";
    Controller()->LoadInterstitial();
    EXPECT_EQ(Calls("LoadInterstitial"), 1) << "during the interval every call asks for a load";
    engine.RunForSeconds(0.15);
    EXPECT_TRUE(Controller()->IsReadyInterstitial());
    Controller()->LoadInterstitial();
    // Still 1, the count from the load during the interval: once an interstitial may be shown,
    // `LoadInterstitial` returns without a request.
    EXPECT_EQ(Calls("LoadInterstitial"), 1) << "no load while one may be shown";
    fake->Plan.InterstitialReady = false;
    EXPECT_FALSE(Controller()->IsReadyInterstitial()) << "after the interval it follows the SDK";
}

// A restart while the interval is running must change nothing. The second restart comes at 2 s, so
// a timer that began again would end at 7 s instead of 5 s.
TEST_F(ISControllerTest, ASecondRestartDoesNotPutOffTheEndOfTheFirst) {
    fake->Plan.InterstitialReady = true;
    BuildAlone();
    // Outlasts the interval begun by `Initialize`, so the first restart below begins a new one
    // rather than meeting one that is still running.
    engine.RunForSeconds(6.0);
    ASSERT_TRUE(Controller()->IsReadyInterstitial());
    const double first = Engine::Time::RealTime();
    Controller()->RestartInterstitialInterval();
    engine.RunForSeconds(2.0);
    Controller()->RestartInterstitialInterval();
    ASSERT_TRUE(engine.RunUntil([&] { return Controller()->IsReadyInterstitial(); }, 600));
    // The end is noticed on a frame boundary, so it may be up to one frame of 1/60 s off; the 1e-6
    // absorbs floating-point rounding.
    EXPECT_NEAR(Engine::Time::RealTime() - first, 5.0, 1.0 / 60 + 1e-6);
}

TEST_F(ISControllerTest, AnIntervalOfZeroOrLessEndsAtOnce) {
    for (int seconds : {0, -3}) {
        fake->Plan.InterstitialReady = true;
        BuildAlone({{"_secondsInterval", seconds}});
        EXPECT_EQ(Controller()->SecondsInterval(), seconds) << "the scene's value wins over the content file";
        EXPECT_TRUE(Controller()->IsReadyInterstitial()) << seconds;
        // No frame runs between this restart and the next check, so an interval without length has
        // to end inside the call itself and not on the following frame.
        Controller()->RestartInterstitialInterval();
        EXPECT_TRUE(Controller()->IsReadyInterstitial()) << seconds;
    }
}

// With a setting missing from content the controller runs on its own defaults, and says so.
TEST_F(ISControllerTest, SettingsMissingFromContentKeepTheirDefaultsWithAWarning) {
    // One state of the settings file together with the key, the interval and the number of
    // warnings that must come out of it.
    struct Case {
        const char* Name;
        const char* File;  // content of settings/ads.json; null: no file
        std::string Key;
        int Interval;
        // One warning per setting that could not be taken from the file: two when both are absent,
        // one when just the interval is, none when both are there.
        int Warnings;
    };
    // A value of the wrong type counts as missing: the number 7 as key and the text "soon" as
    // interval give the same defaults and the same two warnings as having no file. "KeyOnly" shows
    // that the settings fall back separately, since its key is kept while the interval becomes 5.
    const Case cases[] = {
        {"NoFile", nullptr, "7e3b0d5f6", 5, 2},
        {"NoMediation", R"({"localNetwork": {}})", "7e3b0d5f6", 5, 2},
        {"WrongTypes", R"({"mediation": {"MediationAppKey": 7, "_secondsInterval": "soon"}})", "7e3b0d5f6", 5, 2},
        {"KeyOnly", R"({"mediation": {"MediationAppKey": "0a1b2c3d4"}})", "0a1b2c3d4", 5, 1},
        {"Both", R"({"mediation": {"MediationAppKey": "0a1b2c3d4", "_secondsInterval": 9}})", "0a1b2c3d4", 9, 0},
    };
    // The process id keeps test processes that run at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("torvik-ads-settings-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        // Clears what the previous case wrote, so a case without a file really finds none.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "settings");
        // The stream is a temporary that closes at the end of the statement, so the text is
        // completely written before the controller reads it.
        if (c.File) std::ofstream(dir / "settings" / "ads.json") << c.File;
        // Has to be in place before the controller is built, because it takes its settings while
        // building and initialising. The reset straight afterwards returns the rest of the test to
        // the normal content.
        Engine::Paths::SetContentDirOverride(dir.string());
        fake->Plan.InterstitialReady = true;
        // Starts capturing before the build, as the warnings are logged during it.
        Engine::LogCapture log;
        BuildAlone();
        Engine::Paths::Reset();
        EXPECT_EQ(fake->AppKey, c.Key) << c.Name;
        EXPECT_EQ(Controller()->SecondsInterval(), c.Interval) << c.Name;
        int warnings = 0;
        for (const auto& line : log.Lines())
            if (line.level == LogLevel::Warning && line.text.find("ads.json") != std::string::npos) ++warnings;
        EXPECT_EQ(warnings, c.Warnings) << c.Name;
        // Checks 0.1 s before and 0.1 s after the expected end: 4.9 s and 5.1 s for the default,
        // 8.9 s and 9.1 s for the file with 9. This shows that the interval is really used and not
        // merely reported.
        engine.RunForSeconds(c.Interval - 0.1);
        EXPECT_FALSE(Controller()->IsReadyInterstitial()) << c.Name << ": no interstitial before the interval ends";
        engine.RunForSeconds(0.2);
        EXPECT_TRUE(Controller()->IsReadyInterstitial()) << c.Name;
    }
    std::filesystem::remove_all(dir);
}

// One notification and everything it may cause. Empty lists are expectations too: such a
// notification must log nothing or raise nothing.
struct NotificationCase {
    const char* Name;
    Notification Report;
    // The complete log output in order, with levels; an extra line fails the case as much as a
    // missing one.
    std::vector<std::pair<LogLevel, std::string>> Lines;
    std::vector<std::string> Callbacks;
    int Loads;  // load requests it makes
};

TEST_F(ISControllerTest, EveryNotificationLogsItsTextAndRaisesItsCallback) {
    const AdInfo info{"banner", "local", "house banner", 320, 50};
    // Taken from `ToString` rather than written out, so the expected lines follow the format of
    // `AdInfo`.
    const std::string infoText = info.ToString();
    const AdError noFill{509, "No fill"}, noAd{520, "No ad to show"};
    const Placement placement{"DefaultRewardedVideo", "Reward", 1};
    using L = LogLevel;
    // Three notifications request a new interstitial: a failed load, a failed show and a close.
    // Failures are logged as warnings, the rest as information, and impressions and rewarded
    // availability leave no line. Banner lines without info keep the space after their text. The
    // callback `RewardedShown` comes from the video's start, not from its opening. The start-up
    // notification is left to the first test.
    const std::vector<NotificationCase> cases{
        {"impression", Notification::ImpressionOf({"local", "banner", "x", 0.1}), {}, {}, 0},
        {"banner loaded", Notification::Banner(K::BannerLoaded, info), {{L::Info, "Banner is loaded " + infoText}}, {}, 0},
        {"banner loaded, no info", Notification::Banner(K::BannerLoaded, std::nullopt), {{L::Info, "Banner is loaded "}}, {}, 0},
        {"banner load failed", Notification::Failure(K::BannerLoadFailed, noFill),
         {{L::Warning, "Banner is failed to load 509 No fill"}}, {}, 0},
        {"banner clicked", Notification::Banner(K::BannerClicked, info), {{L::Info, "Banner is being clicked " + infoText}}, {}, 0},
        {"banner presented", Notification::Banner(K::BannerScreenPresented, std::nullopt),
         {{L::Info, "banner screen presented "}}, {}, 0},
        {"banner dismissed", Notification::Banner(K::BannerScreenDismissed, info),
         {{L::Info, "banner screen dismissed " + infoText}}, {}, 0},
        {"banner left", Notification::Banner(K::BannerLeftApplication, info), {{L::Info, "banner left app " + infoText}}, {}, 0},
        {"interstitial ready", Notification::Of(K::InterstitialReady), {{L::Info, "Interstitial is ready"}}, {}, 0},
        {"interstitial load failed", Notification::Failure(K::InterstitialLoadFailed, noFill),
         {{L::Warning, "Interstitial is failed to load 509 No fill"}}, {}, 1},
        {"interstitial shown", Notification::Of(K::InterstitialShowSucceeded), {{L::Info, "Interstitial is shown"}}, {}, 0},
        {"interstitial show failed", Notification::Failure(K::InterstitialShowFailed, noAd),
         {{L::Warning, "Interstitial is failed to show 520 No ad to show"}}, {"InterstitialShowFailed"}, 1},
        {"interstitial clicked", Notification::Of(K::InterstitialClicked), {{L::Info, "Interstitial is being clicked"}}, {}, 0},
        {"interstitial opened", Notification::Of(K::InterstitialOpened), {{L::Info, "interstitial opened"}},
         {"InterstitialOpened"}, 0},
        {"interstitial closed", Notification::Of(K::InterstitialClosed), {{L::Info, "Interstitial is Closed"}},
         {"InterstitialClosed"}, 1},
        {"rewarded opened", Notification::Of(K::RewardedVideoOpened), {{L::Info, "Rewarded opened"}}, {}, 0},
        {"rewarded clicked", Notification::Rewarded(K::RewardedVideoClicked, placement), {{L::Info, "Rewarded clicked"}}, {}, 0},
        {"rewarded closed", Notification::Of(K::RewardedVideoClosed), {{L::Info, "Rewarded closed"}}, {"RewardedClosed"}, 0},
        {"rewarded availability", Notification::Availability(true), {}, {}, 0},
        {"rewarded started", Notification::Of(K::RewardedVideoStarted), {{L::Info, "Rewarded start"}}, {"RewardedShown"}, 0},
        {"rewarded ended", Notification::Of(K::RewardedVideoEnded), {{L::Info, "Rewarded is ended"}}, {}, 0},
        {"rewarded", Notification::Rewarded(K::RewardedVideoRewarded, placement), {{L::Info, "Rewarded is completed"}},
         {"RewardedCompleted"}, 0},
        {"rewarded show failed", Notification::Failure(K::RewardedVideoShowFailed, noAd),
         {{L::Warning, "Rewarded is failed to show because of AdError{code=520, description=No ad to show}"}},
         {"RewardedShowFailed"}, 0},
    };
    // One controller serves all the cases. They take a frame each, 23 frames or about 0.4 s, so
    // the 5 s interval begun here outlasts the table.
    BuildAlone();
    for (const auto& c : cases) {
        recorder.Calls.clear();
        // The fake's call list keeps growing from case to case, so the loads of one case are the
        // difference from this count.
        const int loadsBefore = Calls("LoadInterstitial");
        Engine::LogCapture log;
        fake->Report(c.Report);
        engine.RunFrame();
        std::vector<std::pair<LogLevel, std::string>> lines;
        for (const auto& l : log.Lines()) lines.push_back({l.level, l.text});
        EXPECT_EQ(lines, c.Lines) << c.Name;
        EXPECT_EQ(recorder.Calls, c.Callbacks) << c.Name;
        EXPECT_EQ(Calls("LoadInterstitial") - loadsBefore, c.Loads) << c.Name;
    }
}

// The game may react to the callback at once, so the request for the next interstitial has to be
// out by then. `LoadsAtCall` holds the number of load requests at the moment a callback was
// raised: `before + 1` proves this order, whereas a load made afterwards would leave it at
// `before`.
TEST_F(ISControllerTest, AnEndedInterstitialAsksForTheNextBeforeItsCallbackIsRaised) {
    BuildAlone();
    for (auto report : {Notification::Of(K::InterstitialClosed),
                        Notification::Failure(K::InterstitialShowFailed, {520, "No ad to show"})}) {
        recorder.Calls.clear();
        recorder.LoadsAtCall.clear();
        const int before = Calls("LoadInterstitial");
        fake->Report(report);
        engine.RunFrame();
        ASSERT_EQ(recorder.LoadsAtCall.size(), 1u);
        EXPECT_EQ(recorder.LoadsAtCall[0], before + 1) << recorder.Calls[0];
    }
}

// The controller does not check readiness before a show. The SDK refuses instead, and the game
// learns of it through the failure callbacks.
TEST_F(ISControllerTest, ShowOperationsCallTheSdkEvenWithNothingReady) {
    BuildAlone();
    Engine::LogCapture log;
    Controller()->ShowInterstitial();
    Controller()->ShowRewarded();
    EXPECT_EQ(Calls("ShowInterstitial"), 1);
    EXPECT_EQ(Calls("ShowRewardedVideo"), 1);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines()[0].text, "Show Interstitial");
    // The refusals arrive with the next frame, in the order in which the shows were requested.
    engine.RunFrame();
    EXPECT_EQ(recorder.Calls, (std::vector<std::string>{"InterstitialShowFailed", "RewardedShowFailed"}));
}

TEST_F(ISControllerTest, ImpressionsGoToAnalyticsUnchanged) {
    struct Sink {
        std::vector<std::string> Seen;
        void On(const ImpressionData& d) { Seen.push_back(d.ToString()); }
    } sink;
    using H = Handler<const ImpressionData&>;
    // The hub is given the address of a local object, so the handler has to be removed before
    // `sink` leaves scope. The removal binds a new handler to the same method and object, which is
    // enough to identify the first.
    Analytics::AnalyticsEvents::AddOnImpressionSuccessEvent(H::Bind<&Sink::On>(&sink));
    BuildAlone();
    // Has no revenue, so the comparison also covers that a missing value arrives as missing and
    // not as zero.
    const ImpressionData data{"local", "interstitial", "car-pickup", std::nullopt};
    fake->Report(Notification::ImpressionOf(data));
    engine.RunFrame();
    Analytics::AnalyticsEvents::RemoveOnImpressionSuccessEvent(H::Bind<&Sink::On>(&sink));
    EXPECT_EQ(sink.Seen, std::vector<std::string>{data.ToString()});
}

TEST_F(ISControllerTest, TheAppsPauseStateIsPassedToTheSdk) {
    BuildAlone();
    engine.SetAppPaused(true);
    EXPECT_TRUE(fake->ApplicationPaused);
    engine.SetAppPaused(false);
    EXPECT_FALSE(fake->ApplicationPaused);
    EXPECT_EQ(Calls("SetApplicationPaused(true)"), 1);
}

TEST_F(ISControllerTest, DestroyedItUnsubscribesEverythingAndHearsNothingMore) {
    fake->Plan.InterstitialReady = true;
    BuildAlone();
    EXPECT_EQ(TotalSubscribers(), 23);
    Engine::SceneObject::Destroy(Transition());
    // Lets the destruction take effect before the subscribers are counted.
    engine.RunFrame();
    EXPECT_EQ(TotalSubscribers(), 0);
    Engine::LogCapture log;
    fake->Report(Notification::Of(K::InterstitialClosed));
    // Six seconds outlast the 5 s interval, so a leftover timer would have had time to show itself
    // as well as a leftover subscription.
    engine.RunForSeconds(6.0);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
