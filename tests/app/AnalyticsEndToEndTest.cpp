// The game's analytics against the local collector, headless: every event a run logged
// (--log-events) reaches the collector once, in order per session, also when the collector
// is down for the first runs and a run is killed in the middle.
#include "platform/analytics/CollectorProcess.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using TorvikTest::CollectorProcess;
using TorvikTest::ReadJsonLines;
using TorvikTest::TempDir;
using TorvikTest::WaitFor;

constexpr const char* EventsKey = "5e1f0a9c2b7d4e6f8a0c1e3b5d7f9a2c";
constexpr const char* RevenueKey = "b3c91d07e54a4f28a6d0c7e19f2b8a45";

// Runs of the game, one after another on one data folder.
const char* const LevelOneScript =  // first visit: level 1 chosen as a player would, the autopilot drives
    "at 3.0 click Menu/Play Button\n"
    "at 3.5 click Menu/Type Of Race/Levels\n"
    "at 4.0 click Menu/Levels Window/Level 1\n";
const char* const FreeDriveScript =  // second visit: the rating prompt first, then a drive in the city
    "at 2.8 click Menu/Rate Popup/Not Now\n"
    "at 3.0 click Menu/Play Button\n"
    "at 3.5 click Menu/Type Of Race/Free Drive\n"
    "at 6.0 key down Up\n"
    "at 14.0 key up Up\n"
    "at 170.0 quit\n";  // past the first ad break, 150 s into the drive
const char* const GarageScript = "at 4.0 quit\n";

/// The program as a child process, its stdout in a file that can be read while it runs.
class GameRun {
public:
    GameRun(const fs::path& dir, const std::string& name) : _out(dir / (name + ".out")), _script(dir / (name + ".txt")) {}
    ~GameRun() {
        if (_pid > 0) Kill();
    }

    bool Start(const std::string& script, std::vector<std::string> args) {
        std::ofstream(_script) << script;
        std::vector<std::string> argv = {std::string(TORVIK_BINARY_DIR) + "/torvik-drive", "--headless", "--log-events",
                                         "--script", _script.string()};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> cargv;
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, _out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int rc = posix_spawn(&_pid, cargv[0], &actions, nullptr, cargv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) _pid = -1;
        return rc == 0;
    }
    /// The exit code; nothing when it ran past `seconds` (it is killed then).
    std::optional<int> Wait(double seconds) {
        int status = 0;
        if (!WaitFor([&] { return waitpid(_pid, &status, WNOHANG) == _pid; }, seconds)) {
            Kill();
            return std::nullopt;
        }
        _pid = -1;
        return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
    }
    void Kill() {
        kill(_pid, SIGKILL);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
    }
    std::vector<nlohmann::json> Output() const { return ReadJsonLines(_out); }

private:
    fs::path _out, _script;
    pid_t _pid = -1;
};

struct Event {
    std::string Name;
    nlohmann::json Properties;
    bool operator==(const Event&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Event& e) { return os << e.Name << e.Properties.dump(); }

/// What the run logged, as the sinks record it: a parametrised event has one property, named by
/// its parameter (the event's name when that is empty), valued by its value (the name when empty).
std::vector<Event> Logged(const std::vector<nlohmann::json>& output) {
    std::vector<Event> events;
    for (const auto& line : output) {
        if (line.value("kind", "") != "analytics") continue;
        Event e{line["event"], nlohmann::json::object()};
        if (line.contains("parameter")) {
            std::string key = line["parameter"], value = line["value"];
            if (key.empty()) key = e.Name;
            if (value.empty()) value = key;
            e.Properties[key] = value;
        }
        events.push_back(std::move(e));
    }
    return events;
}

int Impressions(const std::vector<nlohmann::json>& output) {
    int n = 0;
    for (const auto& line : output) n += line.value("notification", "") == "impression succeeded";
    return n;
}

struct Session {
    std::string Id;
    std::vector<Event> Events;  // the game's, in the order they arrived
    int Starts = 0, Ends = 0, Revenue = 0;
    bool InOrder = true;
};

/// The collector's records by session, in the order the sessions began.
std::vector<Session> Sessions(const std::vector<nlohmann::json>& received) {
    std::vector<Session> sessions;
    std::map<std::string, size_t> index;
    std::map<std::string, long long> lastSeq;
    for (const auto& r : received) {
        const std::string id = r["session"];
        if (!index.count(id)) {
            index[id] = sessions.size();
            sessions.push_back(Session{id, {}});
        }
        Session& s = sessions[index[id]];
        // In order per service: the two services' batches leave independently (one may be
        // usable before the other), so only each service's own order is promised.
        const long long seq = r["seq"];
        const std::string stream = id + "/" + r["service"].get<std::string>();
        if (lastSeq.count(stream) && seq <= lastSeq[stream]) s.InOrder = false;
        lastSeq[stream] = seq;
        const std::string name = r["name"];
        if (r["service"] == "revenue") ++s.Revenue;
        else if (name == "session_start") ++s.Starts;
        else if (name == "session_end") ++s.Ends;
        else s.Events.push_back({name, r["properties"]});
    }
    return sessions;
}

class AnalyticsEndToEnd : public ::testing::Test {
protected:
    std::vector<std::string> Args() const {
        return {"--data-dir", (dir.Path / "data").string(), "--analytics-endpoint", collector.Url(), "--seconds", "200"};
    }
    /// Waits until the collector holds `n` records or the time is up.
    bool Received(size_t n, double seconds) {
        return WaitFor([&] { return collector.Received().size() >= n; }, seconds);
    }
    static size_t RecordCount(const std::vector<Event>& logged, int impressions, bool ended) {
        return logged.size() + impressions + 1 + (ended ? 1 : 0);
    }
    void ExpectSession(const Session& s, const std::vector<nlohmann::json>& output, bool ended, const char* run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(s.Events, Logged(output));
        EXPECT_EQ(s.Starts, 1);
        EXPECT_EQ(s.Ends, ended ? 1 : 0);
        EXPECT_EQ(s.Revenue, Impressions(output));
        EXPECT_TRUE(s.InOrder);
    }

