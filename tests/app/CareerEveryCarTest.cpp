// Every level of the career with every car of the catalogue, on the autopilot, headless: each
// passes with a fifth of its time limit to spare and no touch. Prints the time left per run
// ("career level N car K time left S of L").
#include "app/ProgramRun.h"
#include "core/SavedKeys.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

using TorvikTest::Exec;

namespace {

// Reads and parses the file again on every call; a missing or malformed file makes the parse
// throw.
nlohmann::json ContentFile(const std::string& relative) {
    std::ifstream in(std::string(TORVIK_TEST_CONTENT_DIR) + "/" + relative);
    return nlohmann::json::parse(in);
}

int LevelCount() { return static_cast<int>(ContentFile("levels/levels.json")["levels"].size()); }
int CarCount() { return static_cast<int>(ContentFile("garage/catalogue.json")["cars"].size()); }

/// A fresh data folder whose saved state owns car `car` and has it chosen.
void ChooseCar(const std::filesystem::path& dir, int car) {
    // Leftovers go first: the CREATE TABLE below fails if the table already exists.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "saved-state.db").string().c_str(), &db), SQLITE_OK);
    const std::string bought = Torvik::SavedKeys::Indexed(Torvik::SavedKeys::BoughtCarPrefix, car);
    // For car 3 this writes two integer rows: the chosen index as 3, and the bought key built for
    // index 3 as 1.
    const std::string sql =
        "CREATE TABLE saved_state(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN ('int','float','text')), value NOT NULL);"
        "INSERT INTO saved_state VALUES('" + std::string(Torvik::SavedKeys::CarIndexKey) + "', 'int', " + std::to_string(car) +
        "), ('" + bought + "', 'int', 1);";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Reads the number right after the first `key`, stopping at the first character that can't belong
// to it: `"time":41.5,` gives 41.5. An absent key gives -1.
double NumberAfter(const std::string& text, const std::string& key) {
    auto at = text.find(key);
    return at == std::string::npos ? -1.0 : std::atof(text.c_str() + at + key.size());
}

class EveryCar : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(EveryCar, PassesWithAFifthOfTheTimeToSpareUntouched) {
    const auto [level, car] = GetParam();
    // Process id, level and car are all in the name, so cases running in parallel don't share a
    // database.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("torvik-every-car-" + std::to_string(::getpid()) + "-" + std::to_string(level) + "-" + std::to_string(car));
    ChooseCar(dir, car);
    auto r = Exec("--headless --autoplay --level " + std::to_string(level) + " --seconds 400 --log-events --data-dir " +
                  dir.string());
    // The comma after the level number keeps level 1 from matching level 10. The match depends on
    // the log's exact field order and spacing.
    const std::string passed = "\"kind\":\"level\",\"level\":" + std::to_string(level) + ",\"result\":\"passed\"";
    const auto at = r.out.find(passed);
    // Levels count from 1, the JSON array from 0.
    const double limit = ContentFile("levels/levels.json")["levels"][level - 1]["timeLimit"].get<double>();
    // Cut at the passed record, so time and touches aren't picked up from earlier output.
    const std::string result = at == std::string::npos ? std::string() : r.out.substr(at);
    const double time = NumberAfter(result, "\"time\":");
    // Printed ahead of the checks so a failing run reports too, with -1.0 when the level wasn't
    // passed.
    std::printf("career level %d car %d time left %.1f of %.0f s\n", level, car, at == std::string::npos ? -1.0 : limit - time,
                limit);
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_NE(at, std::string::npos) << "not passed";
    EXPECT_LE(time, 0.8 * limit) << "less than a fifth of " << limit << " s to spare";
    // A missing touch count reads as -1 and fails here as well.
    EXPECT_EQ(NumberAfter(result, "\"touches\":"), 0.0) << result;
    std::filesystem::remove_all(dir);
}

std::string Name(const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
    return "Level" + std::to_string(std::get<0>(info.param)) + "Car" + std::to_string(std::get<1>(info.param));
}

// Range leaves out its end: with 10 levels and 4 cars, levels run 1 to 10 and cars 0 to 3.
INSTANTIATE_TEST_SUITE_P(TheCareer, EveryCar,
                         ::testing::Combine(::testing::Range(1, LevelCount() + 1), ::testing::Range(0, CarCount())), Name);

}  // namespace
