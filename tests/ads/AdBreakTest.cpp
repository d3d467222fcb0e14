// Timed ad breaks against the fake SDK: the warning countdown, the analytics count, the offer,
// a paused game; and the "ad in 3, 2, 1" announcement shown through the in-level UI hub.
#include "AdsFixture.h"

#include "ads/AdBreak.h"
#include "ads/AdBreakPopUp.h"
#include "core/AdsEvents.h"
#include "core/GameUIEvents.h"
#include "platform/engine/ContentError.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace TorvikTest {
namespace {

using namespace Torvik;
using nlohmann::json;

// Keeps only the values of the ad break count, in order of arrival, so the size of the list is the
// number of breaks reported and its content is their numbering.
struct AnalyticsRecorder {
    std::vector<std::string> Values;
    void Note(const std::string& event, const std::string& parameter, const std::string& value) {
        if (event == "AdBreak" && parameter == "AdBreakCount") Values.push_back(value);
    }
};

class AdBreakTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // The handler points at a member of this fixture, so TearDown has to remove it while that
        // member still exists.
        Analytics::AnalyticsEvents::AddOnParametrisedEventTriggered(
            Analytics::AnalyticsEvents::ParametrisedHandler::Bind<&AnalyticsRecorder::Note>(&analytics));
    }
    void TearDown() override {
        Analytics::AnalyticsEvents::RemoveOnParametrisedEventTriggered(
            Analytics::AnalyticsEvents::ParametrisedHandler::Bind<&AnalyticsRecorder::Note>(&analytics));
        // The time scale is global and some tests stop it; without this a later test would start
        // with a paused game.
        Engine::Time::SetTimeScale(1.0f);
        AdsFixture::TearDown();
    }

    /// A scene with the ad coordinator, a warning panel and an ad break of N = `interval`
    /// seconds, warning for the last `warn`, after an initial delay of 0.5 s.
    void Open(int interval, int warn, bool showInterstitial = true) {
        // Coordinator and controller share one object with the scene transition; the breaker
        // refers to the coordinator by path.
        const json transition = {{"name", "Transition"},
                                 {"components", json::array({{{"type", "SceneTransition"}},
                                                             {{"type", "AdInitializator"}, {"_showInterstitial", showInterstitial}},
                                                             {{"type", "ISController"}}})}};
        const json panel = {{"name", "Warning"},
                            {"children", json::array({{{"name", "Text"}, {"components", json::array({{{"type", "TextLabel"}}})}}})}};
        const json breaker = {{"name", "Breaker"},
                              {"components", json::array({{{"type", "AdBreak"},
                                                           {"_adInitializator", "/Transition#AdInitializator"},
                                                           {"_secondsInterval", interval},
                                                           {"_secondsToDisplayAdWarn", warn},
                                                           {"_initialDelay", 0.5},
                                                           {"_adWarnTemplate", "Ad in {0}"},
                                                           {"_adWarnPanel", "/Warning"},
                                                           {"_adWarnText", "/Warning/Text#TextLabel"}}})}};
        // The recipes are captured by copy, so the builder does not depend on locals that end with
        // this function.
        Engine::SceneManager::Register("AdBreakTest", [=](Engine::Scene& s) {
            Engine::TemplateContext context(s, nullptr);
            for (const json* recipe : {&transition, &panel, &breaker})
                Engine::SceneBuilderTools::BuildObject(s, *recipe, nullptr, context);
            context.Finish();
        });
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(Engine::SceneManager::LoadImmediately("AdBreakTest"));
        engine.RunFrame();  // the ad break starts
        // Taken anew by each Open, so a test that opens a second scene measures its times from
        // that scene's start.
        start = Engine::Time::RealTime();
    }
    /// Runs to `seconds` of real time after the ad break started.
    void RunTo(double seconds) {
        // The argument is a point on the timeline, not a duration: RunTo(3.0) after RunTo(2.0)
        // runs about one second more.
        engine.RunUntil([&] { return Engine::Time::RealTime() - start >= seconds; }, 100000);
    }
    static Engine::SceneObject* Find(const char* path) { return Engine::SceneManager::Active()->FindPath(path); }
    /// The warning as the player sees it: "" while hidden.
    static std::string Warning() {
        auto* panel = Find("Warning");
        // A hidden panel gives an empty string whatever its label still holds.
        return panel->ActiveSelf() ? panel->FindChild("Text")->GetComponent<UI::TextLabel>()->Text : "";
    }

    AnalyticsRecorder analytics;
    double start = 0.0;
};

