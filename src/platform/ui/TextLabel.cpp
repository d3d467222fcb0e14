/*
 * Lays out styled text in a rect and draws it through ImGui. Each draw parses the text into runs,
 * scales their sizes to pixels, breaks them into lines using Measure, then places the lines by the
 * two alignments. Nothing is cached between draws, so a changed field shows at the next one.
 */
#include "platform/ui/TextLabel.h"

#include "platform/engine/Template.h"
#include "platform/ui/Fonts.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

namespace Torvik::UI {

std::vector<TextRun> TextLabel::Runs() const {
    TextStyle base;
    base.Bold = Bold;
    base.Color = Color;
    base.Size = FontSize;
    return RichText ? ParseRichText(Text, base) : PlainText(Text, base);
}

float TextLabel::Measure(std::string_view text, const TextStyle& style) {
    ImFont* font = style.Bold ? Fonts::Bold() : Fonts::Regular();
    // Estimates 0.55 of the size per byte, so 10 bytes at size 20 give 110 pixels. Bytes are
    // counted, not characters, so multi-byte UTF-8 text comes out wider.
    if (!font || !font->IsLoaded()) return 0.55f * style.Size * static_cast<float>(text.size());
    return font->CalcTextSizeA(style.Size, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
}

std::vector<TextLine> TextLabel::Lines(float wrapWidthPixels, float scale) const {
    auto runs = Runs();
    // Sizes go to pixels before layout, because the wrap width and the widths Measure returns are
    // in pixels as well.
    for (auto& r : runs) r.Style.Size *= scale;
    return LayoutText(runs, Wrap ? wrapWidthPixels : 0.0f, &TextLabel::Measure);
}

void TextLabel::Draw(const DrawContext& ctx) const {
    if (Text.empty()) return;
    // Runs carry their own colour (the label's or a tag's); tint and opacity apply to all.
    Vec4 factor = Multiplier(ctx.Alpha);
    // A fully transparent label skips parsing and layout.
    if (factor.w <= 0.0f) return;
    const Rect& r = ctx.Pixels;
    auto lines = Lines(r.Max.x - r.Min.x, ctx.Scale);
    // The summed line heights place the block as a whole for middle and bottom alignment; y grows
    // downwards here.
    float total = 0.0f;
    for (const auto& l : lines) total += l.Height;
    float y = r.Min.y;
    if (VerticalAlign == TextVerticalAlign::Middle) y = (r.Min.y + r.Max.y - total) * 0.5f;
    else if (VerticalAlign == TextVerticalAlign::Bottom) y = r.Max.y - total;
    // Leaves two pixels round the rect for glyph edges. The last argument intersects this with the
    // clip already in force, so an outer clip still holds.
    ctx.List->PushClipRect(ImVec2(r.Min.x - 2, r.Min.y - 2), ImVec2(r.Max.x + 2, r.Max.y + 2), true);
    for (const auto& line : lines) {
        float x = r.Min.x;
        if (Align == TextAlign::Center) x = (r.Min.x + r.Max.x - line.Width) * 0.5f;
        else if (Align == TextAlign::Right) x = r.Max.x - line.Width;
        // Divides the spacing back out of the line height to get the largest text size on the
        // line.
        float largest = line.Height / LineSpacing;
        for (const auto& p : line.Pieces) {
            ImFont* font = p.Style.Bold ? Fonts::Bold() : Fonts::Regular();
            if (!font) continue;
            Vec4 c = p.Style.Color * factor;
            // Smaller pieces share the baseline of the largest one.
            float drop = (largest - p.Style.Size) * 0.8f;
            // With a largest size of 40, a piece of size 20 is moved down (40 - 20) * 0.8 = 16
            // pixels; a piece of the largest size stays at y.
            ctx.List->AddText(font, p.Style.Size, ImVec2(x + p.X, y + drop), PackColor(c), p.Text.c_str(),
                              p.Text.c_str() + p.Text.size());
        }
        y += line.Height;
    }
    ctx.List->PopClipRect();
}

bool TextLabel::SetAnimatedFloat(std::string_view property, float value) {
    // False tells the caller that the property is not one handled here.
    if (property != "alpha") return false;
    Color.w = std::clamp(value, 0.0f, 1.0f);
    return true;
}

void TextLabel::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    ConfigureGraphic(f);
    Text = f.value("text", Text);
    FontSize = f.value("fontSize", FontSize);
    Bold = f.value("bold", Bold);
    // The fallback passed for both alignments is a fixed constant, while the plain fields pass
    // their current value.
    Align = Engine::JsonEnum(f, "align", {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}},
                             TextAlign::Left);
    VerticalAlign = Engine::JsonEnum(f, "verticalAlign",
                                     {{"top", TextVerticalAlign::Top},
                                      {"middle", TextVerticalAlign::Middle},
                                      {"bottom", TextVerticalAlign::Bottom}},
                                     TextVerticalAlign::Middle);
    Wrap = f.value("wrap", Wrap);
    RichText = f.value("richText", RichText);
}

}  // namespace Torvik::UI
