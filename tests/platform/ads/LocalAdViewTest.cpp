// What the local network puts on screen: the banner strip at the top centre scaled
// with the screen, the house card with its delayed close button, the rewarded
// countdown, clicks, the sound pause, and the overlay coming back after a scene change.
#include "AdsSdkFixture.h"

#include "platform/ads/LocalAdNetwork.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIRect.h"

using namespace Torvik::AdsSdk;
using Torvik::Engine::Application;
using K = NotificationKind;

namespace {

// Checks the objects the local network's view puts into the active scene. SetUp starts a network
// with two house cards and an audio system; tests then show ads through the Agent, run frames so
// the view catches up, and read labels, rectangles and buttons through View(). Pressing those
// buttons goes back through the network and comes out as recorded notifications. The scene owns
// the overlay objects while the network holds the state of the ad, so pointers from View() must be
// fetched again after a part is destroyed or the scene changes.
class LocalAdViewTest : public TorvikTest::AdsSdkFixture<LocalAdNetwork> {
protected:
    void SetUp() override {
        AdsSdkFixture::SetUp();
        audio = &engine.AddSystem<Torvik::Audio::AudioSystem>(false);
        LocalNetworkSettings s;
        // Two cards are needed to see them take turns; one card would look the same on every show.
        s.HouseAds = {{"car-pickup", "The Pickup", "Tow a trailer.", {1, 0, 0, 1}},
                      {"level-docks", "Dockside Delivery", "Park between the cranes.", {0, 0, 1, 1}}};
        s.BannerText = "Try the Pickup";
        auto n = std::make_unique<LocalAdNetwork>(s);
        network = n.get();
        engine.AddSystem<AdsSdkSystem>(std::move(n));
        Agent::Instance().Init("7e3b0d5f6", {AdUnit::Interstitial, AdUnit::Banner, AdUnit::RewardedVideo});
        engine.RunFrames(2);
    }
    void TearDown() override {
        Application::SetHeadless(true);
        // Screen size is static, so the sizes set by the banner test must not reach later tests.
        Torvik::UI::Screen::ResetSize();
        AdsSdkFixture::TearDown();
    }
    const LocalAdView& View() const { return network->View(); }
    void ShowInterstitial() {
        Agent::Instance().LoadInterstitial();
        // A failed ASSERT ends this helper and not the calling test, which would go on without an
        // ad on screen.
        ASSERT_TRUE(engine.RunUntil([&] { return network->IsInterstitialReady(); }, 200));
        Agent::Instance().ShowInterstitial();
        engine.RunFrames(2);
        ASSERT_NE(View().FullScreenObject(), nullptr);
    }
    LocalAdNetwork* network = nullptr;
    Torvik::Audio::AudioSystem* audio = nullptr;
};

TEST_F(LocalAdViewTest, NothingIsAddedToASceneUntilAnAdIsShown) {
    // Long enough for the rewarded video to load by itself, so the check covers an ad that is
    // loaded but not shown.
    engine.RunForSeconds(3.0);
    EXPECT_EQ(View().Root(), nullptr);
    EXPECT_EQ(Torvik::Engine::SceneManager::Active()->Find(LocalAdView::RootName), nullptr);
}

TEST_F(LocalAdViewTest, TheBannerIs320By50DensityIndependentPixelsAtTheTopCentre) {
    Agent::Instance().LoadBanner(BannerSize::Standard, BannerPosition::Top);
    Agent::Instance().DisplayBanner();
    engine.RunForSeconds(1.6);
    ASSERT_NE(View().BannerObject(), nullptr);
    EXPECT_TRUE(View().BannerObject()->ActiveInHierarchy());
    EXPECT_EQ(View().Root()->GetComponent<Torvik::UI::Canvas>()->SortOrder, LocalAdView::SortOrder);
    struct Case {
        float W, H, Density;
        Torvik::UI::Rect Expected;
    };
    // Window pixels with the origin at the bottom-left: the strip ends at the top edge. Its size
    // follows the display's density, never the window's size.
    for (const Case& c : {Case{1280, 720, 1, {{480, 670}, {800, 720}}}, Case{1920, 1080, 1, {{800, 1030}, {1120, 1080}}},
                          Case{640, 360, 1, {{160, 310}, {480, 360}}}, Case{1280, 720, 2, {{320, 620}, {960, 720}}},
                          Case{2400, 1080, 2.75f, {{760, 942.5f}, {1640, 1080}}}}) {
        // In the last case the density of 2.75 makes the strip 880 by 137.5 pixels. Centred on x =
        // 1200 it spans 760 to 1640, and hanging from the top edge at 1080 it starts at 942.5.
        Torvik::UI::Screen::SetSize({c.W, c.H});
        Torvik::UI::Screen::SetDensity(c.Density);
        // The layout follows a new size or density when a frame runs, so the rectangle is read
        // after one.
        engine.RunFrame();
        const auto r = View().BannerRect()->ScreenRect();
        EXPECT_NEAR(r.Min.x, c.Expected.Min.x, 0.5f) << c.W << " at " << c.Density;
        EXPECT_NEAR(r.Min.y, c.Expected.Min.y, 0.5f) << c.W << " at " << c.Density;
        EXPECT_NEAR(r.Max.x, c.Expected.Max.x, 0.5f) << c.W << " at " << c.Density;
        EXPECT_NEAR(r.Max.y, c.Expected.Max.y, 0.5f) << c.W << " at " << c.Density;
        // The area given to the game must agree with the rectangle actually laid out, in the same
        // bottom-left window pixels.
        const auto area = Agent::Instance().BannerArea();
        ASSERT_TRUE(area.has_value()) << "the SDK tells the game where its banner is";
        EXPECT_NEAR(area->Min.x, r.Min.x, 0.5f);
        EXPECT_NEAR(area->Min.y, r.Min.y, 0.5f);
        EXPECT_NEAR(area->Max.x, r.Max.x, 0.5f);
        EXPECT_NEAR(area->Max.y, r.Max.y, 0.5f);
    }
    // Density is static like the size, and is put back here by hand.
    Torvik::UI::Screen::SetDensity(1.0f);
    View().BannerButton()->Press();
    Agent::Instance().HideBanner();
    engine.RunFrames(2);
    EXPECT_EQ(CountOf(K::BannerClicked), 1);
    // Hiding switches the banner's object off but keeps it, so the pointer is still valid to ask.
    EXPECT_FALSE(View().BannerObject()->ActiveInHierarchy());
}

TEST_F(LocalAdViewTest, TheInterstitialCardsCloseButtonWorksOnlyAfterFiveSeconds) {
    // With a window the ad stays until its button is pressed. A headless run would close it by
    // itself, and the button would go untested.
    Application::SetHeadless(false);
    ShowInterstitial();
    EXPECT_TRUE(View().FullScreenObject()->ActiveInHierarchy());
    EXPECT_EQ(View().Title()->Text, "The Pickup");
    EXPECT_EQ(View().Line()->Text, "Tow a trailer.");
    EXPECT_EQ(View().Tag()->Text, "AD");
    EXPECT_EQ(View().CloseLabel()->Text, "Close in 5");
    EXPECT_FALSE(View().CloseButton()->IsInteractable());
    EXPECT_TRUE(audio->Paused()) << "the game's sound is paused under the ad";

    engine.RunForSeconds(3.0);
    EXPECT_EQ(View().CloseLabel()->Text, "Close in 2");
    // Pressed with about two seconds to go, this must do nothing, then or later: the count of
    // closes is still zero after the delay has passed. The card itself does accept clicks during
    // the delay.
    View().CloseButton()->Press();
    View().CardButton()->Press();
    engine.RunForSeconds(2.1);
    EXPECT_EQ(CountOf(K::InterstitialClosed), 0);
    EXPECT_EQ(CountOf(K::InterstitialClicked), 1);
    EXPECT_EQ(View().CloseLabel()->Text, "Close");
    ASSERT_TRUE(View().CloseButton()->IsInteractable());
    View().CloseButton()->Press();
    engine.RunFrames(2);
    EXPECT_EQ(CountOf(K::InterstitialClosed), 1);
    EXPECT_FALSE(View().FullScreenObject()->ActiveInHierarchy());
    EXPECT_FALSE(audio->Paused());

    // The helper loads again first, because the earlier show used up the loaded ad.
    ShowInterstitial();
    EXPECT_EQ(View().Title()->Text, "Dockside Delivery") << "the cards take turns";
}

TEST_F(LocalAdViewTest, TheRewardedVideoCountsDownAndClosingEarlyGivesUpTheReward) {
    Application::SetHeadless(false);
    ASSERT_TRUE(engine.RunUntil([&] { return network->IsRewardedVideoAvailable(); }, 200));
    Agent::Instance().ShowRewardedVideo();
    engine.RunFrames(2);
    EXPECT_EQ(View().Tag()->Text, "REWARDED VIDEO");
    EXPECT_EQ(View().Countdown()->Text, "Reward in 15 s");
    EXPECT_TRUE(View().CloseButton()->IsInteractable());
    engine.RunForSeconds(10.0);
    // About 10.03 of the 15 seconds have played; the 4.97 left are rounded up to 5.
    EXPECT_EQ(View().Countdown()->Text, "Reward in 5 s");
    View().CloseButton()->Press();
    engine.RunFrames(2);
    EXPECT_EQ(CountOf(K::RewardedVideoClosed), 1);
    EXPECT_EQ(CountOf(K::RewardedVideoRewarded), 0);
    EXPECT_FALSE(View().FullScreenObject()->ActiveInHierarchy());
}

TEST_F(LocalAdViewTest, ASoundPauseTheGameMadeItselfOutlastsTheAd) {
    // Paused before the ad opens, so when the ad closes it must leave alone a pause it did not
    // make.
    audio->SetPaused(true);
    ShowInterstitial();
    engine.RunForSeconds(6.0);
    EXPECT_EQ(CountOf(K::InterstitialClosed), 1);
    EXPECT_TRUE(audio->Paused());
}

TEST_F(LocalAdViewTest, PartsOfTheOverlayDestroyedByTheSceneAreBuiltAgain) {
    Application::SetHeadless(false);
    ShowInterstitial();
    // The scene owns the overlay: a part of it may go (here the close button, then everything).
    for (const char* path : {"Ads Overlay/Full Screen/Close", "Ads Overlay"}) {
        auto* part = Torvik::Engine::SceneManager::Active()->FindPath(path);
        ASSERT_NE(part, nullptr) << path;
        Torvik::Engine::SceneObject::Destroy(part);
        // Gives the destruction and the rebuilding time to happen before the view is asked for its
        // new parts.
        engine.RunFrames(2);
        ASSERT_NE(View().CloseButton(), nullptr) << path;
        EXPECT_TRUE(View().FullScreenObject()->ActiveInHierarchy()) << path;
        EXPECT_EQ(View().Title()->Text, "The Pickup") << "the ad on screen is shown again after " << path;
        // Losing just the close button must lead to one complete overlay. Building a new one
        // beside the remains would raise the count of canvases above two.
        EXPECT_EQ(Torvik::Engine::SceneManager::Active()->FindAll<Torvik::UI::Canvas>(true).size(), 2u)
            << "one overlay (its canvas and the banner's), not a second beside what was left, after " << path;
    }
    // The full close delay is run from here, so the rebuilt button must be usable by the end.
    // Pressing it shows that it is connected to the network like the first one.
    engine.RunForSeconds(5.1);
    ASSERT_TRUE(View().CloseButton()->IsInteractable());
    View().CloseButton()->Press();
    engine.RunFrames(2);
    EXPECT_EQ(CountOf(K::InterstitialClosed), 1);
}

TEST_F(LocalAdViewTest, TheOverlayIsBuiltAgainInTheNextScene) {
    ShowInterstitial();
    // This scene creates nothing but one unrelated object, so an overlay found in it can only have
    // been built by the view.
    Torvik::Engine::SceneManager::Register("Next", [](Torvik::Engine::Scene& s) { s.CreateObject("Other"); });
    Torvik::Engine::SceneManager::Load("Next");
    engine.RunFrames(2);
    ASSERT_EQ(Torvik::Engine::SceneManager::ActiveName(), "Next");
    ASSERT_NE(View().Root(), nullptr);
    // Comparing scenes shows that the root was made anew in the active scene and is not a leftover
    // of the old one.
    EXPECT_EQ(&View().Root()->GetScene(), Torvik::Engine::SceneManager::Active());
    EXPECT_TRUE(View().FullScreenObject()->ActiveInHierarchy());
    // Building again must not move on to the next card, which would show "Dockside Delivery" here.
    EXPECT_EQ(View().Title()->Text, "The Pickup") << "the same ad, still on screen";
}

}  // namespace
