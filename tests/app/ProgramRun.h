#pragma once
// Runs the real program from a test and reads what it left in the saved state.
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <sys/wait.h>

namespace TorvikTest {

struct Run {
    int exitCode;
    std::string out;
};

/// The program with `args`; stdout is captured, stderr dropped. A `timeoutSeconds` above 0
/// guards the test run against a program that never ends.
inline Run Exec(const std::string& args, int timeoutSeconds = 0) {
    std::string cmd = (timeoutSeconds > 0 ? "timeout " + std::to_string(timeoutSeconds) + " " : std::string()) +
                      std::string(TORVIK_BINARY_DIR) + "/torvik-drive " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    Run r{-1, {}};
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

/// The stored integer under `key` in the store file `db`, or nothing when it is absent.
inline std::optional<int> StoredIntIfAny(const std::string& db, const std::string& key) {
    sqlite3* h = nullptr;
    std::optional<int> value;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT value FROM saved_state WHERE key = ?1 AND type = 'int'", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return value;
}

/// The same, or -1 when it is absent.
inline int StoredInt(const std::string& db, const std::string& key) { return StoredIntIfAny(db, key).value_or(-1); }

}  // namespace TorvikTest
