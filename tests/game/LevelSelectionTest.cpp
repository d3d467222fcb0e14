// The garage's type-of-race and levels windows, on the real "Garage" scene: states, stars and
// progress read from the saved results, and which buttons start a level.
#include "../garage/GarageFixture.h"

#include "core/MenuUIEvents.h"
#include "game/levels/LevelGUI.h"
#include "platform/engine/Math.h"
#include "platform/ui/Image.h"

#include <map>
#include <vector>

namespace TorvikTest {
namespace {

using Game::LevelGUI;
using Game::LevelGUIState;

// The faces and stars of the scene's LevelGUIData, as the generator writes them.
const Engine::Vec4 CompletedFace = Engine::Vec4(0x3f, 0x8f, 0x4a, 0xff) / 255.0f;
const Engine::Vec4 InProgressFace = Engine::Vec4(0xff, 0x9d, 0x2e, 0xff) / 255.0f;
const Engine::Vec4 LockedFace = Engine::Vec4(0x3a, 0x43, 0x50, 0xff) / 255.0f;
const Engine::Vec4 StarOn = Engine::Vec4(0xf2, 0xc9, 0x4c, 0xff) / 255.0f;

class LevelSelectionTest : public GarageTest {
protected:
    /// Opens the garage, then the type-of-race window and the levels window as a player would.
    void OpenLevelsWindow() {
        OpenGarage();
        Press("Menu/Play Button");
        ASSERT_TRUE(Path("Menu/Type Of Race")->ActiveSelf());
        progressShown = TextAt("Menu/Type Of Race/Progress");
        Press("Menu/Type Of Race/Levels");
        ASSERT_TRUE(Path("Menu/Levels Window")->ActiveSelf());
        ASSERT_FALSE(Path("Menu/Type Of Race")->ActiveSelf());
        engine.RunFrame();
    }
    static LevelGUI& Button(int level) {
        return *Path("Menu/Levels Window/Level " + std::to_string(level))->GetComponent<LevelGUI>();
    }
    static Engine::Vec4 Face(int level) {
        return Path("Menu/Levels Window/Level " + std::to_string(level))->GetComponent<UI::Image>()->Color;
    }
    static int StarsOn(int level) {
        int on = 0;
        for (int k = 1; k <= 3; ++k) {
            auto* star = Path("Menu/Levels Window/Level " + std::to_string(level) + "/Star " + std::to_string(k));
            if (star->GetComponent<UI::Image>()->Color == StarOn) ++on;
        }
        return on;
    }