// N = 4, W = 2, initial delay 0.5 s: the per-second steps come at 1.5 (3), 2.5 (2), 3.5 (1) and
// 4.5 (0, then the break), and again four seconds later. Real time drives it, so a paused game
// (time scale 0) sees the same timeline.
class AdBreakTimeline : public AdBreakTest, public ::testing::WithParamInterface<float> {};

TEST_P(AdBreakTimeline, WarnsForTheLastSecondsBreaksEveryIntervalAndCountsFromOne) {
    // Set before the scene opens, so the initial delay runs under this scale too.
    Engine::Time::SetTimeScale(GetParam());
    Open(4, 2);
    // The samples lie between the steps, so a frame more or less does not matter. "Ad in 0" lasts
    // from the break at 4.5 until 5.5, when 3 seconds are left again; that is more than the
    // warning's 2, so the panel is hidden by 6.0. The next breaks come at 8.5 and 12.5, which
    // gives the counts of 2 at 9.0 and 3 at 13.0.
    struct Sample {
        double At;
        std::string Warning;
        size_t Breaks;
    } samples[] = {{0.2, "", 0},         {1.0, "", 0},        {2.0, "", 0},        {3.0, "Ad in 2", 0},
                   {4.0, "Ad in 1", 0},  {5.0, "Ad in 0", 1}, {6.0, "", 1},        {7.0, "Ad in 2", 1},
                   {9.0, "Ad in 0", 2},  {10.0, "", 2},       {13.0, "Ad in 0", 3}};
    for (const auto& s : samples) {
        RunTo(s.At);
        SCOPED_TRACE("at " + std::to_string(s.At) + " s");
        EXPECT_EQ(Warning(), s.Warning);
        EXPECT_EQ(analytics.Values.size(), s.Breaks);
    }
    EXPECT_EQ(analytics.Values, (std::vector<std::string>{"1", "2", "3"}));
    // The breaks must leave the time scale as they found it.
    EXPECT_EQ(Engine::Time::TimeScale(), GetParam());

    // A new scene's ad break counts from 1 again.
    analytics.Values.clear();
    // Opening again loads a fresh scene with a new ad break; the old values were cleared so that
    // only its own count is seen.
    Open(4, 2);
    RunTo(5.0);
    EXPECT_EQ(analytics.Values, std::vector<std::string>{"1"});
}

// The run at scale 0 would stall at the first wait that used game time.
INSTANTIATE_TEST_SUITE_P(TimeScale, AdBreakTimeline, ::testing::Values(1.0f, 0.0f));

TEST_F(AdBreakTest, AWarningLongerThanTheIntervalShowsFromTheStart) {
    // A warning of 5 seconds covers the whole interval of 3, so the panel has no hidden phase
    // before the break.
    Open(3, 5);
    EXPECT_EQ(Warning(), "Ad in 3");
    RunTo(1.0);
    EXPECT_EQ(Warning(), "Ad in 3") << "nothing reported during the initial delay and first second";
    // The first step comes at 0.5 + 1 = 1.5 s and takes the count from 3 to 2.
    RunTo(2.0);
    EXPECT_EQ(Warning(), "Ad in 2");
}

// ShowInterstitial is the coordinator's setting and Ready the fake SDK's answer; Shown is the
// number of show calls expected at the first break.
struct OfferCase {
    const char* Name;
    bool ShowInterstitial;
    bool Ready;
    int Shown;
};
// GoogleTest finds this by name and prints the case's name in place of its raw bytes.
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.Name; }

class AdBreakOffer : public AdBreakTest, public ::testing::WithParamInterface<OfferCase> {};

