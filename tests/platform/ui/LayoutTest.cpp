// Rect layout and canvas scaling: the numbers every screen of the game is placed by.
#include "UITestSupport.h"

using namespace UITest;
using UI::Rect;

namespace {

// Covers how rectangles are placed and how a canvas is scaled to the screen. The table tests call
// the layout and scale functions directly, with no scene behind them. The later tests build a
// canvas tree, in code or from JSON content, and read the resulting rects back from its
// components, so nesting and field loading are covered too. Rects are compared edge by edge within
// 1e-3, and y grows upwards, so an anchor of 1 means the top or the right.
void ExpectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.Min.x, want.Min.x, 1e-3) << what;
    EXPECT_NEAR(got.Min.y, want.Min.y, 1e-3) << what;
    EXPECT_NEAR(got.Max.x, want.Max.x, 1e-3) << what;
    EXPECT_NEAR(got.Max.y, want.Max.y, 1e-3) << what;
}

// The anchors pick a span of the parent, Size is added to that span, and the pivot decides which
// point of the rect is held in place. In the last row the anchors 0.2 and 0.4 of 1000 give 200 to
// 400; Size 50 makes the width 250, and with pivot 0 all of the extra goes to the right: 200 to
// 450.
TEST(Layout, AnchorsPivotSizeAndPosition) {
    struct Case {
        const char* What;
        Rect Parent;
        Vec2 AnchorMin, AnchorMax, Pivot, Size, Position;
        Rect Expected;
    };
    const Rect p{{0, 0}, {1000, 500}};
    const Case cases[] = {
        {"centred", p, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {{450, 225}, {550, 275}}},
        {"bottom-left corner", p, {0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}, {{10, 20}, {210, 120}}},
        {"top-right corner", p, {1, 1}, {1, 1}, {1, 1}, {100, 100}, {-10, -10}, {{890, 390}, {990, 490}}},
        {"pivot moves the rect, not the anchor", p, {.5f, .5f}, {.5f, .5f}, {0, 1}, {100, 100}, {0, 0},
         {{500, 150}, {600, 250}}},
        {"stretched", p, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, p},
        {"stretched with margins", p, {0, 0}, {1, 1}, {.5f, .5f}, {-40, -20}, {0, 0}, {{20, 10}, {980, 490}}},
        {"stretched with an offset", p, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {30, -5}, {{30, -5}, {1030, 495}}},
        {"top bar", p, {0, 1}, {1, 1}, {.5f, 1}, {0, 80}, {0, -40}, {{0, 380}, {1000, 460}}},
        {"inside an offset parent", {{100, 50}, {300, 250}}, {.25f, .5f}, {.75f, .5f}, {.5f, .5f}, {0, 40}, {0, 0},
         {{150, 130}, {250, 170}}},
        {"stretch with pivot off centre", p, {0.2f, 0}, {0.4f, 1}, {0, 0}, {50, 0}, {0, 0}, {{200, 0}, {450, 500}}},
    };
    for (const auto& c : cases)
        ExpectRect(UI::UIRect::Layout(c.Parent, c.AnchorMin, c.AnchorMax, c.Pivot, c.Size, c.Position), c.Expected,
                   c.What);
}

