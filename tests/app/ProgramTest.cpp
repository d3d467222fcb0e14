// The program as everyone checks it from outside: flags, the headless boot and
// what it leaves in the saved state.
#include "app/Options.h"

#include "app/ProgramRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>

using TorvikTest::Exec;
using TorvikTest::StoredInt;

namespace {

// Tests the command line in two ways: ParseOptions is called directly for its values and messages,
// and the built program is run through Exec for its exit code, its event lines on stdout and the
// integers it leaves in saved-state.db. The program tests work in temporary folders named after
// the process id, cleared before use so that old state cannot count, and removed at the end. Where
// a test runs the program twice, both runs share one data folder, because what the first run saved
// is what the second is tested on. The exit codes seen here are 0 for a good run, 2 for a refused
// command line or content, and 4 for an autoplay run that ran out of seconds.
int CountLines(const std::string& text, const std::string& needle) {
    int n = 0;
    // Counts matches, not lines: two on one line count as two. The search goes on behind each
    // match, so matches do not overlap, and the needle must not be empty or pos would never
    // advance.
    for (size_t pos = 0; (pos = text.find(needle, pos)) != std::string::npos; pos += needle.size()) ++n;
    return n;
}

TEST(Options, BadFlagsAreUsageErrors) {
    // A 1 and 308 zeros, 309 digits in all: still finite as a double, but far beyond any integer
    // type.
    const std::string huge = "1" + std::string(308, '0');
    // The rows cover unknown flags, values that are not finite, out of range, malformed or empty,
    // and pairs of flags that exclude each other. 1e309 is past the largest double, while -1e308
    // is finite and must fail for its sign. The local endpoint in the last row is refused only
    // because of --no-analytics; further down it is accepted alone.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"--bogus"}, {"--seconds", "-1"}, {"--seconds", "nan"}, {"--seconds", "inf"}, {"--seconds", "0"},
             {"--seconds", "-1e308"}, {"--seconds", "2s"}, {"--benchmark", "1e309"}, {"--benchmark", "-" + huge},
             {"--level", "11"}, {"--level", "0"}, {"--level", "1e308"}, {"--level", huge}, {"--seed", "-5"},
             {"--seed", huge}, {"--resolution", "big"}, {"--resolution", "00x00"}, {"--resolution", "0x720"},
             {"--resolution", "1280x" + huge}, {"--data-dir", ""}, {"--content", ""}, {"--scene", ""},
             {"--fullscreen", "--windowed"}, {"--quality", "-1"}, {"--quality", huge},
             {"--render-scale", "2"}, {"--render-scale", "0.1"}, {"--target-frame-ms", "0"},
             {"--analytics-endpoint", "http://events.torvik-drive.example/v1/batch"}, {"--analytics-endpoint", ""},
             {"--analytics-endpoint", "ftp://127.0.0.1/" + huge}, {"--analytics-endpoint", "https://u:p@example.org/"},
             {"--no-analytics", "--analytics-endpoint", "http://127.0.0.1:8787/v1/batch"}}) {
        // Cuts the value to 20 characters, so a failure message does not carry all 309 digits, and
        // allows for rows that hold a flag without a value.
        const std::string shown = args[0] + " " + (args.size() > 1 ? args[1].substr(0, 20) : "");
        auto r = Torvik::App::ParseOptions(args);
        EXPECT_FALSE(r.Parsed) << shown;
        EXPECT_EQ(r.ExitCode, 2) << shown;
        EXPECT_NE(r.Errors.find("Usage"), std::string::npos) << shown;
        // The message is one short line that names the flag: no value printed to 309 digits.
        const std::string first = r.Errors.substr(0, r.Errors.find('\n'));
        EXPECT_LT(first.size(), 120u) << first;
        // For a pair of conflicting flags this means that the message has to name the first one
        // given.
        EXPECT_NE(first.find(args[0]), std::string::npos) << first;
    }
    auto ok = Torvik::App::ParseOptions({"--headless", "--resolution", "800x600", "--level", "3", "--seconds", "2.5"});
    // Fatal, because the lines below dereference Parsed.
    ASSERT_TRUE(ok.Parsed);
    EXPECT_EQ(ok.Parsed->Width, 800);
    EXPECT_EQ(*ok.Parsed->Level, 3);
    EXPECT_DOUBLE_EQ(*ok.Parsed->Seconds, 2.5);
    auto local = Torvik::App::ParseOptions({"--analytics-endpoint", "http://127.0.0.1:8787/v1/batch"});
    ASSERT_TRUE(local.Parsed) << local.Errors;
    EXPECT_EQ(local.Parsed->AnalyticsEndpoint, "http://127.0.0.1:8787/v1/batch");
}

