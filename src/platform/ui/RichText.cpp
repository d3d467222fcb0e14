/*
 * Turns label text into runs of one style, then into measured lines ready to draw. ParseRichText
 * and PlainText both build their runs through Append, so LayoutText takes the output of either.
 * LayoutText cuts the runs into words, spaces and breaks, places them left to right with the
 * caller's measure function, and closes each line by trimming and sizing it. The lines hold copies
 * of the text and styles, so they do not depend on the runs afterwards.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace Torvik::UI {

namespace {

std::optional<Engine::Vec4> ParseColor(std::string_view v) {
    // Quotes are stripped only as a matching pair, so "red" in either kind of quote works.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#' && (v.size() == 7 || v.size() == 9)) {
        float c[4] = {1, 1, 1, 1};
        // One pass per pair of hex digits: seven characters give three passes and leave alpha at
        // 1, nine give a fourth that sets it.
        for (size_t i = 0; i * 2 + 1 < v.size(); ++i) {
            unsigned byte = 0;
            auto [end, ec] = std::from_chars(v.data() + 1 + i * 2, v.data() + 3 + i * 2, byte, 16);
            // Parsing stops at the first bad digit without an error, so "1g" is caught only by the
            // check that both characters were used.
            if (ec != std::errc() || end != v.data() + 3 + i * 2) return std::nullopt;
            c[i] = byte / 255.0f;
        }
        return Engine::Vec4(c[0], c[1], c[2], c[3]);
    }
    struct Named { std::string_view Name; Engine::Vec4 Color; };
    static const Named names[] = {{"red", {1, 0, 0, 1}},      {"green", {0, 1, 0, 1}},  {"blue", {0, 0, 1, 1}},
                                  {"yellow", {1, 1, 0, 1}},   {"white", {1, 1, 1, 1}},  {"black", {0, 0, 0, 1}},
                                  {"grey", {0.5f, 0.5f, 0.5f, 1}}};
    for (const auto& n : names)
        if (n.Name == v) return n.Color;
    return std::nullopt;
}

std::optional<float> ParseSize(std::string_view v) {
    float size = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
    // The whole value must be a number: "12px" is refused, and its tag then shows as text.
    if (ec != std::errc() || end != v.data() + v.size() || size <= 0) return std::nullopt;
    return size;
}

void Append(std::vector<TextRun>& runs, std::string_view text, const TextStyle& style) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().Style == style) runs.back().Text += text;
    else runs.push_back({std::string(text), style});
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base) {
    std::vector<TextRun> runs;
    // Bold needs only a depth count, while colours and sizes are stacks so that a closing tag
    // brings back the enclosing value. The three are independent, so tags of different kinds may
    // close in any order.
    int bold = 0;
    std::vector<Engine::Vec4> colors;
    std::vector<float> sizes;
    auto current = [&] {
        TextStyle s = base;
        s.Bold = base.Bold || bold > 0;
        if (!colors.empty()) s.Color = colors.back();
        if (!sizes.empty()) s.Size = sizes.back();
        return s;
    };
    // Applies a tag to the style stacks; false when it is not one of ours (it is then shown as text).
    auto apply = [&](std::string_view tag) {
        if (tag == "b") return ++bold, true;
        // Only bold opened by a tag can be closed; a bold base style stays bold.
        if (tag == "/b") return bold > 0 ? (--bold, true) : false;
        if (tag == "/color") return colors.empty() ? false : (colors.pop_back(), true);
        if (tag == "/size") return sizes.empty() ? false : (sizes.pop_back(), true);
        if (tag.starts_with("color=")) {
            auto c = ParseColor(tag.substr(6));
            if (c) colors.push_back(*c);
            return c.has_value();
        }
        if (tag.starts_with("size=")) {
            auto s = ParseSize(tag.substr(5));
            if (s) sizes.push_back(*s);
            return s.has_value();
        }
        return false;
    };
    size_t literal = 0;  // start of the text not yet appended
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        size_t close = text.find('>', i);
        // With no '>' left there can be no further tag, so the rest is appended as text after the
        // loop.
        if (close == std::string_view::npos) break;
        // Taken before the tag changes the stacks, because the text in front of the tag still has
        // the old style.
        TextStyle before = current();
        // A refused tag moves on by one character only, so a real tag behind a stray '<' is still
        // found: in "a < <b>x" the first try reads " <b" and fails, the second reads "b".
        if (!apply(text.substr(i + 1, close - i - 1))) continue;
        Append(runs, text.substr(literal, i - literal), before);
        literal = close + 1;
        i = close;
    }
    Append(runs, text.substr(literal), current());
    return runs;
}

std::vector<TextRun> PlainText(std::string_view text, const TextStyle& base) {
    std::vector<TextRun> runs;
    Append(runs, text, base);
    return runs;
}

namespace {
// Views into the runs' text and pointers to their styles, so the runs must stay unchanged while
// tokens are in use.
struct Token {
    std::string_view Text;
    const TextStyle* Style;
    bool Space;
    bool Break;
};
}  // namespace

std::vector<TextLine> LayoutText(const std::vector<TextRun>& runs, float wrapWidth, const TextMeasure& measure) {
    std::vector<Token> tokens;
    for (const auto& run : runs) {
        std::string_view t = run.Text;
        size_t i = 0;
        while (i < t.size()) {
            if (t[i] == '\n') {
                tokens.push_back({t.substr(i, 0), &run.Style, false, true});
                ++i;
                continue;
            }
            bool space = t[i] == ' ';
            size_t j = i;
            while (j < t.size() && t[j] != '\n' && (t[j] == ' ') == space) ++j;
            tokens.push_back({t.substr(i, j - i), &run.Style, space, false});
            i = j;
        }
    }

    // There is at least one line even for no runs; its height is then 0.
    std::vector<TextLine> lines(1);
    float baseSize = runs.empty() ? 0.0f : runs.front().Style.Size;
    auto finish = [&](TextLine& line, float fallbackSize) {
        // Trailing spaces do not count towards the width used for alignment.
        while (!line.Pieces.empty()) {
            auto& last = line.Pieces.back();
            size_t keep = last.Text.find_last_not_of(' ');
            // A piece of nothing but spaces goes entirely, and the piece before it is trimmed in
            // turn.
            if (keep == std::string::npos) {
                line.Pieces.pop_back();
                continue;
            }
            if (keep + 1 < last.Text.size()) {
                last.Text.resize(keep + 1);
                last.Width = measure(last.Text, last.Style);
            }
            break;
        }
        float size = 0.0f;
        line.Width = 0.0f;
        for (const auto& p : line.Pieces) {
            size = std::max(size, p.Style.Size);
            line.Width = std::max(line.Width, p.X + p.Width);
        }
        // A line without pieces takes the fallback size, so a blank line at size 36 is still about
        // 41.4 high.
        line.Height = (size > 0 ? size : fallbackSize) * LineSpacing;
    };
    float x = 0.0f;
    float lastSize = baseSize;
    auto add = [&](const Token& tk, float width) {
        TextLine& line = lines.back();
        // Text of the same style joins the previous piece and is measured again as a whole, which
        // keeps pieces few.
        if (!line.Pieces.empty() && line.Pieces.back().Style == *tk.Style) {
            auto& p = line.Pieces.back();
            p.Text += tk.Text;
            p.Width = measure(p.Text, p.Style);
        } else {
            line.Pieces.push_back({std::string(tk.Text), *tk.Style, x, width});
        }
        x += width;
    };
    for (const auto& tk : tokens) {
        lastSize = tk.Style->Size;
        if (tk.Break) {
            finish(lines.back(), lastSize);
            // A newline at the very end therefore leaves an empty last line.
            lines.emplace_back();
            x = 0.0f;
            continue;
        }
        float width = measure(tk.Text, *tk.Style);
        // With a width of 100, a word of 50 at x = 70 would reach 120 and moves to a new line. On
        // an empty line it is placed however wide it is, which avoids a blank line before it.
        if (wrapWidth > 0 && !tk.Space && x + width > wrapWidth && !lines.back().Pieces.empty()) {
            finish(lines.back(), lastSize);
            lines.emplace_back();
            x = 0.0f;
        }
        if (tk.Space && wrapWidth > 0 && x + width > wrapWidth && !lines.back().Pieces.empty()) {
            // A space that overflows ends the line; the next word starts the new one.
            finish(lines.back(), lastSize);
            lines.emplace_back();
            x = 0.0f;
            continue;
        }
        add(tk, width);
    }
    // The last line has no break after it to close it, so it is trimmed and sized here.
    finish(lines.back(), lastSize);
    return lines;
}

}  // namespace Torvik::UI
