/*
 * Draws a solid arrow from two fixed unit outlines, centred on the origin with y up. Drawing and
 * the tip query both go through Place, so the reported tip matches the pixels for the current
 * Angle, in degrees.
 */
#include "platform/ui/Arrow.h"

#include "platform/engine/Template.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace Torvik::UI {

const std::array<Vec2, 3>& Arrow::Head() {
    // Both outlines run clockwise as seen on screen, the order ImGui's anti-aliased fill expects.
    static const std::array<Vec2, 3> head{Vec2(0.0f, 0.5f), Vec2(0.42f, 0.02f), Vec2(-0.42f, 0.02f)};
    return head;
}

const std::array<Vec2, 4>& Arrow::Shaft() {
    // The top edge at 0.06 overlaps the head's base at 0.02, so no gap shows.
    static const std::array<Vec2, 4> shaft{Vec2(-0.16f, 0.06f), Vec2(0.16f, 0.06f), Vec2(0.16f, -0.48f), Vec2(-0.16f, -0.48f)};
    return shaft;
}

Vec2 Arrow::Place(const Rect& r, Vec2 u) const {
    // Clockwise on screen; the unit shape is y up, ImGui's pixels y down.
    const float a = glm::radians(Angle);
    const float c = std::cos(a), s = std::sin(a);
    // At 90 degrees the tip (0, 0.5) becomes (0.5, 0), pointing right.
    const Vec2 turned(u.x * c + u.y * s, -u.x * s + u.y * c);
    // Scaling by the shorter side keeps the proportions in an oblong rectangle.
    const float side = std::min(r.Max.x - r.Min.x, r.Max.y - r.Min.y);
    return r.Centre() + Vec2(turned.x, -turned.y) * side;
}

Vec2 Arrow::Tip(const Rect& pixels) const { return Place(pixels, Head()[0]); }

void Arrow::Draw(const DrawContext& ctx) const {
    const Vec4 color = EffectiveColor(ctx.Alpha);
    if (color.w <= 0.0f) return;
    const ImU32 col = PackColor(color);
    // Two convex pieces: ImGui fills convex outlines only.
    auto fill = [&](const auto& corners) {
        for (const Vec2& u : corners) {
            const Vec2 p = Place(ctx.Pixels, u);
            ctx.List->PathLineTo(ImVec2(p.x, p.y));
        }
        ctx.List->PathFillConvex(col);
    };
    fill(Head());
    fill(Shaft());
}

bool Arrow::SetAnimatedFloat(std::string_view property, float value) {
    if (property != "angle") return false;
    Angle = value;
    return true;
}

void Arrow::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    ConfigureGraphic(f);
    // A missing key keeps the present angle.
    Angle = f.value("angle", Angle);
}

}  // namespace Torvik::UI
