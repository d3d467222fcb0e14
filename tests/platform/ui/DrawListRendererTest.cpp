// The UI's own GL draw path against ImGui's stock renderer (SDL's offscreen driver when there is
// no display): the same pixels, in far fewer draw calls; and the plan it draws from.
#include "platform/render/Window.h"
#include "platform/render/detail/Gl.h"
#include "platform/ui/DrawListRenderer.h"
#include "platform/ui/Fonts.h"

#include <backends/imgui_impl_opengl3.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace Torvik;
using UI::DrawListRenderer;

namespace {

constexpr int Width = 320, Height = 180;

/// A screen like the garage's: translucent rounded panels with text on them, panels on panels,
/// an opaque button, a translucent panel over text, and a label its clip rect cuts.
void DrawScreen(ImDrawList& dl) {
    ImFont* font = UI::Fonts::Regular();
    dl.AddRectFilled(ImVec2(10, 10), ImVec2(150, 90), IM_COL32(20, 30, 40, 200), 12.0f);
    dl.AddText(font, 18.0f, ImVec2(20, 14), IM_COL32(255, 160, 40, 255), "PAINT");
    dl.AddRectFilled(ImVec2(20, 40), ImVec2(140, 80), IM_COL32(10, 15, 20, 160), 6.0f);
    dl.AddText(font, 14.0f, ImVec2(26, 50), IM_COL32(255, 255, 255, 255), "Engine 1/4");
    dl.AddRectFilled(ImVec2(170, 10), ImVec2(310, 90), IM_COL32(20, 30, 40, 200), 12.0f);
    dl.AddText(font, 18.0f, ImVec2(180, 14), IM_COL32(255, 160, 40, 255), "STATS");
    dl.AddRectFilled(ImVec2(100, 110), ImVec2(220, 150), IM_COL32(255, 160, 40, 255), 8.0f);  // opaque
    dl.AddText(font, 20.0f, ImVec2(130, 118), IM_COL32(30, 30, 30, 255), "PLAY");
    dl.AddRectFilled(ImVec2(120, 60), ImVec2(200, 130), IM_COL32(200, 0, 0, 90), 4.0f);  // over text and the button
    dl.PushClipRect(ImVec2(230, 100), ImVec2(280, 170), true);
    dl.AddText(font, 20.0f, ImVec2(225, 120), IM_COL32(0, 255, 0, 255), "clipped text");
    dl.PopClipRect();
}

class UiGl : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        window = Render::Window::Create({.Title = "ui test", .Width = Width, .Height = Height, .Hidden = true}, &error);
        if (!window) GTEST_SKIP() << "No GL context can be made on this machine at all (" << error << ").";
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        UI::Fonts::Load(*io.Fonts);
        ASSERT_TRUE(ImGui_ImplOpenGL3_Init("#version 330"));
        ImGui_ImplOpenGL3_NewFrame();  // the font atlas's texture
        io.DisplaySize = ImVec2(Width, Height);
        io.DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        DrawScreen(*ImGui::GetBackgroundDrawList());
        ImGui::Render();
    }
    void TearDown() override {
        if (!window) return;
        drawer.reset();
        ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext();
        UI::Fonts::Forget();
    }
    std::vector<std::uint8_t> Pixels() {
        std::vector<std::uint8_t> px(static_cast<size_t>(Width) * Height * 4);
        glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }
    static void Clear() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, Width, Height);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.3f, 0.5f, 0.7f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    /// RGB at window pixel (x, y) counted from the top-left, as ImGui places things.
    static std::uint32_t At(const std::vector<std::uint8_t>& px, int x, int y) {
        size_t i = (static_cast<size_t>(Height - 1 - y) * Width + x) * 4;
        return px[i] | px[i + 1] << 8 | px[i + 2] << 16;
    }

    std::unique_ptr<Render::Window> window;
    std::unique_ptr<DrawListRenderer> drawer = std::make_unique<DrawListRenderer>();
};

