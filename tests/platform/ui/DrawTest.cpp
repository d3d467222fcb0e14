// Drawing without a window: ImGui builds its draw lists, which shows what the
// canvases would put on screen, in which order.
#include "UITestSupport.h"

#include "platform/engine/Animator.h"

#include <imgui.h>

using namespace UITest;

namespace {

class Drawing : public UIFixture {
protected:
    Drawing() { ui.EnableOffscreenDrawing(); }
    // Colour of the last vertex drawn into the background list.
    ImU32 LastColour() {
        ImDrawList* list = ImGui::GetBackgroundDrawList();
        return list->VtxBuffer.Size ? list->VtxBuffer.back().col : 0;
    }
};

TEST_F(Drawing, CanvasesDrawInOrderAndHiddenGroupsDrawNothing) {
    UI::UIGroup* group = nullptr;
    Build([&](Engine::Scene& s) {
        auto& top = s.CreateObject("Top");
        top.AddComponent<UI::Canvas>().SortOrder = 1;
        Box(s, "Red", &top, {500, 500}, {100, 100}).AddComponent<UI::Image>().Color = Vec4(1, 0, 0, 1);
        auto& bottom = s.CreateObject("Bottom");
        bottom.AddComponent<UI::Canvas>();
        auto& panel = Box(s, "Panel", &bottom, {500, 500}, {300, 300});
        group = &panel.AddComponent<UI::UIGroup>();
        panel.AddComponent<UI::Image>().Color = Vec4(0, 0, 1, 1);
        auto& label = Box(s, "Label", &panel, {150, 150}, {300, 100});
        label.AddComponent<UI::TextLabel>().Text = "<b>Go</b> on";
    });
    engine.RunFrame();
    int all = ui.LastCanvasVertexCount();
    EXPECT_GT(all, 8);
    EXPECT_EQ(LastColour(), UI::PackColor(Vec4(1, 0, 0, 1)));  // the higher canvas is drawn last
    group->Alpha = 0.0f;
    engine.RunFrame();
    EXPECT_EQ(ui.LastCanvasVertexCount(), 4);  // the red square alone
}

TEST_F(Drawing, AnimatorFadesAGroupThroughItsAlpha) {
    UI::UIGroup* fade = nullptr;
    Engine::Animator* animator = nullptr;
    Build([&](Engine::Scene& s) {
        auto& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<UI::Canvas>();
        animator = &canvas.AddComponent<Engine::Animator>();
        Engine::Animator::Clip clip;
        clip.Name = "Closing";
        clip.Trigger = "SceneClosing";
        clip.Length = 0.5f;
        clip.Curves.push_back({"Fade", "alpha", 0.0f, 1.0f, {}});
        animator->AddClip(clip);
        auto& o = s.CreateObject("Fade", &canvas);
        o.AddComponent<UI::UIRect>().Stretch();
        fade = &o.AddComponent<UI::UIGroup>();
        fade->Alpha = 0.0f;
        o.AddComponent<UI::Image>().Color = Vec4(0, 0, 0, 1);
    });
    animator->SetTrigger("SceneClosing");
    engine.RunFrames(15);
    EXPECT_NEAR(fade->Alpha, 0.5f, 0.02f);
    engine.RunFrames(30);
    EXPECT_EQ(fade->Alpha, 1.0f);
    EXPECT_EQ(LastColour(), UI::PackColor(Vec4(0, 0, 0, 1)));
}

TEST_F(Drawing, PartialFillsDrawLess) {
    UI::Image* bar = nullptr;
    Build([&](Engine::Scene& s) {
        auto& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<UI::Canvas>();
        bar = &Box(s, "Bar", &canvas, {960, 100}, {1000, 40}).AddComponent<UI::Image>();
        bar->Fill = UI::FillMethod::Horizontal;
    });
    bar->SetFillAmount(0.25f);
    UI::Rect filled = bar->FilledRect({{460, 0}, {1460, 40}});
    EXPECT_EQ(filled.Max.x, 710.0f);
    bar->Origin = UI::FillOrigin::Right;
    EXPECT_EQ(bar->FilledRect({{460, 0}, {1460, 40}}).Min.x, 1210.0f);
    bar->SetFillAmount(0.0f);
    engine.RunFrame();
    EXPECT_EQ(ui.LastCanvasVertexCount(), 0);
    bar->Fill = UI::FillMethod::Radial360;
    bar->SetFillAmount(0.6f);
    engine.RunFrame();
    EXPECT_GT(ui.LastCanvasVertexCount(), 4);  // a fan, not a quad
}

}  // namespace
