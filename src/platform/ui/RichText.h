#pragma once
// The rich-text subset of UI labels and its line layout.
//   <b>bold</b>   <color=#rrggbb>…</color> (or #rrggbbaa, or red/green/blue/yellow/white/black/grey)
//   <size=N>…</size> (N in canvas units)
// Tags nest. Anything that is not one of these tags, or a closing tag with no
// opening one, is shown as written; an unclosed tag lasts to the end.

#include "platform/engine/Math.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Torvik::UI {

struct TextStyle {
    bool Bold = false;
    Engine::Vec4 Color{1.0f};
    float Size = 36.0f;
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string Text;
    TextStyle Style;
};

/// Splits marked-up text into runs of one style each (neighbours of equal style merged).
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base);
/// The text as one run, tags and all.
std::vector<TextRun> PlainText(std::string_view text, const TextStyle& base);

struct TextPiece {
    std::string Text;
    TextStyle Style;
    float X = 0.0f;
    float Width = 0.0f;
};

struct TextLine {
    std::vector<TextPiece> Pieces;
    float Width = 0.0f;
    float Height = 0.0f;  // line step: the largest size on the line × LineSpacing
};

/// Width of a text in the units the sizes are in.
using TextMeasure = std::function<float(std::string_view text, const TextStyle& style)>;

/// Breaks runs into lines at '\n' and, when wrapWidth > 0, between words so no line is wider
/// (a single word wider than the line stands alone). Spaces at a wrapped line's start are dropped.
std::vector<TextLine> LayoutText(const std::vector<TextRun>& runs, float wrapWidth, const TextMeasure& measure);

inline constexpr float LineSpacing = 1.15f;

}  // namespace Torvik::UI