TEST_F(UiGl, DrawsTheStockRenderersPixelsInAFewCallsAndUploadsOnlyChanges) {
    ImDrawData& data = *ImGui::GetDrawData();
    Clear();
    ImGui_ImplOpenGL3_RenderDrawData(&data);
    const auto stock = Pixels();
    Clear();
    ASSERT_TRUE(drawer->Render(data));
    const auto own = Pixels();

    int differing = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) differing += At(stock, x, y) != At(own, x, y);
    EXPECT_EQ(differing, 0);
    // Not two blank pictures: the opaque button is in its colour and the text is there.
    EXPECT_EQ(At(own, 105, 140), 0x28a0ffu);
    int textPixels = 0;
    for (int x = 20; x < 140; ++x) textPixels += At(own, x, 56) != At(own, 22, 44);
    EXPECT_GT(textPixels, 10);
    // Panel, text, panel, text, … alternate nine times; batched, plain and textured take turns
    // only where one covers the other (the red panel over the button's text).
    EXPECT_LE(drawer->LastDrawCalls(), 5);

    EXPECT_EQ(drawer->Uploads(), 1);
    ASSERT_TRUE(drawer->Render(data));
    EXPECT_EQ(drawer->Uploads(), 1);  // the same frame again
    data.CmdLists[0]->VtxBuffer[0].col ^= 0xff;
    ASSERT_TRUE(drawer->Render(data));
    EXPECT_EQ(drawer->Uploads(), 2);
}

TEST_F(UiGl, APlanKeepsTheOrderOfWhatOverlapsAndBatchesWhatDoesNot) {
    const ImDrawData& data = *ImGui::GetDrawData();
    ImGuiIO& io = ImGui::GetIO();
    DrawListRenderer::Plan plan;
    DrawListRenderer::PlanFrame(data, io.Fonts->TexID, io.Fonts->TexUvWhitePixel, plan);

    size_t triangles = 0;
    for (int n = 0; n < data.CmdListsCount; ++n)
        for (const ImDrawCmd& c : data.CmdLists[n]->CmdBuffer) triangles += c.ElemCount / 3;
    EXPECT_EQ(plan.Indices.size(), triangles * 3);  // every triangle, once

    // Where the draw of each vertex of the red panel and of the button's text lands.
    const ImDrawList& list = *data.CmdLists[0];
    auto drawOf = [&](auto&& isIt) {
        int found = -1;
        for (size_t d = 0; d < plan.Draws.size(); ++d)
            for (unsigned i = plan.Draws[d].First; i < plan.Draws[d].First + plan.Draws[d].Count; ++i)
                if (isIt(list.VtxBuffer[static_cast<int>(plan.Indices[i])])) found = static_cast<int>(d);
        return found;
    };
    int red = drawOf([](const ImDrawVert& v) { return (v.col & 0x00ffffffu) == IM_COL32(200, 0, 0, 0); });
    int play = drawOf([](const ImDrawVert& v) { return (v.col & 0x00ffffffu) == IM_COL32(30, 30, 30, 0); });
    int paint = drawOf([](const ImDrawVert& v) { return (v.col & 0x00ffffffu) == IM_COL32(255, 160, 40, 0) &&
                                                        v.pos.x < 160 && v.pos.y < 40; });
    int stats = drawOf([](const ImDrawVert& v) { return (v.col & 0x00ffffffu) == IM_COL32(255, 160, 40, 0) &&
                                                        v.pos.x > 170 && v.pos.y < 40; });
    ASSERT_GE(red, 0);
    ASSERT_GE(play, 0);
    EXPECT_GT(red, play);       // drawn over the text it covers
    EXPECT_EQ(paint, stats);    // two titles on separate panels: one call
    EXPECT_EQ(plan.Draws[static_cast<size_t>(play)].Kind, DrawListRenderer::RunKind::Textured);
    EXPECT_EQ(plan.Draws[static_cast<size_t>(red)].Kind, DrawListRenderer::RunKind::Plain);
}

}  // namespace
