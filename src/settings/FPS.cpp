/*
 * Feeds the unscaled frame time into a moving average on each update, then formats and draws that
 * average in the immediate pass. The text size follows the screen height, and the backing is
 * measured from the text so that it fits.
 */
#include "settings/FPS.h"

#include "platform/engine/Time.h"
#include "platform/render/Screen.h"
#include "platform/ui/Fonts.h"

#include <fmt/format.h>
#include <imgui.h>

#include <cmath>

namespace Torvik::Menu {

std::string FPS::Label(float smoothedSeconds) {
    const double ms = smoothedSeconds * 1000.0;
    // Both figures come from the same average: 0.0167 s gives 16.7 ms, and 1 / 0.0167 = 59.9
    // prints as 60.
    const double fps = smoothedSeconds > 0.0f ? 1.0 / smoothedSeconds : 0.0;
    return fmt::format("{:.1f} ms ({:.0f} fps)", ms, fps);
}

void FPS::OnUpdate() { AddFrame(Engine::Time::UnscaledDeltaTime()); }

void FPS::OnImmediateUI() {
    ImFont* font = UI::Fonts::Bold();
    if (!font) return;
    const int size = FontSize(Render::Screen::Height());
    const std::string text = Label(deltaTime);
    // Top left of the window; the immediate pass draws over the canvases.
    const ImU32 shadow = IM_COL32(0, 0, 0, static_cast<int>(160 * color.w));
    const ImU32 ink = ImGui::ColorConvertFloat4ToU32(ImVec4(color.x, color.y, color.z, color.w));
    ImDrawList* list = ImGui::GetForegroundDrawList();
    // A dark backing keeps the figures readable over any title or sky.
    const ImVec2 extent = font->CalcTextSizeA(static_cast<float>(size), 1e9f, 0.0f, text.c_str());
    // The list paints in call order, so backing, shadow and ink must keep this sequence.
    list->AddRectFilled(ImVec2(0.0f, 0.0f), ImVec2(extent.x + 12.0f, static_cast<float>(size)),
                        IM_COL32(0, 0, 0, static_cast<int>(120 * color.w)), 6.0f);
    list->AddText(font, static_cast<float>(size), ImVec2(2.0f, 2.0f), shadow, text.c_str());
    list->AddText(font, static_cast<float>(size), ImVec2(0.0f, 0.0f), ink, text.c_str());
}

}  // namespace Torvik::Menu
