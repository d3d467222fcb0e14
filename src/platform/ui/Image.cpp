#include "platform/ui/Image.h"

#include "platform/engine/Log.h"
#include "platform/engine/Template.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

namespace Torvik::UI {

namespace {

// A rounded rect as a cross of three rects with a small fan in each corner, the arcs edged with a
// fringe a pixel wide that fades out, the straight sides left sharp as an unrounded rect's are.
// The usual fill (a fan from one corner over the whole outline, a fringe all round) costs a
// software rasteriser several times as many triangles, long slivers it shades twice along their
// shared edges: a screen of panels such as the garage's cost as much as the 3D.
void FillRoundedRect(ImDrawList* dl, ImVec2 a, ImVec2 b, ImU32 col, float r) {
    // Points enough for the arc to stray at most a pixel from the circle, inside its fading fringe.
    const float step = std::acos(std::clamp(1.0f - 1.0f / r, -1.0f, 1.0f));
    const int k = std::clamp(static_cast<int>(std::ceil(IM_PI * 0.5f / std::max(step, 1e-3f))), 2, 8);
    const bool fringe = (dl->Flags & ImDrawListFlags_AntiAliasedFill) != 0;
    const int perCorner = (k + 1) + (fringe ? k - 1 : 0);  // the arc's points, then the fringe's outer ones
    dl->PrimReserve((6 + 4 * (k - 1) + (fringe ? 4 * 2 * (k - 1) : 0)) * 3, 4 * perCorner);
    const ImVec2 uv = dl->_Data->TexUvWhitePixel;
    const ImU32 clear = col & ~IM_COL32_A_MASK;
    const unsigned first = dl->_VtxCurrentIdx;
    // Clockwise on the screen: top left, top right, bottom right, bottom left.
    const ImVec2 centres[4] = {{a.x + r, a.y + r}, {b.x - r, a.y + r}, {b.x - r, b.y - r}, {a.x + r, b.y - r}};
    const float width = dl->_FringeScale;
    // Point j of corner c's arc at `radius` from its centre.
    auto at = [&](int c, int j, float radius) {
        const float angle = IM_PI * (1.0f + 0.5f * static_cast<float>(c) + 0.5f * static_cast<float>(j) / k);
        return ImVec2(centres[c].x + radius * std::cos(angle), centres[c].y + radius * std::sin(angle));
    };
    for (int c = 0; c < 4; ++c) {
        for (int j = 0; j <= k; ++j) dl->PrimWriteVtx(at(c, j, r), uv, col);
        if (fringe)
            for (int j = 1; j < k; ++j) dl->PrimWriteVtx(at(c, j, r + width), uv, clear);
    }
    auto tri = [&](unsigned p, unsigned q, unsigned t) {
        for (unsigned i : {p, q, t}) dl->PrimWriteIdx(static_cast<ImDrawIdx>(first + i));
    };
    // A corner's arc point j, and the fringe's point outside it (the arc's ends have none: the fringe
    // narrows to nothing where the sharp sides begin).
    auto arc = [&](int c, int j) { return static_cast<unsigned>(c * perCorner + j); };
    auto outer = [&](int c, int j) { return j == 0 || j == k ? arc(c, j) : static_cast<unsigned>(c * perCorner + k + j); };
    tri(arc(0, k), arc(1, 0), arc(2, k));  // the middle, top to bottom
    tri(arc(0, k), arc(2, k), arc(3, 0));
    tri(arc(1, 0), arc(1, k), arc(2, 0));  // the right side
    tri(arc(1, 0), arc(2, 0), arc(2, k));
    tri(arc(3, 0), arc(3, k), arc(0, 0));  // the left side
    tri(arc(3, 0), arc(0, 0), arc(0, k));
    for (int c = 0; c < 4; ++c)
        for (int j = 1; j < k; ++j) tri(arc(c, 0), arc(c, j), arc(c, j + 1));
    if (!fringe) return;
    for (int c = 0; c < 4; ++c)
        for (int j = 0; j < k; ++j) {
            if (j > 0) tri(arc(c, j), outer(c, j), arc(c, j + 1));
            if (j + 1 < k) tri(outer(c, j), outer(c, j + 1), arc(c, j + 1));
        }
}

}  // namespace

void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

Rect Image::FilledRect(const Rect& p) const {
    if (Fill != FillMethod::Horizontal) return p;
    float w = (p.Max.x - p.Min.x) * _fillAmount;
    Rect r = p;
    if (Origin == FillOrigin::Left) r.Max.x = p.Min.x + w;
    else r.Min.x = p.Max.x - w;
    return r;
}

void Image::Draw(const DrawContext& ctx) const {
    Vec4 color = EffectiveColor(ctx.Alpha);
    if (color.w <= 0.0f || _fillAmount <= 0.0f) return;
    ImDrawList* dl = ctx.List;
    const Rect& r = ctx.Pixels;
    ImVec2 a(r.Min.x, r.Min.y), b(r.Max.x, r.Max.y);
    ImU32 col = PackColor(color);
    float rounding = std::min(CornerRadius * ctx.Scale, 0.5f * std::min(b.x - a.x, b.y - a.y));
    void* texture = Picture ? Picture->DrawId() : nullptr;

    bool radial = Fill == FillMethod::Radial360 && _fillAmount < 1.0f;
    if (!radial) {
        // A partial horizontal fill clips the full shape so rounded ends stay where they belong.
        Rect filled = FilledRect(r);
        bool clip = filled != r;
        if (clip) dl->PushClipRect(ImVec2(filled.Min.x, filled.Min.y), ImVec2(filled.Max.x, filled.Max.y), true);
        if (rounding < 0.5f) {
            if (texture) dl->AddImage(texture, a, b, ImVec2(0, 0), ImVec2(1, 1), col);
            else dl->AddRectFilled(a, b, col);
        } else {
            if (texture) dl->PushTextureID(texture);
            const int firstVertex = dl->VtxBuffer.Size;
            FillRoundedRect(dl, a, b, col, rounding);
            if (texture) {
                ImGui::ShadeVertsLinearUV(dl, firstVertex, dl->VtxBuffer.Size, a, b, ImVec2(0, 0), ImVec2(1, 1), true);
                dl->PopTextureID();
            }
        }
        if (clip) dl->PopClipRect();
        return;
    }

    // Radial: a fan from the centre, clockwise from the top, clipped to the rect; a rect rounded
    // into a circle (a dial) gives a circular fan.
    dl->PushClipRect(a, b, true);
    if (texture) dl->PushTextureID(texture);
    ImVec2 centre((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
    float halfSide = 0.5f * std::min(b.x - a.x, b.y - a.y);
    bool circle = rounding > 0.0f && rounding >= halfSide - 0.5f;
    float radius = circle ? halfSide : 0.5f * std::hypot(b.x - a.x, b.y - a.y) + 1.0f;
    const float start = -IM_PI * 0.5f;
    const float sweep = 2.0f * IM_PI * _fillAmount;
    int firstVertex = dl->VtxBuffer.Size;
    ImDrawListFlags flags = dl->Flags;
    dl->Flags &= ~ImDrawListFlags_AntiAliasedFill;  // no seams between the fan's pieces
    // Pieces of at most a quarter turn keep each polygon convex.
    int pieces = std::max(1, static_cast<int>(std::ceil(sweep / (IM_PI * 0.5f))));
    for (int i = 0; i < pieces; ++i) {
        float a0 = start + sweep * i / pieces, a1 = start + sweep * (i + 1) / pieces;
        dl->PathLineTo(centre);
        dl->PathArcTo(centre, radius, a0, a1, circle ? 24 : 4);
        dl->PathFillConvex(col);
    }
    dl->Flags = flags;
    if (texture) {
        ImGui::ShadeVertsLinearUV(dl, firstVertex, dl->VtxBuffer.Size, a, b, ImVec2(0, 0), ImVec2(1, 1), true);
        dl->PopTextureID();
    }
    dl->PopClipRect();
}

bool Image::SetAnimatedFloat(std::string_view property, float value) {
    if (property == "fillAmount") {
        SetFillAmount(value);
        return true;
    }
    if (property == "alpha") {
        Color.w = std::clamp(value, 0.0f, 1.0f);
        return true;
    }
    return false;
}

void Image::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    ConfigureGraphic(f);
    if (f.contains("picture")) Picture = Texture::FromFile(f["picture"].get<std::string>());
    CornerRadius = f.value("cornerRadius", CornerRadius);
    Fill = Engine::JsonEnum(f, "fillMethod",
                            {{"none", FillMethod::None}, {"horizontal", FillMethod::Horizontal}, {"radial360", FillMethod::Radial360}},
                            FillMethod::None);
    Origin = Engine::JsonEnum(f, "fillOrigin", {{"left", FillOrigin::Left}, {"right", FillOrigin::Right}}, FillOrigin::Left);
    SetFillAmount(f.value("fillAmount", _fillAmount));
}

}  // namespace Torvik::UI