    std::string progressShown;
};

struct Career {
    const char* what;
    std::vector<int> completed;        // level indices with a "Completed" key
    std::map<int, int> stars;          // level index -> "Star" value
    std::map<int, LevelGUIState> states;  // one-based level -> state; the others are locked
    std::map<int, int> starsShown;     // one-based level -> stars on; the others none
    int storedProgress;                // "LevelsInProgress" after the windows opened
};

TEST_F(LevelSelectionTest, StatesStarsAndProgressFollowTheSavedResults) {
    const std::vector<Career> careers = {
        {"fresh install", {}, {}, {{1, LevelGUIState::InProgress}}, {}, 1},
        {"level 1 with two stars", {0}, {{0, 2}}, {{1, LevelGUIState::Completed}, {2, LevelGUIState::InProgress}}, {{1, 2}}, 2},
        {"a gap: level 3 done without level 2 stays locked", {0, 2}, {{2, 3}},
         {{1, LevelGUIState::Completed}, {2, LevelGUIState::InProgress}, {4, LevelGUIState::InProgress}}, {{3, 3}}, 2},
        {"only an unbroken run counts; five stars fill three slots", {0, 1, 3, 4}, {{4, 5}},
         {{1, LevelGUIState::Completed}, {2, LevelGUIState::Completed}, {3, LevelGUIState::InProgress},
          {5, LevelGUIState::Completed}, {6, LevelGUIState::InProgress}},
         {{5, 3}}, 3},
        {"the whole career", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {{9, 1}},
         {{1, LevelGUIState::Completed}, {2, LevelGUIState::Completed}, {3, LevelGUIState::Completed},
          {4, LevelGUIState::Completed}, {5, LevelGUIState::Completed}, {6, LevelGUIState::Completed},
          {7, LevelGUIState::Completed}, {8, LevelGUIState::Completed}, {9, LevelGUIState::Completed},
          {10, LevelGUIState::Completed}},
         {{10, 1}}, 11},
    };
    for (const auto& c : careers) {
        SCOPED_TRACE(c.what);
        store = Store::Store::OpenInMemory();
        SavedState::Use(store.get());
        for (int i : c.completed) SavedState::SetInt("Completed" + std::to_string(i), 1);
        for (auto [i, n] : c.stars) SavedState::SetInt("Star" + std::to_string(i), n);
        OpenLevelsWindow();
        for (int level = 1; level <= 10; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            auto it = c.states.find(level);
            const LevelGUIState want = it == c.states.end() ? LevelGUIState::Locked : it->second;
            EXPECT_EQ(Button(level).state, want);
            EXPECT_EQ(Face(level), want == LevelGUIState::Completed    ? CompletedFace
                                   : want == LevelGUIState::InProgress ? InProgressFace
                                                                       : LockedFace);
            EXPECT_EQ(TextAt("Menu/Levels Window/Level " + std::to_string(level) + "/Number"),
                      want == LevelGUIState::Locked ? "" : std::to_string(level))
                << "a locked level shows no number";
            auto stars = c.starsShown.find(level);
            EXPECT_EQ(StarsOn(level), stars == c.starsShown.end() ? 0 : stars->second);
        }
        EXPECT_EQ(SavedState::GetInt("LevelsInProgress", -1), c.storedProgress);
    }
}

TEST_F(LevelSelectionTest, TheRaceWindowShowsTheCountOfTheVisitBefore) {
    OpenLevelsWindow();
    EXPECT_EQ(progressShown, "0/10");
    SavedState::SetInt("Completed0", 1);
    SavedState::SetInt("Completed1", 1);
    Press("Menu/Levels Window/Back");
    EXPECT_FALSE(Path("Menu/Levels Window")->ActiveSelf());
    EXPECT_TRUE(PlayShown()) << "closing the race window showed Play again";
    Press("Menu/Play Button");
    EXPECT_EQ(TextAt("Menu/Type Of Race/Progress"), "0/10") << "the label shows the count stored before this opening";
    EXPECT_EQ(SavedState::GetInt("LevelsInProgress", -1), 3);
    Press("Menu/Type Of Race/Back");
    EXPECT_FALSE(Path("Menu/Type Of Race")->ActiveSelf());
    Press("Menu/Play Button");
    EXPECT_EQ(TextAt("Menu/Type Of Race/Progress"), "2/10");
}

TEST_F(LevelSelectionTest, ALockedLevelDoesNothingAnUnlockedOneStartsItsLevel) {
    SavedState::SetInt("Completed0", 1);
    SavedState::SetInt("Completed1", 1);
    SavedState::SetInt("Completed2", 1);
    OpenLevelsWindow();
    SavedState::SetInt("LevelID", 7);
    Press("Menu/Levels Window/Level 5");
    engine.RunFrames(120);
    EXPECT_EQ(Engine::SceneManager::ActiveName(), "Garage");
    EXPECT_EQ(SavedState::GetInt("LevelID", -1), 7) << "a locked level stores nothing";
    Press("Menu/Levels Window/Level 4");
    EXPECT_EQ(SavedState::GetInt("LevelID", -1), 3);
    EXPECT_EQ(SavedState::GetString("CurrentScene", ""), "Levels");
    ASSERT_TRUE(engine.RunUntil([] { return Engine::SceneManager::ActiveName() == "City"; }, 600));
}

}  // namespace
}  // namespace TorvikTest