// The width and height ratios to the reference are blended geometrically, not averaged. 2560x1080
// has the ratios 4/3 and 1, so a match of 0.5 gives their root, about 1.155, where a plain mean
// would give 1.167. A screen of no size must still give 1, which keeps division by the scale
// defined.
TEST(Layout, CanvasScale) {
    struct Case {
        Vec2 Screen;
        float Match;
        float Scale;
    };
    const Case cases[] = {
        {{1920, 1080}, 0.5f, 1.0f},
        {{1280, 720}, 0.5f, 2.0f / 3.0f},
        {{3840, 2160}, 0.5f, 2.0f},
        {{2560, 1080}, 0.0f, 4.0f / 3.0f},       // follows the width
        {{2560, 1080}, 1.0f, 1.0f},              // follows the height
        {{2560, 1080}, 0.5f, std::sqrt(4.0f / 3.0f)},
        {{1080, 1920}, 0.5f, 1.0f},              // portrait: the two ratios cancel
        {{0, 0}, 0.5f, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(UI::Canvas::ComputeScale(c.Screen, {1920, 1080}, c.Match), c.Scale, 1e-5)
            << c.Screen.x << "x" << c.Screen.y << " match " << c.Match;
}

// "expand": the canvas is at least the reference both ways, whatever the screen's shape.
TEST(Layout, ExpandCanvasScale) {
    struct Case {
        Vec2 Screen;
        float Scale;
        Vec2 Area;  // canvas units
    };
    const Case cases[] = {
        {{1280, 720}, 2.0f / 3.0f, {1920, 1080}},
        {{1024, 768}, 1024.0f / 1920.0f, {1920, 1440}},  // a 4:3 tablet: room above and below
        {{2400, 1080}, 1.0f, {2400, 1080}},              // a 20:9 phone: room at the sides
        {{0, 0}, 1.0f, {0, 0}},
    };
    for (const auto& c : cases) {
        // The smaller of the two ratios wins. 1024x768 gives 0.533 by width and 0.711 by height;
        // at 0.533 the canvas is 1920 wide and 768 / 0.533 = 1440 high, so neither side falls
        // below the reference.
        const float scale = UI::Canvas::ComputeExpandScale(c.Screen, {1920, 1080});
        EXPECT_NEAR(scale, c.Scale, 1e-5) << c.Screen.x << "x" << c.Screen.y;
        EXPECT_NEAR(c.Screen.x / scale, c.Area.x, 0.5f) << c.Screen.x << "x" << c.Screen.y;
        EXPECT_NEAR(c.Screen.y / scale, c.Area.y, 0.5f) << c.Screen.x << "x" << c.Screen.y;
    }
}

class Hierarchy : public UIFixture {};

TEST_F(Hierarchy, RectsNestThroughTheTreeAndScaleToThePixels) {
    UI::Screen::SetSize({1280, 720});  // scale 2/3: the canvas is 1920×1080 units
    Build([](Engine::Scene& s) {
        auto& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<UI::Canvas>();
        auto& panel = s.CreateObject("Panel", &canvas);
        auto& pr = panel.AddComponent<UI::UIRect>();
        // Anchors and pivot all at the top-right corner: the panel's own corner sits 20 units in
        // from the canvas's, at 1900, 1060, and its size reaches back from there to 1500, 860.
        pr.AnchorMin = pr.AnchorMax = pr.Pivot = Vec2(1.0f);
        pr.Size = {400, 200};
        pr.Position = {-20, -20};
        auto& plain = s.CreateObject("Group", &panel);  // no rect: its children use the panel's
        auto& inner = s.CreateObject("Inner", &plain);
        auto& ir = inner.AddComponent<UI::UIRect>();
        ir.Stretch();
        // On a stretched rect Size is the difference from the parent, so -40 takes 20 off each
        // side: 1500 to 1900 becomes 1520 to 1880.
        ir.Size = {-40, -40};
    });
    auto* inner = Find("Canvas/Panel/Group/Inner")->GetComponent<UI::UIRect>();
    ExpectRect(Find("Canvas/Panel")->GetComponent<UI::UIRect>()->CanvasRect(), {{1500, 860}, {1900, 1060}}, "panel");
    ExpectRect(inner->CanvasRect(), {{1520, 880}, {1880, 1040}}, "inner");
    // Pixels are canvas units times the scale, with no flip of y.
    ExpectRect(inner->ScreenRect(), {{1520 * 2 / 3.0f, 880 * 2 / 3.0f}, {1880 * 2 / 3.0f, 1040 * 2 / 3.0f}}, "pixels");
    std::string error;
    auto centre = ui.ScreenCentreOf("Canvas/Panel/Group/Inner", error);
    ASSERT_TRUE(centre) << error;
    EXPECT_NEAR(centre->x, 1700 * 2 / 3.0f, 1e-3);
    EXPECT_NEAR(centre->y, 960 * 2 / 3.0f, 1e-3);
    // A path that leads nowhere gives no point, and the error must name the path so that a failing
    // caller can tell which one was wrong.
    EXPECT_FALSE(ui.ScreenCentreOf("Canvas/Nope", error));
    EXPECT_NE(error.find("Canvas/Nope"), std::string::npos);
}

// Uses an engine of its own instead of the fixture, so the UI types are registered here before the
// content names them.
TEST(Layout, ContentFieldsConfigureTheRect) {
    Engine::Engine engine;
    UI::RegisterTypes();
    Engine::SceneManager::Register("Content", [](Engine::Scene& s) {
        Engine::TemplateContext ctx(s, nullptr);
        Engine::SceneBuilderTools::BuildObject(
            s,
            Engine::Json::parse(R"({"name":"Canvas","components":[{"type":"Canvas","sortOrder":3,"match":1}],
              "children":[{"name":"Bar","components":[{"type":"UIRect","anchorMin":[0,1],"anchorMax":[1,1],
              "pivot":[0.5,1],"size":[0,80],"position":[0,-40]}]}]})"),
            nullptr, ctx);
        ctx.Finish();
    });
    ASSERT_TRUE(Engine::SceneManager::LoadImmediately("Content"));
    auto* scene = Engine::SceneManager::Active();
    auto* canvas = scene->FindPath("Canvas")->GetComponent<UI::Canvas>();
    EXPECT_EQ(canvas->SortOrder, 3);
    EXPECT_EQ(canvas->Match, 1.0f);
    // The bar hangs from the top edge: its top is at 1080 - 40 = 1040, and its height of 80 puts
    // the bottom at 960.
    ExpectRect(scene->FindPath("Canvas/Bar")->GetComponent<UI::UIRect>()->CanvasRect(), {{0, 960}, {1920, 1040}},
               "bar");
}

}  // namespace
