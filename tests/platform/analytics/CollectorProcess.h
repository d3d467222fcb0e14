#pragma once
// The local collector (build/analytics-collector) run from a test: started on a free port or
// a given one, stopped and started again on the same port, its received records read back.

#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace TorvikTest {

/// Polls `done` every 20 ms for up to `seconds` of real time; true once it holds. Generous
/// timeouts keep tests steady on a loaded machine without slowing them when it is not.
inline bool WaitFor(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

inline std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded()) lines.push_back(std::move(j));
    }
    return lines;
}

/// A fresh folder under the system's temporary one, removed with the object.
struct TempDir {
    std::filesystem::path Path;
    explicit TempDir(const std::string& stem) {
        Path = std::filesystem::temp_directory_path() /
               (stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(Counter()++));
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
    static int& Counter() {
        static int n = 0;
        return n;
    }
};

class CollectorProcess {
public:
    CollectorProcess(std::filesystem::path out, std::vector<std::string> keys, std::vector<std::string> extra = {})
        : _out(std::move(out)), _keys(std::move(keys)), _extra(std::move(extra)) {}
    ~CollectorProcess() { Stop(); }

    /// Starts it (on the port of the last run, once there was one); false when it did not come up.
    bool Start(int port = -1) {
        if (port < 0) port = _port;
        std::vector<std::string> args = {std::string(TORVIK_BINARY_DIR) + "/analytics-collector", "--out", _out.string(),
                                         "--port", std::to_string(port)};
        for (const auto& k : _keys) args.insert(args.end(), {"--api-key", k});
        args.insert(args.end(), _extra.begin(), _extra.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int rc = posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        if (rc != 0) {
            close(pipeFds[0]);
            _pid = -1;
            return false;
        }
        // The first line names the port: "analytics-collector: listening on http://127.0.0.1:PORT/v1/batch".
        std::string line;
        char c;
        while (read(pipeFds[0], &c, 1) == 1 && c != '\n') line += c;
        close(pipeFds[0]);
        const auto colon = line.rfind(':');
        const auto slash = line.find('/', colon == std::string::npos ? 0 : colon);
        if (colon == std::string::npos || slash == std::string::npos) {
            Stop();
            return false;
        }
        _port = std::stoi(line.substr(colon + 1, slash - colon - 1));
        return true;
    }

    void Stop() {
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        int status = 0;
        // It stops at once; one that does not is killed rather than hang the test.
        if (!WaitFor([&] { return waitpid(_pid, &status, WNOHANG) == _pid; }, 10)) {
            kill(_pid, SIGKILL);
            waitpid(_pid, &status, 0);
        }
        _pid = -1;
    }

    bool Running() const { return _pid > 0; }
    int Port() const { return _port; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/v1/batch"; }
    std::vector<nlohmann::json> Received() const { return ReadJsonLines(_out); }

private:
    std::filesystem::path _out;
    std::vector<std::string> _keys, _extra;
    pid_t _pid = -1;
    int _port = 0;
};

}  // namespace TorvikTest