/// A content folder whose level list has `levels` entries (none: no list at all).
std::filesystem::path LevelListFolder(const std::string& stem, std::optional<int> levels) {
    // The stem keeps folders apart within one test process, the process id between processes.
    auto dir = std::filesystem::temp_directory_path() / ("torvik-app-" + stem + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "levels");
    // Without a count the levels folder stays empty, which is a different case from a list with no
    // entries.
    if (levels) {
        std::string list;
        // The comma goes before each entry but the first, so a count of 2 gives {"name": "Level
        // 1"},{"name": "Level 2"}.
        for (int i = 1; i <= *levels; ++i) list += (i > 1 ? "," : "") + std::string(R"({"name": "Level )") + std::to_string(i) + "\"}";
        std::ofstream(dir / "levels/levels.json") << R"({"levels": [)" << list << "]}";
    }
    return dir;
}

TEST(Options, LevelRangeIsTheContentsLevelList) {
    // Level 11 is refused for the default content in the test above but accepted here, which shows
    // that the upper bound is read from the list and is not fixed in the parser.
    const auto eleven = LevelListFolder("eleven", 11), none = LevelListFolder("none", std::nullopt);
    struct Case {
        std::filesystem::path content;
        const char* level;
        bool ok;
        const char* error;
    } cases[] = {
        {eleven, "11", true, ""},
        {eleven, "12", false, "there are 11"},
        {none, "1", false, "levels/levels.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content.filename().string() + " --level " + c.level);
        auto r = Torvik::App::ParseOptions({"--content", c.content.string(), "--level", c.level});
        EXPECT_EQ(r.Parsed.has_value(), c.ok);
        if (c.ok) EXPECT_EQ(*r.Parsed->Level, std::stoi(c.level));
        else EXPECT_EQ(r.ExitCode, 2);
        EXPECT_NE(r.Errors.find(c.error), std::string::npos) << r.Errors;
    }
    std::filesystem::remove_all(eleven);
    std::filesystem::remove_all(none);
}

TEST(Program, WithoutALevelListItExitsTwoBeforeWritingAnything) {
    const auto content = LevelListFolder("nolist", std::nullopt);
    const auto data = std::filesystem::temp_directory_path() / ("torvik-app-nolist-data-" + std::to_string(::getpid()));
    // The folder must be gone before the run, or a database left by an earlier run would fail the
    // check below.
    std::filesystem::remove_all(data);
    EXPECT_EQ(Exec("--headless --seconds 1 --content " + content.string() + " --data-dir " + data.string()).exitCode, 2);
    EXPECT_FALSE(std::filesystem::exists(data / "saved-state.db"));
    std::filesystem::remove_all(content);
    std::filesystem::remove_all(data);
}

TEST(Program, HeadlessBootReachesTheGarageOnceAndCountsTheVisit) {
    auto dir = std::filesystem::temp_directory_path() / ("torvik-app-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // Three seconds are enough to get past the change to the garage, which the log must show at
    // exactly t 2.000.
    auto r = Exec("--headless --seconds 3 --log-events --data-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(CountLines(r.out, R"("event":"SceneChanged","parameter":"SceneName","value":"Garage")"), 1) << r.out;
    EXPECT_NE(r.out.find(R"({"t":2.000,"kind":"analytics","event":"SceneChanged")"), std::string::npos) << r.out;
    EXPECT_EQ(CountLines(r.out, R"("kind":"scene","name":"Garage")"), 1) << r.out;
    EXPECT_EQ(StoredInt((dir / "saved-state.db").string(), "IsFirstLaunch"), 1);

    // The same data folder again, so the stored count has to go from 1 to 2. Despite its name,
    // IsFirstLaunch is a running number and not a flag. This run leaves out --log-events, so
    // stdout must stay empty.
    r = Exec("--headless --seconds 3 --data-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.empty()) << "stdout is kept for --log-events";
    EXPECT_EQ(StoredInt((dir / "saved-state.db").string(), "IsFirstLaunch"), 2);
    EXPECT_TRUE(std::filesystem::exists(dir / "torvik-drive.log"));
    std::filesystem::remove_all(dir);
}

TEST(Program, WrongFlagExitsWithTwo) {
    EXPECT_EQ(Exec("--no-such-flag").exitCode, 2);
    // An empty folder must not fall back to the default one, and "nan" must not mean "never stop".
    EXPECT_EQ(Exec("--headless --data-dir ''").exitCode, 2);
    EXPECT_EQ(Exec("--headless --seconds nan").exitCode, 2);
    EXPECT_EQ(Exec("--headless --quality 99 --seconds 0.1").exitCode, 2) << "no such quality level";
}

// Two clicks on LEAVE while the level fades out: one request, one garage visit.
TEST(Program, ASecondClickDuringTheClosingFadeIsNoSecondVisit) {
    auto dir = std::filesystem::temp_directory_path() / ("torvik-fade-clicks-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        // The inner block closes the stream, so the script is fully written before the program
        // opens it.
        std::ofstream script(dir / "script.txt");
        // The second click on Yes comes 0.2 s after the first, while the fade is still running,
        // and the quit leaves time for the garage to load.
        script << "at 1.0 click Driving HUD/Pause Button\n"
                  "at 2.0 click Driving HUD/Leave Popup/Yes\n"
                  "at 2.2 click Driving HUD/Leave Popup/Yes\n"
                  "at 4.0 quit\n";
    }
    auto r = Exec("--headless --scene City --log-events --script " + (dir / "script.txt").string() + " --data-dir " +
                  (dir / "data").string());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    // Matches a change to any scene, so a second request fails the test wherever it leads. The
    // visit count in the store has to agree.
    EXPECT_EQ(CountLines(r.out, R"("event":"SceneChanged")"), 1) << r.out;
    EXPECT_EQ(CountLines(r.out, R"("kind":"scene","name":"Garage")"), 1) << r.out;
    EXPECT_EQ(StoredInt((dir / "data" / "saved-state.db").string(), "IsFirstLaunch"), 1);
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// The autopilot drives every level from the garage, like a player would: passed with a fifth of
// the time limit to spare and without touching a cone or barrier.
class AutoplayLevels : public ::testing::TestWithParam<int> {};

// Reads the number straight after the key, and atof stops at the first character that does not
// belong to it: "time":41.5,"touches":0 gives 41.5 for "time":. A missing key gives -1, which
// cannot be taken for zero touches.
double NumberAfter(const std::string& text, const std::string& key) {
    auto at = text.find(key);
    return at == std::string::npos ? -1.0 : std::atof(text.c_str() + at + key.size());
}

TEST_P(AutoplayLevels, PassesWithinTheTimeLimitAndRecordsIt) {
    const int level = GetParam();
    // The level is part of the name, so the parameter runs of one process do not share saved
    // state.
    auto dir = std::filesystem::temp_directory_path() /
               ("torvik-autoplay-" + std::to_string(::getpid()) + "-" + std::to_string(level));
    std::filesystem::remove_all(dir);
    auto r = Exec("--headless --autoplay --level " + std::to_string(level) + " --seconds 400 --log-events --data-dir " +
                  dir.string());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    const std::string passed = "\"kind\":\"level\",\"level\":" + std::to_string(level) + ",\"result\":\"passed\"";
    // Fatal, because substr below throws when it is given npos as its start.
    ASSERT_NE(r.out.find(passed), std::string::npos) << r.out;
    // Drops everything before the passed event, so that the time and touches read below come from
    // that event and not from an earlier line.
    const std::string result = r.out.substr(r.out.find(passed));
    std::ifstream list(std::string(TORVIK_TEST_CONTENT_DIR) + "/levels/levels.json");
    // Levels count from 1 on the command line and in the log, but from 0 in the list and in the
    // stored keys. Level 3 therefore reads entry 2 here and is stored as Completed2 with LevelID
    // 2.
    const double limit = nlohmann::json::parse(list)["levels"][level - 1]["timeLimit"].get<double>();
    // With a limit of 100 s the level has to be passed in 80 s or less.
    EXPECT_LE(NumberAfter(result, "\"time\":"), 0.8 * limit) << "less than a fifth of " << limit << " s to spare";
    EXPECT_EQ(NumberAfter(result, "\"touches\":"), 0.0) << result;
    const std::string db = (dir / "saved-state.db").string();
    EXPECT_EQ(StoredInt(db, "Completed" + std::to_string(level - 1)), 1);
    EXPECT_EQ(StoredInt(db, "LevelID"), level - 1);
    std::filesystem::remove_all(dir);
}

// Range leaves out its end value, so this runs levels 1 to 10. A longer level list needs a higher
// end here.
INSTANTIATE_TEST_SUITE_P(TheCareer, AutoplayLevels, ::testing::Range(1, 11));

// Passing level 1 unlocks level 2 in the levels window; level 3 stays locked. Clicked as a
// player would, through the type-of-race window, from a fresh install.
TEST(Program, PassingALevelUnlocksTheNextInTheLevelsWindow) {
    auto dir = std::filesystem::temp_directory_path() / ("torvik-unlock-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Used by both runs, so the second starts with level 1 already passed.
    const std::string data = " --data-dir " + (dir / "data").string();
    {
        std::ofstream script(dir / "first.txt");
        // The locked level 2 is clicked first and level 1 a second later. Had the first click
        // worked, the run would have gone into level 2 and the counts below would show it.
        script << "at 3.0 click Menu/Play Button\n"
                  "at 3.5 click Menu/Type Of Race/Levels\n"
                  "at 4.0 click Menu/Levels Window/Level 2\n"
                  "at 5.0 click Menu/Levels Window/Level 1\n";
    }
    auto first = Exec("--headless --autoplay --seconds 300 --log-events --script " + (dir / "first.txt").string() + data);
    // Fatal, because the second run only makes sense once level 1 has been passed and saved.
    ASSERT_EQ(first.exitCode, 0) << first.out;
    EXPECT_EQ(CountLines(first.out, "\"kind\":\"level\",\"level\":2,"), 0) << "level 2 was locked before level 1 was passed";
    EXPECT_EQ(CountLines(first.out, "\"kind\":\"level\",\"level\":1,\"result\":\"passed\""), 1) << first.out;
    {
        std::ofstream script(dir / "script.txt");
        // The second garage visit asks for a rating first.
        script << "at 2.8 click Menu/Rate Popup/Not Now\n"
                  "at 3.0 click Menu/Play Button\n"
                  "at 3.5 click Menu/Type Of Race/Levels\n"
                  "at 4.0 click Menu/Levels Window/Level 3\n"
                  "at 5.0 click Menu/Levels Window/Level 2\n";
    }
    auto r = Exec("--headless --autoplay --seconds 300 --log-events --script " + (dir / "script.txt").string() + data);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(CountLines(r.out, "\"kind\":\"level\",\"level\":2,\"result\":\"passed\""), 1) << r.out;
    // The comma after the number ends it, so the needle for level 3 could not match a level 30.
    EXPECT_EQ(CountLines(r.out, "\"kind\":\"level\",\"level\":3,"), 0) << "the locked level 3 did not start";
    // Stored keys count from 0, so Completed1 belongs to level 2.
    EXPECT_EQ(StoredInt((dir / "data" / "saved-state.db").string(), "Completed1"), 1);
    std::filesystem::remove_all(dir);
}

TEST(Program, AutoplayThatRunsOutOfSecondsExitsWithFour) {
    auto dir = std::filesystem::temp_directory_path() / ("torvik-autoplay-short-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // Six seconds are too few to finish the level. The code 4 keeps running out of time apart from
    // a usage error, which gives 2.
    EXPECT_EQ(Exec("--headless --autoplay --level 1 --seconds 6 --data-dir " + dir.string()).exitCode, 4);
    std::filesystem::remove_all(dir);
}

}  // namespace