    TempDir dir{"torvik-analytics-e2e"};
    CollectorProcess collector{dir.Path / "received.jsonl", {EventsKey, RevenueKey}};
};

TEST_F(AnalyticsEndToEnd, EverythingTheGameLoggedArrivesOnceInOrderPerSession) {
    ASSERT_TRUE(collector.Start(0));
    GameRun level(dir.Path, "level"), drive(dir.Path, "drive");
    ASSERT_TRUE(level.Start(LevelOneScript, [&] {
        auto a = Args();
        a.push_back("--autoplay");
        return a;
    }()));
    ASSERT_EQ(level.Wait(240), 0);
    ASSERT_TRUE(drive.Start(FreeDriveScript, Args()));
    ASSERT_EQ(drive.Wait(240), 0);

    const auto levelOut = level.Output(), driveOut = drive.Output();
    const auto levelEvents = Logged(levelOut), driveEvents = Logged(driveOut);
    // The session logged what a player's would: the garage request, the play and level buttons,
    // the level's completion, the free drive.
    ASSERT_FALSE(levelEvents.empty());
    EXPECT_NE(std::find(levelEvents.begin(), levelEvents.end(), Event{"LevelCompleted", {{"LevelName", "1"}}}),
              levelEvents.end());
    EXPECT_NE(std::find(driveEvents.begin(), driveEvents.end(), Event{"SceneChanged", {{"SceneName", "City"}}}),
              driveEvents.end());
    EXPECT_NE(std::find(driveEvents.begin(), driveEvents.end(), Event{"AdBreak", {{"AdBreakCount", "1"}}}),
              driveEvents.end());
    const size_t expected = RecordCount(levelEvents, Impressions(levelOut), true) +
                            RecordCount(driveEvents, Impressions(driveOut), true);
    // Each clean exit flushes, so all of it is there at once; the wait is for a loaded machine.
    EXPECT_TRUE(Received(expected, 10));
    const auto received = collector.Received();
    EXPECT_EQ(received.size(), expected);
    const auto sessions = Sessions(received);
    ASSERT_EQ(sessions.size(), 2u);
    ExpectSession(sessions[0], levelOut, true, "level 1");
    ExpectSession(sessions[1], driveOut, true, "free drive");
}

TEST_F(AnalyticsEndToEnd, NothingIsLostWhileTheCollectorIsDownOrTheGameIsKilled) {
    ASSERT_TRUE(collector.Start(0));
    collector.Stop();  // down, on a port the game knows, for the first half

    GameRun level(dir.Path, "level"), killed(dir.Path, "killed"), last(dir.Path, "last");
    ASSERT_TRUE(level.Start(LevelOneScript, [&] {
        auto a = Args();
        a.push_back("--autoplay");
        return a;
    }()));
    ASSERT_EQ(level.Wait(240), 0);

    // Killed in the middle of the free drive, once it has logged the scene change.
    ASSERT_TRUE(killed.Start(FreeDriveScript, Args()));
    ASSERT_TRUE(WaitFor(
        [&] {
            for (const auto& line : killed.Output())
                if (line.value("kind", "") == "scene" && line.value("name", "") == "City") return true;
            return false;
        },
        120));
    killed.Kill();
    EXPECT_TRUE(collector.Received().empty());

    ASSERT_TRUE(collector.Start());  // up for the second half
    ASSERT_TRUE(last.Start(GarageScript, Args()));
    ASSERT_EQ(last.Wait(240), 0);

    const auto levelOut = level.Output(), killedOut = killed.Output(), lastOut = last.Output();
    const size_t expected = RecordCount(Logged(levelOut), Impressions(levelOut), true) +
                            RecordCount(Logged(killedOut), Impressions(killedOut), false) +
                            RecordCount(Logged(lastOut), Impressions(lastOut), true);
    EXPECT_TRUE(Received(expected, 30));
    const auto received = collector.Received();
    EXPECT_EQ(received.size(), expected);
    std::set<std::string> ids;
    for (const auto& r : received) ids.insert(r["id"]);
    EXPECT_EQ(ids.size(), received.size());
    const auto sessions = Sessions(received);
    ASSERT_EQ(sessions.size(), 3u);
    ExpectSession(sessions[0], levelOut, true, "level 1, collector down");
    ExpectSession(sessions[1], killedOut, false, "free drive, killed");
    ExpectSession(sessions[2], lastOut, true, "garage, collector up");
}

}  // namespace
