// Levels played from outside, headless: one result per attempt, and a run that cannot end is
// refused at once rather than left running.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

/// Runs the program; the timeout guards the test run against a program that never ends.
TorvikTest::Run Exec(const std::string& args) { return TorvikTest::Exec(args, 120); }

/// The stored value of an integer key, or nothing when the key is absent.
std::optional<int> StoredInt(const fs::path& dir, const std::string& key) {
    return TorvikTest::StoredIntIfAny((dir / "saved-state.db").string(), key);
}

void SetStoredInt(const fs::path& dir, const std::string& key, int value) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "saved-state.db").c_str(), &h), SQLITE_OK);
    const std::string sql =
        "INSERT OR REPLACE INTO saved_state(key, type, value) VALUES('" + key + "', 'int', " + std::to_string(value) + ")";
    EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    sqlite3_close(h);
}

std::vector<nlohmann::json> Events(const std::string& out, const std::string& kind) {
    std::vector<nlohmann::json> found;
    size_t start = 0;
    while (start < out.size()) {
        size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        auto line = nlohmann::json::parse(out.substr(start, end - start), nullptr, false);
        if (!line.is_discarded() && line.value("kind", "") == kind) found.push_back(line);
        start = end + 1;
    }
    return found;
}

int CountOf(const std::string& text, const std::string& needle) {
    int n = 0;
    for (size_t pos = 0; (pos = text.find(needle, pos)) != std::string::npos; pos += needle.size()) ++n;
    return n;
}

/// A copy of the real content with one level file edited.
class EditedContent {
public:
    explicit EditedContent(const std::string& name) : _root(fs::temp_directory_path() / name) {
        fs::remove_all(_root);
        fs::copy(TORVIK_TEST_CONTENT_DIR, _root, fs::copy_options::recursive);
    }
    ~EditedContent() { fs::remove_all(_root); }
    /// Calls `edit` on every component of the level template (levels counted from 1).
    void EditLevel(int level, const std::function<void(nlohmann::json&)>& edit) {
        char file[64];
        std::snprintf(file, sizeof file, "Prefabs/Levels/Level%02d.json", level);
        fs::path path = _root / file;
        nlohmann::json data = nlohmann::json::parse(std::ifstream(path));
        std::function<void(nlohmann::json&)> walk = [&](nlohmann::json& o) {
            if (o.contains("components"))
                for (auto& c : o["components"]) edit(c);
            if (o.contains("children"))
                for (auto& c : o["children"]) walk(c);
        };
        walk(data);
        std::ofstream(path) << data.dump(1);
    }
    std::string Dir() const { return _root.string(); }

private:
    fs::path _root;
};

class LevelEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("torvik-level-e2e-" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// The time limit set just under the autopilot's own time: the clock runs out while the car
// rolls towards the bay. The level fails once, and nothing of a pass follows.
TEST_F(LevelEndToEnd, TimeOutJustBeforeTheBayFailsOnceWithExitThree) {
    auto free = Exec("--headless --autoplay --level 1 --seconds 300 --log-events --data-dir " + dir.string());
    auto passed = Events(free.out, "level");
    ASSERT_EQ(passed.size(), 1u) << free.out;
    ASSERT_EQ(passed[0]["result"], "passed");
    const double autopilotTime = passed[0]["time"];
    fs::remove_all(dir);

    for (double early : {0.05, 0.15, 1.0}) {
        SCOPED_TRACE(testing::Message() << "limit " << early << " s under the autopilot's time");
        EditedContent content("torvik-level-e2e-content-" + std::to_string(::getpid()));
        content.EditLevel(1, [&](nlohmann::json& c) {
            if (c["type"] == "LevelManager") c["timeLimit"] = autopilotTime - early;
        });
        auto r = Exec("--headless --autoplay --level 1 --seconds 300 --log-events --content " + content.Dir() +
                      " --data-dir " + dir.string());
        EXPECT_EQ(r.exitCode, 3) << r.out;
        auto results = Events(r.out, "level");
        ASSERT_EQ(results.size(), 1u) << r.out;
        EXPECT_EQ(results[0]["result"], "failed");
        EXPECT_EQ(CountOf(r.out, "\"LevelCompleted\""), 0) << r.out;
        EXPECT_EQ(StoredInt(dir, "TotalFailed"), 1);
        EXPECT_EQ(StoredInt(dir, "Completed0"), std::nullopt);
        EXPECT_EQ(StoredInt(dir, "Star0"), std::nullopt);
        EXPECT_EQ(StoredInt(dir, "TotalPassed"), std::nullopt);
        EXPECT_EQ(StoredInt(dir, "Coins"), std::nullopt);
        fs::remove_all(dir);
    }
}

/// A copy of the shipped content in which level 4 is a place without a route again, as a new
/// entry is before it is built: its list entry a name and a spawn, its template only the spawn.
fs::path ContentWithAnUnbuiltLevel4(const fs::path& where) {
    fs::remove_all(where);
    fs::copy(TORVIK_TEST_CONTENT_DIR, where, fs::copy_options::recursive);
    auto list = nlohmann::json::parse(std::ifstream(where / "levels" / "levels.json"));
    list["levels"][3] = {{"name", "Level 4"}, {"spawn", {-110, -64, 90}}};
    std::ofstream(where / "levels" / "levels.json") << list.dump(1);
    std::ofstream(where / "Prefabs" / "Levels" / "Level04.json")
        << R"({"name": "Level 4", "active": false, "children": [{"name": "Spawn Point", "position": [-110, 0.6, -64]}]})";
    return where;
}

// A level that is a place without a route yet, started by --level, is refused at once, before
// any scene runs; nothing may wait for an end that cannot come.
TEST_F(LevelEndToEnd, LevelWithoutARouteIsRefusedAtOnce) {
    const fs::path content = ContentWithAnUnbuiltLevel4(dir.string() + "-content");
    for (const char* flags : {"--autoplay --level 4", "--level 4"}) {
        SCOPED_TRACE(flags);
        auto r = Exec(std::string("--headless ") + flags + " --content " + content.string() + " --log-events --data-dir " +
                      dir.string());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out.find("\"kind\":\"scene\""), std::string::npos) << "no scene ran: " << r.out;
        fs::remove_all(dir);
    }
    fs::remove_all(content);
}

// The same level reached some other way than --level: the autopilot finds nothing to follow
// and ends the run as a content error instead of waiting for ever.
TEST_F(LevelEndToEnd, AutopilotOnALevelWithoutARouteStopsWithAnError) {
    const fs::path content = ContentWithAnUnbuiltLevel4(dir.string() + "-content");
    ASSERT_EQ(Exec("--headless --seconds 0.1 --content " + content.string() + " --data-dir " + dir.string()).exitCode, 0);
    SetStoredInt(dir, "LevelID", 3);  // level 4, as the next-level button of level 3 leaves it
    auto r = Exec("--headless --autoplay --scene City --content " + content.string() + " --log-events --data-dir " +
                  dir.string());
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_EQ(r.out.find("\"kind\":\"level\""), std::string::npos) << r.out;
    fs::remove_all(content);
}

}  // namespace
