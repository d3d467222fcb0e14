// The level-result windows, the next-level button and the statistics panel.
#include "GameFixture.h"

#include "core/AnalyticsEvents.h"
#include "game/levels/FailedLevelStatsPopUp.h"
#include "game/levels/FinishedLevelStatsPopUp.h"
#include "game/levels/NextLevelButton.h"
#include "game/levels/Statistics.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

#include <array>
#include <optional>

namespace TorvikTest {
namespace {

using Analytics::AnalyticsEvents;
using Engine::Vec4;

// Feeds saved values to the result windows, the next-level button and the statistics panel, then
// reads back the texts, colours, events and stored numbers they produce. Values normally have to
// be in the saved state before the scene loads; LoadState is the way to read them again later.
// LevelID links the level tests: it selects whose minutes and seconds the failed window shows, and
// the finished window and the button both work out their number from it.
const Vec4 Red{1.0f, 0.0f, 0.0f, 1.0f};
const Vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
// Neither red nor white, so a part that the window leaves alone can be told from one it has
// coloured.
const Vec4 Designer{0.2f, 0.4f, 0.6f, 1.0f};

class LevelResultsTest : public GameTest {};

TEST_F(LevelResultsTest, FailedWindowMarksTheCauseAndShowsTheRecordedTime) {
    struct Case {
        const char* touches;
        std::optional<int> levelId;
        // An empty value means that the key is not written at all, which is different from writing
        // 0.
        std::optional<float> minutes, seconds;
        const char* time;
        bool timeRed, touchRed;
    };
    // Three touches or more make touching the cause. Fewer make it the clock, and then the time
    // reads 00:00 even with 3 and 9 on record. Otherwise the level's minutes are printed as they
    // are and its seconds cut to a whole number without padding: 1.0 and 7.9 give 1:7, and 2.5 and
    // 59.99 give 2.5:59. Missing minutes count as 0.
    const Case cases[] = {
        {"2", std::nullopt, 3.0f, 9.0f, "00:00", true, false},
        {"0", 4, std::nullopt, std::nullopt, "00:00", true, false},
        {"3", std::nullopt, std::nullopt, 42.6f, "0:42", false, true},
        {"7", 4, 1.0f, 7.9f, "1:7", false, true},
        {"3", 2, 2.5f, 59.99f, "2.5:59", false, true},
        {"3", 1, 1000000.0f, 5.0f, "1000000:5", false, true},  // no exponent for large values
        {"three", std::nullopt, 1.0f, 1.0f, "designer's", false, false},  // nothing to read: left unfilled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "touches " << c.touches << ", level "
                                        << (c.levelId ? std::to_string(*c.levelId) : "absent"));
        store = Store::Store::OpenInMemory();
        // SavedState is given a plain pointer, so it has to be told of the new store each time the
        // old one is replaced. The fresh store also keeps one case's keys from reaching the next.
        SavedState::Use(store.get());
        // A missing LevelID stands for level 0, so the keys become Minutes0 and Seconds0.
        const std::string id = std::to_string(c.levelId.value_or(0));
        if (c.levelId) SavedState::SetInt("LevelID", *c.levelId);
        if (c.minutes) SavedState::SetFloat("Minutes" + id, *c.minutes);
        if (c.seconds) SavedState::SetFloat("Seconds" + id, *c.seconds);
        // Another level's record, which must not be read.
        SavedState::SetFloat("Minutes" + std::to_string(c.levelId.value_or(0) + 1), 8.0f);

        UI::TextLabel *time = nullptr, *touches = nullptr;
        std::array<UI::TextLabel*, 2> timeCaptions{}, touchCaptions{};
        UI::Image *timeFrame = nullptr, *touchFrame = nullptr;
        Load([&](Scene& s) {
            SceneObject& window = s.CreateObject("Failed Window");
            auto label = [&](const char* name) {
                auto& l = s.CreateObject(name, &window).AddComponent<UI::TextLabel>();
                l.Color = Designer;
                return &l;
            };
            auto frame = [&](const char* name) {
                auto& f = s.CreateObject(name, &window).AddComponent<UI::Image>();
                f.Color = Designer;
                return &f;
            };
            time = label("Time");
            time->SetText("designer's");
            touches = label("Touches");
            touches->SetText(c.touches);  // filled by the level manager before the window opens
            timeCaptions = {label("Time Caption"), label("Time Unit")};
            touchCaptions = {label("Touch Caption"), label("Touch Unit")};
            timeFrame = frame("Time Frame");
            touchFrame = frame("Touch Frame");
            auto& popup = window.AddComponent<Game::FailedLevelStatsPopUp>();
            popup._timeText = time;
            popup._timeRelatedText = {timeCaptions.begin(), timeCaptions.end()};
            popup._timeFrame = timeFrame;
            popup._touchText = touches;
            popup._touchRelatedText = {touchCaptions.begin(), touchCaptions.end()};
            popup._touchFrame = touchFrame;
        });
        engine.RunFrame();
        EXPECT_EQ(time->Text, c.time);
        // The cause's frame turns red and its text white, which reads on it.
        for (auto* l : timeCaptions) EXPECT_EQ(l->Color, c.timeRed ? White : Designer);
        EXPECT_EQ(timeFrame->Color, c.timeRed ? Red : Designer);
        for (auto* l : touchCaptions) EXPECT_EQ(l->Color, c.touchRed ? White : Designer);
        EXPECT_EQ(touchFrame->Color, c.touchRed ? Red : Designer);
        EXPECT_EQ(time->Color, Designer) << "the value keeps its colour";
        EXPECT_EQ(touches->Text, c.touches);
    }
}

// Keeps each event it hears as name, parameter and value. It is subscribed for the length of one
// test only, because the handler is bound to this object and must not outlive it.
class FinishedWindowTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        AnalyticsEvents::AddOnParametrisedEventTriggered(
            AnalyticsEvents::ParametrisedHandler::Bind<&FinishedWindowTest::Record>(this));
    }
    void TearDown() override {
        AnalyticsEvents::RemoveOnParametrisedEventTriggered(
            AnalyticsEvents::ParametrisedHandler::Bind<&FinishedWindowTest::Record>(this));
        GameTest::TearDown();
    }
    void Record(const std::string& e, const std::string& p, const std::string& v) { sent.push_back({e, p, v}); }
    std::vector<std::array<std::string, 3>> sent;
};

