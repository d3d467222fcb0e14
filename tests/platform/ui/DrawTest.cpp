// Drawing without a window: ImGui builds its draw lists, which shows what the
// canvases would put on screen, in which order.
#include "UITestSupport.h"

#include "platform/engine/Animator.h"
#include "platform/ui/UISystem.h"

#include <imgui.h>

#include <array>
#include <vector>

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

// The canvases are kept as they come and go, not found by a walk: one made at run time is drawn
// in its place in the hierarchy, and a hidden, disabled or destroyed one is drawn no more.
TEST_F(Drawing, CanvasesMadeHiddenOrDestroyedAtRunTimeAreDrawnOrNotInHierarchyOrder) {
    Build([](Engine::Scene& s) {
        s.CreateObject("First").AddComponent<UI::Canvas>();
        s.CreateObject("Second");
    });
    Engine::Scene& scene = *Engine::SceneManager::Active();
    auto drawn = [&] {
        std::vector<std::string> names;
        for (const UI::UIElement& e : UI::CollectElements(scene))
            if (&e.Owner->Object() == e.Object) names.push_back(e.Object->Name());
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(drawn(), (Names{"First"}));

    auto& late = scene.CreateObject("Late");  // a third root
    auto& lateCanvas = late.AddComponent<UI::Canvas>();
    auto& early = scene.CreateObject("Early", scene.Find("Second"));  // made last, placed before it
    auto& earlyCanvas = early.AddComponent<UI::Canvas>();
    engine.RunFrame();
    EXPECT_EQ(drawn(), (Names{"First", "Early", "Late"}));

    late.SetActive(false);
    EXPECT_EQ(drawn(), (Names{"First", "Early"}));
    late.SetActive(true);
    earlyCanvas.SetEnabled(false);
    EXPECT_EQ(drawn(), (Names{"First", "Late"}));
    earlyCanvas.SetEnabled(true);
    Engine::SceneObject::Destroy(&lateCanvas);
    EXPECT_EQ(drawn(), (Names{"First", "Early"}));  // at once, as for every other look-up
    Engine::SceneObject::Destroy(scene.Find("First"));
    engine.RunFrame();
    EXPECT_EQ(drawn(), (Names{"Early"}));
}

// Commands whose clip rects cut nothing of them draw as one; one that its clip rect cuts keeps
// it, and so does what comes after it: nothing is drawn outside its box, in the same order.
TEST_F(Drawing, CommandsTheirClipsDoNotCutDrawAsOneAndACutOneKeepsItsClip) {
    engine.RunFrame();  // a frame's ImGui context
    ImDrawList list(ImGui::GetDrawListSharedData());
    list._ResetForNewFrame();
    list.PushClipRect(ImVec2(0, 0), ImVec2(400, 300));
    list.AddRectFilled(ImVec2(10, 10), ImVec2(200, 100), IM_COL32(0, 0, 255, 200), 8.0f);  // a panel
    list.PushClipRect(ImVec2(20, 20), ImVec2(120, 60), true);
    list.AddRectFilled(ImVec2(30, 30), ImVec2(110, 50), IM_COL32(255, 255, 255, 255));  // fits its label's box
    list.PopClipRect();
    list.PushClipRect(ImVec2(20, 60), ImVec2(120, 90), true);
    list.AddRectFilled(ImVec2(30, 65), ImVec2(180, 85), IM_COL32(255, 0, 0, 255));  // runs out of its box
    list.PopClipRect();
    list.AddRectFilled(ImVec2(250, 10), ImVec2(300, 50), IM_COL32(0, 255, 0, 255));
    list.PopClipRect();
    unsigned elements = 0;
    for (const ImDrawCmd& c : list.CmdBuffer) elements += c.ElemCount;
    ASSERT_GE(list.CmdBuffer.Size, 4);

    ImDrawList* lists[] = {&list};
    ImDrawData data;
    data.Valid = true;
    data.CmdLists = lists;
    data.CmdListsCount = 1;
    UI::UISystem::MergeDrawCommands(data);
    ASSERT_EQ(list.CmdBuffer.Size, 3);
    unsigned after = 0;
    for (const ImDrawCmd& c : list.CmdBuffer) after += c.ElemCount;
    EXPECT_EQ(after, elements);
    const ImVec4 joined = list.CmdBuffer[0].ClipRect, cut = list.CmdBuffer[1].ClipRect;
    EXPECT_LE(joined.x, 10.0f);
    EXPECT_GE(joined.z, 200.0f);
    EXPECT_LE(joined.z, 202.0f) << "the merged clip reaches past what it covers";
    EXPECT_EQ(cut.x, 20.0f);
    EXPECT_EQ(cut.z, 120.0f) << "the cut command lost its clip";
    EXPECT_GE(list.CmdBuffer[2].ClipRect.z, 300.0f);
    EXPECT_LE(list.CmdBuffer[2].ClipRect.x, 250.0f);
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

// Rounded panels: the solid pieces tile the shape once (a translucent panel blended twice
// anywhere shows a seam), the corners are cut round, and the fading edge stays within a pixel.
TEST_F(Drawing, RoundedRectsCoverTheirShapeOnceWithTheirCornersCut) {
    UI::Image* image = nullptr;
    Build([&](Engine::Scene& s) {
        auto& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<UI::Canvas>();
        image = &Box(s, "Panel", &canvas, {960, 540}, {600, 300}).AddComponent<UI::Image>();
        image->Color = Vec4(0.1f, 0.2f, 0.3f, 0.9f);
    });
    for (float radius : {40.0f, 1000.0f}) {  // a panel, and one rounded into a pill
        SCOPED_TRACE(radius);
        image->CornerRadius = radius;
        engine.RunFrame();
        const ImDrawList& list = *ImGui::GetBackgroundDrawList();
        ASSERT_GT(list.IdxBuffer.Size, 6);
        const ImU32 alpha = list.VtxBuffer[0].col & IM_COL32_A_MASK;
        auto solid = [&](int v) { return (list.VtxBuffer[v].col & IM_COL32_A_MASK) == alpha; };
        ImVec2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
        for (int v = 0; v < list.VtxBuffer.Size; ++v)
            if (solid(v)) {
                lo = ImVec2(std::min(lo.x, list.VtxBuffer[v].pos.x), std::min(lo.y, list.VtxBuffer[v].pos.y));
                hi = ImVec2(std::max(hi.x, list.VtxBuffer[v].pos.x), std::max(hi.y, list.VtxBuffer[v].pos.y));
            }
        const float w = hi.x - lo.x, h = hi.y - lo.y;
        ASSERT_GT(h, 10.0f);
        for (int v = 0; v < list.VtxBuffer.Size; ++v) {
            const ImVec2 p = list.VtxBuffer[v].pos;
            EXPECT_TRUE(p.x >= lo.x - 1.01f && p.x <= hi.x + 1.01f && p.y >= lo.y - 1.01f && p.y <= hi.y + 1.01f)
                << "vertex " << v << " strays outside the box";
        }
        // The solid triangles, their area, and how many of them hold each probe point.
        std::vector<std::array<ImVec2, 3>> pieces;
        for (int i = 0; i + 2 < list.IdxBuffer.Size; i += 3) {
            const int a = list.IdxBuffer[i], b = list.IdxBuffer[i + 1], c = list.IdxBuffer[i + 2];
            if (solid(a) && solid(b) && solid(c))
                pieces.push_back({list.VtxBuffer[a].pos, list.VtxBuffer[b].pos, list.VtxBuffer[c].pos});
        }
        auto side = [](ImVec2 u, ImVec2 v, ImVec2 q) { return (v.x - u.x) * (q.y - u.y) - (q.x - u.x) * (v.y - u.y); };
        double area = 0.0;
        for (const auto& t : pieces) area += std::abs(side(t[0], t[1], t[2])) * 0.5;
        auto holds = [&](ImVec2 p) {
            int n = 0;
            for (const auto& t : pieces) {
                float d0 = side(t[0], t[1], p), d1 = side(t[1], t[2], p), d2 = side(t[2], t[0], p);
                n += (d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0);
            }
            return n;
        };
        const float r = std::min(radius, 0.5f * h);
        const double shape = static_cast<double>(w) * h - (4.0 - 3.14159265) * r * r;
        EXPECT_NEAR(area, shape, shape * 0.01) << "pieces overlap or leave holes";
        // Off the seams between pieces (a point on one counts for both).
        const ImVec2 c((lo.x + hi.x) * 0.5f + 0.37f, (lo.y + hi.y) * 0.5f + 0.29f);
        EXPECT_EQ(holds(c), 1) << "the middle";
        EXPECT_EQ(holds(ImVec2(lo.x + 1.13f, c.y)), 1) << "inside the left end";
        EXPECT_EQ(holds(ImVec2(c.x, lo.y + 1.13f)), 1) << "inside the top";
        // Near the top-left corner: outside the arc nothing, inside it one piece.
        const float outside = r * (1.0f - 0.5f), inside = r * (1.0f - 0.8f);  // along the diagonal
        EXPECT_EQ(holds(ImVec2(lo.x + outside * 0.4f, lo.y + outside * 0.4f)), 0) << "the cut corner";
        EXPECT_EQ(holds(ImVec2(hi.x - outside * 0.4f, hi.y - outside * 0.4f)), 0) << "the cut corner, bottom right";
        EXPECT_EQ(holds(ImVec2(lo.x + r - inside * 2.0f + 0.11f, lo.y + r - inside * 2.0f + 0.07f)), 1) << "inside the arc";
    }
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
