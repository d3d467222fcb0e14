// The --script format: what good lines become, and which line a bad one reports.
#include "platform/input/ScriptRunner.h"

#include <gtest/gtest.h>

using namespace Torvik::Input;
using Kind = ScriptAction::Kind;

namespace {

// Feeds script text to ParseScript and checks that the result holds either the actions sorted by
// time or an error with a line number and a message. Good input covers comments, blank lines,
// stray spaces and arguments; bad input covers malformed lines, byte order marks and a file that
// can't be opened.
TEST(ScriptParse, GoodLinesInTimeOrder) {
    auto r = ParseScript(
        "# garage smoke test\n"
        "\n"
        "at 2.5 click Canvas/Panel/Play Button\n"
        "  at 1 key down Up  \n"
        "at 1 key up up\n"
        "at 3 tap 960 540.5\n"
        "at 4 screenshot shots/garage one.png\n"
        "at 0 quit\n");
    ASSERT_TRUE(r.Ok()) << r.Error->Message;
    ASSERT_EQ(r.Actions.size(), 6u);
    EXPECT_EQ(r.Actions[0].Type, Kind::Quit);
    // Lines count from 1 and include comments and blank ones; the action keeps its number after
    // sorting.
    EXPECT_EQ(r.Actions[0].Line, 8);
    EXPECT_EQ(r.Actions[1].Type, Kind::KeyDown);  // equal times keep file order
    EXPECT_EQ(r.Actions[1].K, Key::Up);
    // In "key up up" the first word is the direction and the second the key, whose name matches in
    // either case.
    EXPECT_EQ(r.Actions[2].Type, Kind::KeyUp);
    EXPECT_EQ(r.Actions[3].Type, Kind::Click);
    // The path runs to the end of the line, so it may contain spaces.
    EXPECT_EQ(r.Actions[3].Text, "Canvas/Panel/Play Button");
    EXPECT_DOUBLE_EQ(r.Actions[3].Time, 2.5);
    EXPECT_EQ(r.Actions[4].Point, Torvik::Engine::Vec2(960, 540.5f));
    EXPECT_EQ(r.Actions[5].Text, "shots/garage one.png");
}

TEST(ScriptParse, BadLineGivesItsNumber) {
    struct Case {
        const char* Line;
        const char* Mentions;
    };
    // Mentions is a part of the expected message, not the whole of it. The first three rows break
    // the time, the others the action or its arguments.
    const Case cases[] = {
        {"click Canvas/Play", "at SECONDS"},
        {"at soon click Canvas/Play", "soon"},
        {"at -1 quit", "negative"},
        {"at 1 press Up", "unknown action \"press\""},
        {"at 1", "an action must follow"},
        {"at 1 click", "object path"},
        {"at 1 key hold Up", "down\" or \"up"},
        {"at 1 key down Hyper", "unknown key \"Hyper\""},
        {"at 1 key down", "key name"},
        {"at 1 tap 10", "two numbers"},
        {"at 1 tap 10 x", "two numbers"},
        {"at 1 screenshot", "file name"},
        {"at 1 quit now", "nothing after"},
    };
    for (const auto& c : cases) {
        // The comment, the key action and the blank line put the bad line at number 4.
        std::string text = std::string("# header\nat 0 key down W\n\n") + c.Line + "\nat 9 quit\n";
        auto r = ParseScript(text);
        ASSERT_FALSE(r.Ok()) << c.Line;
        EXPECT_EQ(r.Error->Line, 4) << c.Line;
        EXPECT_NE(r.Error->Message.find(c.Mentions), std::string::npos) << c.Line << " -> " << r.Error->Message;
        // One bad line discards the whole script, including the good lines around it.
        EXPECT_TRUE(r.Actions.empty());
    }
}

TEST(ScriptParse, ByteOrderMarks) {
    // The literal is split because a hex escape takes in every hex digit that follows, and the "a"
    // of "at" is one.
    auto utf8 = ParseScript("\xEF\xBB\xBF" "at 1 quit\n");
    ASSERT_TRUE(utf8.Ok()) << utf8.Error->Message;
    ASSERT_EQ(utf8.Actions.size(), 1u);
    EXPECT_EQ(utf8.Actions[0].Type, Kind::Quit);

    // Only at the very start: a mark inside the file is still a bad line.
    EXPECT_FALSE(ParseScript("at 1 quit\n\xEF\xBB\xBF" "at 2 quit\n").Ok());

    // The length is given because the text contains zero bytes, at which a view built from the
    // bare literal would end. The two rows are the little-endian and big-endian marks.
    for (std::string_view utf16 : {std::string_view("\xFF\xFE" "a\0t\0", 6), std::string_view("\xFE\xFF\0a\0t", 6)}) {
        auto r = ParseScript(utf16);
        ASSERT_FALSE(r.Ok());
        EXPECT_EQ(r.Error->Line, 1);
        EXPECT_NE(r.Error->Message.find("UTF-16"), std::string::npos) << r.Error->Message;
    }
}

TEST(ScriptParse, MissingFileIsLineZero) {
    auto r = LoadScriptFile("/nonexistent/script.txt");
    ASSERT_FALSE(r.Ok());
    // No real line has number 0, so it stands for the file as a whole.
    EXPECT_EQ(r.Error->Line, 0);
}

}  // namespace
