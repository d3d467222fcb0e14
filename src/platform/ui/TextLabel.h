#pragma once
// Text in a rect, with the rich-text subset of RichText.h.
//
// Content: {"type":"TextLabel","text":"<b>Play</b>","fontSize":36,"color":"#ffffff","bold":false,
//           "align":"left"|"center"|"right","verticalAlign":"top"|"middle"|"bottom",
//           "wrap":true,"richText":true,"raycastTarget":true}
// fontSize is in canvas units. Without ImGui (headless) widths are estimated.

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

#include <string>

namespace Torvik::UI {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

class TextLabel : public Graphic {
public:
    std::string Text;
    float FontSize = 36.0f;
    bool Bold = false;
    TextAlign Align = TextAlign::Left;
    TextVerticalAlign VerticalAlign = TextVerticalAlign::Middle;
    bool Wrap = true;
    bool RichText = true;

    void SetText(std::string text) { Text = std::move(text); }
    /// The styled runs of the text (the colour before tint and group opacity).
    std::vector<TextRun> Runs() const;
    /// The lines at a size in pixels per canvas unit, in pixels.
    std::vector<TextLine> Lines(float wrapWidthPixels, float scale) const;

    void Draw(const DrawContext& context) const override;
    bool SetAnimatedFloat(std::string_view property, float value) override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    /// Width of a text in pixels with the UI fonts (an estimate when they are not loaded).
    static float Measure(std::string_view text, const TextStyle& style);
};

}  // namespace Torvik::UI
