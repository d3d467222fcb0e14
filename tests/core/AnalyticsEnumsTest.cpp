/*
 * Pins the number and the text of the analytics enumerators against tables written out by hand.
 * Each test passes its rows to one shared template, which checks the cast to int and ToString row
 * by row and then tries a number on either side of the range. Since the tables are not derived
 * from the enums, a new enumerator needs a row here and a higher end value.
 */
#include "core/AnalyticsEnums.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace Torvik::Analytics {
namespace {

template <class Enum>
struct Named {
    Enum Value;
    int Number;
    std::string_view Name;
};

// `past` is the first number after the last row, so it has to move up when a row is added.
template <class Enum>
void ExpectNames(const std::vector<Named<Enum>>& table, int past) {
    for (const Named<Enum>& entry : table) {
        // The two messages cross over: a wrong number is reported with the name, a wrong name with
        // the number.
        EXPECT_EQ(static_cast<int>(entry.Value), entry.Number) << entry.Name;
        EXPECT_EQ(ToString(entry.Value), entry.Name) << entry.Number;
    }
    // Numbers outside the enum must give empty text. EventButtons ends at 4, so 5 and -1 are
    // tried.
    EXPECT_EQ(ToString(static_cast<Enum>(past)), "");
    EXPECT_EQ(ToString(static_cast<Enum>(-1)), "");
}

TEST(AnalyticsEnums, EventButtonsTravelUnderTheirDeclaredNames) {
    ExpectNames<EventButtons>({{EventButtons::ButtonClicked, 0, "ButtonClicked"},
                               {EventButtons::FirstLaunch, 1, "FirstLaunch"},
                               {EventButtons::AdBreak, 2, "AdBreak"},
                               {EventButtons::SceneChanged, 3, "SceneChanged"},
                               {EventButtons::LevelCompleted, 4, "LevelCompleted"}},
                              5);
}

TEST(AnalyticsEnums, EventParametersButtonsTravelUnderTheirDeclaredNames) {
    ExpectNames<EventParametersButtons>({{EventParametersButtons::ButtonName, 0, "ButtonName"},
                                         {EventParametersButtons::SceneName, 1, "SceneName"},
                                         {EventParametersButtons::AdBreakCount, 2, "AdBreakCount"},
                                         {EventParametersButtons::LevelName, 3, "LevelName"}},
                                        4);
}

TEST(AnalyticsEnums, MultipleEventButtonsTravelUnderTheirDeclaredNames) {
    // LevelCompleted is 0 here but 4 in EventButtons, so numbers cannot be carried from one enum
    // to the other.
    ExpectNames<MultipleEventButtons>({{MultipleEventButtons::LevelCompleted, 0, "LevelCompleted"}}, 1);
}

TEST(AnalyticsEnums, SingleEventButtonsTravelUnderTheirDeclaredNames) {
    ExpectNames<SingleEventButtons>({{SingleEventButtons::Drive, 0, "Drive"},
                                     {SingleEventButtons::Levels, 1, "Levels"},
                                     {SingleEventButtons::FreeMode, 2, "FreeMode"},
                                     {SingleEventButtons::FirstLevel, 3, "FirstLevel"},
                                     {SingleEventButtons::TryOnline, 4, "TryOnline"},
                                     {SingleEventButtons::Online, 5, "Online"},
                                     {SingleEventButtons::TryCarUnlock, 6, "TryCarUnlock"},
                                     {SingleEventButtons::CarUnlock, 7, "CarUnlock"}},
                                    8);
}

}  // namespace
}  // namespace Torvik::Analytics
