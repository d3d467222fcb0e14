// The driving HUD of the real City scene beside the local network's banner, on screens of
// several sizes and densities: no HUD control is ever under the banner, and none moves where
// the two do not meet.
#include "ads/BannerClearance.h"
#include "app/GameRegistry.h"
#include "core/Event.h"
#include "platform/ads/AdsSdkSystem.h"
#include "platform/ads/Agent.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/SavedState.h"
#include "platform/store/Store.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UITree.h"

#include <gtest/gtest.h>

using namespace Torvik;

namespace {

// Uses the real scene content and the local network, so that the positions checked come from the
// game's own layout.
class BannerClearanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetStderrEnabled(false);
        store = Store::Store::OpenInMemory();
        Store::SavedState::Use(store.get());
        engine.AddBetweenFramesCallback([] { ReclaimRetiredHubLists(); });
        engine.AddSystem<AdsSdk::AdsSdkSystem>(
            std::make_unique<AdsSdk::LocalAdNetwork>(AdsSdk::LocalNetworkSettings::Load()));
        App::RegisterGame();
    }
    // The screen size is set through a static call and would otherwise carry over into the next
    // test.
    void TearDown() override {
        UI::Screen::ResetSize();
        Engine::Log::SetStderrEnabled(true);
    }
    // First member, so destroyed after the engine and the store; the engine's teardown can still
    // reach the saved state.
    struct StoreGuard {
        ~StoreGuard() { Store::SavedState::Use(nullptr); }
    } storeGuard;
    std::unique_ptr<Store::Store> store;
    Engine::Engine engine;
};

// The comparisons are strict, so rectangles that merely share an edge do not overlap: with x from
// 0 to 10 and from 10 to 20, the test 10 > 10 fails and the result is false.
bool Overlap(const UI::Rect& a, const UI::Rect& b) {
    return a.Min.x < b.Max.x && a.Max.x > b.Min.x && a.Min.y < b.Max.y && a.Max.y > b.Min.y;
}

TEST_F(BannerClearanceTest, NoHudControlIsUnderTheBannerOnAnyScreen) {
    ASSERT_TRUE(Engine::SceneManager::LoadImmediately("City"));
    engine.RunForSeconds(3.0);  // the banner loads and is displayed
    auto* scene = Engine::SceneManager::Active();
    auto* hud = scene->FindPath("Driving HUD")->GetComponent<UI::Canvas>();
    // The order counts: entry 0 is the level panel, the one whose position is compared below.
    const char* topRow[] = {"Driving HUD/Level Panel", "Driving HUD/Pause Button", "Driving HUD/Camera Button"};
    struct Case {
        // Size in pixels, with density as pixels per dp. At 1280 and density 2 the banner takes
        // 640 px, half the width, and the panel stays; at 960 it takes the same 640 px, two
        // thirds, and the panel moves. At 800 and density 1.5 it is 480 px, or 60 percent.
        float W, H, Density;
        bool Moves;  // the level panel must make room
    };
    // Desktop windows, phones and tablets: a 320×50 dp banner is wide on small dense screens.
    for (const Case& c : {Case{1280, 720, 1, false}, Case{1920, 1080, 1, false}, Case{640, 360, 1, false},
                          Case{1280, 720, 2, false}, Case{1920, 1080, 3, false}, Case{2400, 1080, 2.75f, false},
                          Case{2560, 1600, 2, false}, Case{960, 540, 2, true}, Case{800, 480, 1.5f, true}}) {
        // Size and density are both set before any frame runs, and the layout then gets two frames
        // to settle before it is measured.
        UI::Screen::SetSize({c.W, c.H});
        UI::Screen::SetDensity(c.Density);
        engine.RunFrames(2);
        const auto banner = AdsSdk::Agent::Instance().BannerArea();
        ASSERT_TRUE(banner.has_value());
        // At density 2.75, for example, 320 dp become 880 px; half a pixel is left for rounding.
        EXPECT_NEAR(banner->Size().x, 320 * c.Density, 0.5f);
        // Counts what gets past the filters, so that the loop cannot pass by having looked at
        // nothing.
        int checked = 0;
        for (const auto& e : UI::CollectElements(*scene)) {
            // Leaves out other canvases, elements that draw nothing and fully transparent ones, as
            // none of these can be seen under the banner.
            if (e.Owner != hud || !e.Visual || e.Alpha <= 0.0f) continue;
            if (e.Pixels.Size().x >= c.W && e.Pixels.Size().y >= c.H) continue;  // a window's backdrop
            ++checked;
            EXPECT_FALSE(Overlap(e.Pixels, *banner))
                << e.Object->Path() << " under the banner on " << c.W << "x" << c.H << " at " << c.Density;
            // Making room must not push a control over the screen's edge either.
            EXPECT_GE(e.Pixels.Min.y, 0.0f) << e.Object->Path() << " still on screen";
        }
        EXPECT_GE(checked, 3);
        const auto* panel = scene->FindPath(topRow[0])->GetComponent<UI::UIRect>();
        // Compares two yes-or-no values: the panel has left its resting height of -90 exactly when
        // the case says so. The comparison is exact, so even a tiny shift counts as a move.
        EXPECT_EQ(panel->Position.y != -90.0f, c.Moves) << c.W << "x" << c.H << " at " << c.Density;
        // The top row is checked again through its own rectangles, because the filters above would
        // skip a control that is transparent or has no visual.
        for (const char* path : topRow) {
            const UI::Rect r = scene->FindPath(path)->GetComponent<UI::UIRect>()->ScreenRect();
            EXPECT_FALSE(Overlap(r, *banner)) << path << " on " << c.W << "x" << c.H;
        }
    }
    // The last case in the list is one where the panel has moved, so the check below sees a real
    // return. Keep such a case at the end.
    AdsSdk::Agent::Instance().HideBanner();
    engine.RunFrames(2);
    EXPECT_EQ(scene->FindPath(topRow[0])->GetComponent<UI::UIRect>()->Position.y, -90.0f)
        << "without a banner it goes back where the designer put it";
}

}  // namespace
