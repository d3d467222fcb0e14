// The rich-text subset and line breaking of labels.
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

using namespace Torvik::UI;
using Torvik::Engine::Vec4;

namespace {

// Checks rich text in two stages: tags are parsed into runs of one style each, and those runs are
// then broken into lines of positioned pieces. Runs are flattened to a short string so that a
// table can state them, and lines are reduced to their plain text. Layout is given a measuring
// function of fixed width, so the expected breaks can be counted in characters and need no font.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const auto& r : runs) {
        if (!out.empty()) out += " | ";
        out += "'" + r.Text + "'";
        if (r.Style.Bold) out += " b";
        if (r.Style.Color != Vec4(1.0f))
            out += " #" + std::to_string(int(r.Style.Color.x * 255)) + "," + std::to_string(int(r.Style.Color.y * 255)) +
                   "," + std::to_string(int(r.Style.Color.z * 255));
        // Only a size other than 36 is written out, so the rows without a size also pin the
        // default size of the base style.
        if (r.Style.Size != 36.0f) out += " " + std::to_string(int(r.Style.Size));
    }
    return out;
}

TEST(RichText, Parsing) {
    struct Case {
        const char* Text;
        const char* Runs;
    };
    const Case cases[] = {
        {"plain", "'plain'"},
        {"a <b>bold</b> word", "'a ' | 'bold' b | ' word'"},
        {"<color=#ff0000>red</color> then <color=red>red</color>", "'red' #255,0,0 | ' then ' | 'red' #255,0,0"},
        {"<size=20>small <b>and bold</b></size>!", "'small ' 20 | 'and bold' b 20 | '!'"},
        {"<b><color=#00ff00>nested</color> still bold</b>", "'nested' b #0,255,0 | ' still bold' b"},
        {"<b>unclosed", "'unclosed' b"},
        {"stray </b> and </color> stay", "'stray </b> and </color> stay'"},
        {"<i>unknown</i> <color=#zz0000>bad</color> <size=-3>x</size>",
         "'<i>unknown</i> <color=#zz0000>bad</color> <size=-3>x</size>'"},
        {"a < b and c > d", "'a < b and c > d'"},
        {"<b></b>", ""},
    };
    TextStyle base;
    // Stray closing tags, unknown tags and bad values stay in the text as typed, within a single
    // run, while an empty pair of tags leaves no run at all.
    for (const auto& c : cases) EXPECT_EQ(Describe(ParseRichText(c.Text, base)), c.Runs) << c.Text;
}

TEST(RichText, AlphaInColourTags) {
    auto runs = ParseRichText("<color=#ffffff80>half</color>", TextStyle{});
    ASSERT_EQ(runs.size(), 1u);
    // The last two hex digits are alpha: 80 is 128 of 255.
    EXPECT_NEAR(runs[0].Style.Color.w, 128 / 255.0f, 1e-6);
}

// Every character 10 units wide, whatever the style.
float TenEach(std::string_view text, const TextStyle&) { return 10.0f * static_cast<float>(text.size()); }

std::vector<std::string> LineTexts(const std::vector<TextLine>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) {
        std::string s;
        for (const auto& p : l.Pieces) s += p.Text;
        out.push_back(s);
    }
    return out;
}

TEST(TextLayout, WrapsBetweenWordsAndBreaksAtNewlines) {
    TextStyle base;
    // At ten units a character "the quick" takes 90; adding " brown" would make 150, past the
    // limit of 100, so the line breaks there.
    auto lines = LayoutText(ParseRichText("the quick <b>brown</b> fox\njumps", base), 100.0f, TenEach);
    EXPECT_EQ(LineTexts(lines), (std::vector<std::string>{"the quick", "brown fox", "jumps"}));
    EXPECT_EQ(lines[0].Width, 90.0f);  // the space before the wrap does not count
    ASSERT_EQ(lines[1].Pieces.size(), 2u);
    EXPECT_TRUE(lines[1].Pieces[0].Style.Bold);
    EXPECT_EQ(lines[1].Pieces[1].X, 50.0f);  // " fox" starts after "brown"

    // A width of 0 turns wrapping off.
    auto unwrapped = LayoutText(ParseRichText("the quick brown fox", base), 0.0f, TenEach);
    EXPECT_EQ(LineTexts(unwrapped), (std::vector<std::string>{"the quick brown fox"}));

    // The long word needs 150 units where 50 are allowed; it is kept whole on a line of its own,
    // not split.
    auto longWord = LayoutText(ParseRichText("a extraordinarily b", base), 50.0f, TenEach);
    EXPECT_EQ(LineTexts(longWord), (std::vector<std::string>{"a", "extraordinarily", "b"}));

    // The tallest run sets the height of its line, here 72 against 36.
    auto sized = LayoutText(ParseRichText("x<size=72>Y</size>", base), 0.0f, TenEach);
    EXPECT_FLOAT_EQ(sized[0].Height, 72.0f * LineSpacing);
}

}  // namespace