TEST_F(FinishedWindowTest, ReportsTheLevelJustPlayedOncePerWindow) {
    struct Case {
        std::optional<int> levelId;
        const char* value;
    };
    // The value is the stored level plus one, as text: 2 gives 3 and 0 gives 1. Without LevelID it
    // is 2, so a missing key counts as 1 here, where the failed window takes it as 0.
    for (const Case& c : {Case{2, "3"}, Case{std::nullopt, "2"}, Case{0, "1"}, Case{9, "10"}}) {
        SCOPED_TRACE(c.levelId ? std::to_string(*c.levelId) : "absent");
        sent.clear();
        SavedState::DeleteKey("LevelID");
        if (c.levelId) SavedState::SetInt("LevelID", *c.levelId);
        SceneObject* window = nullptr;
        Load([&](Scene& s) {
            window = &s.CreateObject("Finished Window");
            window->AddComponent<Game::FinishedLevelStatsPopUp>();
            // Closed before any frame runs, so that the window's first opening is the
            // SetActive(true) below.
            window->SetActive(false);  // opened by the finish area
        });
        engine.RunFrames(2);
        EXPECT_TRUE(sent.empty());
        window->SetActive(true);
        engine.RunFrames(2);
        // Closing and opening the same window must add no second event; the next report comes from
        // the new window that the next case loads.
        window->SetActive(false);
        window->SetActive(true);
        engine.RunFrames(2);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], (std::array<std::string, 3>{"LevelCompleted", "LevelName", c.value}));
    }
}

TEST(FinishedWindowTime, ReadsMinutesSecondsAndHundredths) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Rounded to the nearest hundredth, and the rounding carries: 59.996 becomes 60.00 and so
    // 1:00.00. The running timer cuts instead, so 83.456 reads 1:23.46 here but 01 : 23 : 45
    // there.
    for (const Case& c : {Case{0.0f, "0:00.00"}, Case{29.333f, "0:29.33"}, Case{59.996f, "1:00.00"},
                          Case{83.456f, "1:23.46"}, Case{6000.0f, "100:00.00"}})
        EXPECT_EQ(Game::FinishedLevelStatsPopUp::FormatRunTime(c.seconds), c.text) << c.seconds;
}

class NextLevelButtonTest : public GameTest {};

