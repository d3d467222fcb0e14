#include "platform/ui/Image.h"

#include "platform/engine/Log.h"
#include "platform/engine/Template.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

namespace Torvik::UI {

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
        if (texture) dl->AddImageRounded(texture, a, b, ImVec2(0, 0), ImVec2(1, 1), col, rounding);
        else dl->AddRectFilled(a, b, col, rounding);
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