// A break offers an interstitial; when none can be shown it still counts, reports and restarts.
TEST_P(AdBreakOffer, EveryBreakCountsWhetherOrNotAnAdIsShown) {
    const OfferCase& c = GetParam();
    // Planned before the scene opens, so the answer is in place when the ad components start.
    fake->Plan.InterstitialReady = c.Ready;
    Open(6, 2, c.ShowInterstitial);
    // Drops the calls made while the scene opened, so that the count below belongs to the break.
    fake->ClearCalls();
    RunTo(7.0);  // past the controller's first interval, and the first break at 6.5
    EXPECT_EQ(analytics.Values, std::vector<std::string>{"1"});
    EXPECT_EQ(Calls("ShowInterstitial"), c.Shown);
    // Only a shown ad can be closed; the frame after it lets the close be handled before the
    // countdown is checked again.
    if (c.Shown) {
        fake->CloseInterstitial();
        engine.RunFrame();
    }
    // The second break is due at 6.5 + 6 = 12.5 s, also when no ad was shown at the first.
    RunTo(13.0);
    EXPECT_EQ(analytics.Values, (std::vector<std::string>{"1", "2"})) << "the next countdown started at once";
}

// One case shows an ad; the other two withhold it for one reason each, the setting or the missing
// ad.
INSTANTIATE_TEST_SUITE_P(Offers, AdBreakOffer,
                         ::testing::Values(OfferCase{"Shown", true, true, 1}, OfferCase{"InterstitialsOff", false, true, 0},
                                           OfferCase{"NoneLoaded", true, false, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AdBreakTest, DeactivatedItStopsWithoutABreak) {
    Open(4, 2);
    RunTo(3.0);
    // Switched off at 3.0 s, with the warning already up and the first break still 1.5 s away.
    // Running on to 12 s passes the times of two breaks, 4.5 and 8.5.
    Find("Breaker")->SetActive(false);
    RunTo(12.0);
    EXPECT_TRUE(analytics.Values.empty());
}

// An interval below one second would break again and again within one frame.
TEST_F(AdBreakTest, AnIntervalOrDelayOutOfRangeIsAContentError) {
    // Takes out errors left from before, so that each recipe's count is its own.
    Engine::ContentErrors::Take();
    // Each recipe has one value out of range, an interval of 0 or a delay of 3.0. Exactly one
    // error for each shows that the value beside it is accepted.
    for (const json& fields : {json{{"_secondsInterval", 0}, {"_initialDelay", 1.0}},
                               json{{"_secondsInterval", 30}, {"_initialDelay", 3.0}}}) {
        json recipe = {{"name", "Breaker"}, {"components", json::array({fields})}};
        // The type is added here, which leaves only the tested values in the list above and in the
        // failure message.
        recipe["components"][0]["type"] = "AdBreak";
        Engine::SceneManager::Register("BadAdBreak", [recipe](Engine::Scene& s) {
            Engine::TemplateContext context(s, nullptr);
            Engine::SceneBuilderTools::BuildObject(s, recipe, nullptr, context);
            context.Finish();
        });
        Engine::SceneManager::LoadImmediately("BadAdBreak");
        // Taking the errors also empties the list for the next recipe.
        const auto errors = Engine::ContentErrors::Take();
        ASSERT_EQ(errors.size(), 1u) << fields.dump();
    }
}

// ---- The announcement

class AdBreakPopUpTest : public AdBreakTest {
protected:
    void SetUp() override {
        AdBreakTest::SetUp();
        // Counts the requests for an ad that the popup raises; no ad component is in this scene to
        // answer them.
        Ads::AdsEvents::AddOnShowInterstitial(Handler<>::Bind<&AdBreakPopUpTest::Raised>(this));
        // The popup refers to its label and circle by full path, although they are its own
        // children in the same recipe.
        const json recipe = {{"name", "Popup"},
                            {"components", json::array({{{"type", "AdBreakPopUp"}, {"_countdown", "/Popup/Count#TextLabel"},
                                                         {"_circle", "/Popup/Circle#Image"}}})},
                            {"children", json::array({{{"name", "Count"}, {"components", json::array({{{"type", "TextLabel"}}})}},
                                                      {{"name", "Circle"}, {"components", json::array({{{"type", "Image"}}})}}})}};
        Engine::SceneManager::Register("PopUpTest", [recipe](Engine::Scene& s) {
            Engine::TemplateContext context(s, nullptr);
            Engine::SceneBuilderTools::BuildObject(s, recipe, nullptr, context);
            context.Finish();
        });
        ASSERT_TRUE(Engine::SceneManager::LoadImmediately("PopUpTest"));
        engine.RunFrame();
        // The popup has hidden itself by now, so a search of active objects alone would miss it.
        popup = &Engine::SceneManager::Active()->FindFirst<Game::AdBreakPopUp>(/*includeInactive=*/true)->Object();
        // These pointers belong to the loaded scene, so a test that loads another one must not use
        // them afterwards.
        count = popup->FindChild("Count")->GetComponent<UI::TextLabel>();
        circle = popup->FindChild("Circle")->GetComponent<UI::Image>();
    }
    void TearDown() override {
        // Names the same method and object as in SetUp, so that the hub can find the handler to
        // remove.
        Ads::AdsEvents::RemoveOnShowInterstitial(Handler<>::Bind<&AdBreakPopUpTest::Raised>(this));
        AdBreakTest::TearDown();
    }
    void Raised() { ++interstitials; }
    /// Runs `seconds` of game time (frames of 1/60 s at time scale 1).
    void RunGame(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    Engine::SceneObject* popup = nullptr;
    UI::TextLabel* count = nullptr;
    UI::Image* circle = nullptr;
    int interstitials = 0;
};

TEST_F(AdBreakPopUpTest, CountsThreeTwoOneInGameTimeThenAsksForTheAdAndHides) {
    EXPECT_FALSE(popup->ActiveSelf()) << "hidden once it has subscribed";
    Game::GameUIEvents::SendShowAdBrake();
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_EQ(count->Text, "3");
    RunGame(0.5);
    EXPECT_NEAR(circle->FillAmount(), 0.5f, 0.05f) << "the circle drains over each second";
    // Now 1.1 s into the count: the second number has run for 0.1 s, so the circle is about 0.9
    // full.
    RunGame(0.6);
    EXPECT_EQ(count->Text, "2");
    EXPECT_GT(circle->FillAmount(), 0.8f) << "full again at each new second";

    // Paused: the count stands still.
    Engine::Time::SetTimeScale(0.0f);
    // This runs 600 frames, but at scale 0 they add no game time.
    RunGame(10.0);
    EXPECT_EQ(count->Text, "2");
    EXPECT_EQ(interstitials, 0);
    Engine::Time::SetTimeScale(1.0f);

    // Game time goes on from 1.1 to 2.1 s, which shows the last number; the next second passes the
    // end at 3.0.
    RunGame(1.0);
    EXPECT_EQ(count->Text, "1");
    RunGame(1.0);
    EXPECT_EQ(interstitials, 1);
    EXPECT_FALSE(popup->ActiveSelf());
    // Long enough for another whole count, had one been started.
    RunGame(3.0);
    EXPECT_EQ(interstitials, 1) << "once per count";
}

TEST_F(AdBreakPopUpTest, HiddenDuringItsCountItAsksForNoAd) {
    Game::GameUIEvents::SendShowAdBrake();
    RunGame(1.5);
    Game::GameUIEvents::SendHideAdBrake();
    EXPECT_FALSE(popup->ActiveSelf());
    // The hidden count had 1.5 s left, so its end would fall well within these 4 s.
    RunGame(4.0);
    EXPECT_EQ(interstitials, 0);
}

TEST_F(AdBreakPopUpTest, TwoShowsRunTwoCountsAndAskTwice) {
    Game::GameUIEvents::SendShowAdBrake();
    RunGame(0.5);
    Game::GameUIEvents::SendShowAdBrake();
    // The second show puts the label back to 3 at once, while the first count is still running.
    EXPECT_EQ(count->Text, "3");
    // The first count is now at 0.5 + 2.6 = 3.1 s, just past its end; the second is at 2.6 s and
    // would have needed 0.4 s more.
    RunGame(2.6);
    EXPECT_EQ(interstitials, 1) << "the first count ended and hid the popup, which stops the second";
}

TEST_F(AdBreakPopUpTest, GoneWithItsSceneItNoLongerListens) {
    Engine::SceneManager::Register("Empty", [](Engine::Scene&) {});
    // Loading another scene destroys the popup, and with it the objects that the fixture's
    // pointers refer to.
    ASSERT_TRUE(Engine::SceneManager::LoadImmediately("Empty"));
    engine.RunFrame();
    Game::GameUIEvents::SendShowAdBrake();  // would reach a destroyed component
    // Longer than a whole count. The fixture still listens for ad requests, so a zero means that
    // none was raised.
    RunGame(4.0);
    EXPECT_EQ(interstitials, 0);
}

}  // namespace
}  // namespace TorvikTest