TEST_F(NextLevelButtonTest, StoresTheFollowingLevelIndex) {
    struct Case {
        std::optional<int> levelId;
        int stored;
    };
    // The stored level plus one, with a missing key counted as 1. The step itself has no upper
    // limit at 9, which becomes 10.
    for (const Case& c : {Case{2, 3}, Case{std::nullopt, 2}, Case{9, 10}}) {
        SCOPED_TRACE(c.levelId ? std::to_string(*c.levelId) : "absent");
        SavedState::DeleteKey("LevelID");
        if (c.levelId) SavedState::SetInt("LevelID", *c.levelId);
        Game::NextLevelButton* button = nullptr;
        Load([&](Scene& s) { button = &s.CreateObject("Next").AddComponent<Game::NextLevelButton>(); });
        button->IncreaseLevelIndex();
        EXPECT_EQ(SavedState::GetInt("LevelID", -1), c.stored);
    }
}

class StatisticsTest : public GameTest {
protected:
    // Loads a new panel and points stats at it. Values meant to show at once must be saved before
    // the call, since the labels are already filled when it returns.
    void LoadPanel() {
        Load([&](Scene& s) {
            SceneObject& panel = s.CreateObject("Statistics");
            auto label = [&](const char* name) { return &s.CreateObject(name, &panel).AddComponent<UI::TextLabel>(); };
            stats = &panel.AddComponent<Game::Statistics>();
            stats->TotalPassed = label("Total Passed");
            stats->TotalFailed = label("Total Failed");
            stats->PassedLevels = label("Passed Levels");
            stats->TotalCollisions = label("Total Collisions");
            stats->TotalScores = label("Scores");
            stats->levelXpTXT = label("XP");
            stats->levelXP = &s.CreateObject("XP Bar", &panel).AddComponent<UI::Slider>();
            // This range is what the experience is held to: 250 ends up as 100 and -5 as 0.
            stats->levelXP.Get()->SetRange(0.0f, 100.0f);
        });
        engine.RunFrame();
    }
    Game::Statistics* stats = nullptr;
};

TEST_F(StatisticsTest, ShowsTheTotalsWithTheExperienceClampedToTheBar) {
    struct Case {
        std::optional<int> xp, coins;
        float bar;
        const char* xpText;
        const char* score;
    };
    // The experience text shows the clamped value, not the saved one, while coins are shown as
    // saved, even -30. Missing keys read as 0.
    for (const Case& c : {Case{250, std::nullopt, 100.0f, "100", "0 $"}, Case{42, 1250, 42.0f, "42", "1250 $"},
                          Case{std::nullopt, 7, 0.0f, "0", "7 $"}, Case{-5, -30, 0.0f, "0", "-30 $"}}) {
        SCOPED_TRACE(c.xp ? std::to_string(*c.xp) : "absent");
        store = Store::Store::OpenInMemory();
        SavedState::Use(store.get());
        if (c.xp) SavedState::SetInt("LevelXP", *c.xp);
        if (c.coins) SavedState::SetInt("Coins", *c.coins);
        SavedState::SetInt("TotalPassed", 12);
        SavedState::SetInt("TotalFailed", 3);
        SavedState::SetInt("PassedLevels", 8);
        SavedState::SetInt("TotalCollisions", 41);
        LoadPanel();
        EXPECT_EQ(stats->levelXP.Get()->Value(), c.bar);
        EXPECT_EQ(stats->levelXpTXT.Get()->Text, c.xpText);
        EXPECT_EQ(stats->TotalScores.Get()->Text, c.score);
        EXPECT_EQ(stats->TotalPassed.Get()->Text, "12");
        EXPECT_EQ(stats->TotalFailed.Get()->Text, "3");
        EXPECT_EQ(stats->PassedLevels.Get()->Text, "8");
        EXPECT_EQ(stats->TotalCollisions.Get()->Text, "41");
    }
}

TEST_F(StatisticsTest, LoadStateRefillsFromTheCurrentSavedState) {
    LoadPanel();
    EXPECT_EQ(stats->TotalPassed.Get()->Text, "0");
    SavedState::SetInt("TotalPassed", 5);
    SavedState::SetInt("LevelXP", 60);
    // No frame follows: the labels must already have changed when LoadState returns.
    stats->LoadState();
    EXPECT_EQ(stats->TotalPassed.Get()->Text, "5");
    EXPECT_EQ(stats->levelXpTXT.Get()->Text, "60");
}

}  // namespace
}  // namespace TorvikTest
