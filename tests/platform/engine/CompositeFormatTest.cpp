// Designer format templates: the same text on every machine, and a slip shown as written.
#include "platform/engine/CompositeFormat.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using Torvik::Engine::FormatComposite;

TEST(CompositeFormat, FillsPlaceholdersAndLeavesEverythingElseAsWritten) {
    struct Case {
        const char* Pattern;
        long long Value;
        const char* Expected;
    } cases[] = {
        {"{0} players online", 1234, "1234 players online"},
        {"{0:N0} players online", 1234567, "1,234,567 players online"},
        {"{0:N0}", 999, "999"},
        {"{0:N0}", -1234, "-1,234"},
        {"{0:N0}", LLONG_MIN, "-9,223,372,036,854,775,808"},
        {"Ad in {0}, {0}!", 3, "Ad in 3, 3!"},
        {"{{0}} is {0}", 5, "{0} is 5"},
        {"{1} and {0:X4} and {zero}", 5, "{1} and {0:X4} and {zero}"},
        {"unclosed {0", 5, "unclosed {0"},
        {"", 5, ""},
        {"}", 5, "}"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatComposite(c.Pattern, c.Value), c.Expected) << c.Pattern;
}

}  // namespace
