/*
 * Sends each message to stderr, the open log file and the listeners, in that order, from one
 * process-wide state guarded by a mutex. Write keeps a running size and rotates the file once it
 * passes the limit; OpenFile applies the same limit to a file that already exists. LogCapture is
 * simply a listener that stores lines until it is destroyed.
 */
#include "platform/engine/Log.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <ctime>
#include <mutex>
#include <vector>

namespace Torvik::Engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::string path;
    // Size of the open file in bytes: read from disk by OpenFile, then added to by Write, so no
    // file query is needed for each line.
    long size = 0;
    long maxBytes = Log::DefaultMaxFileBytes;
    int keep = Log::DefaultKeptFiles;
    bool toStderr = true;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 0;
};
LogState& State() {
    static LogState s;
    return s;
}
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}
// path -> path.1 -> ... -> path.<keep>; the oldest is dropped. Called with the mutex held.
void Rotate(LogState& s) {
    // Closed before the renames, since some platforms refuse to rename an open file.
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    // Errors are collected here and ignored: early on, path.2 or path.3 may not exist yet, and the
    // step for it then does nothing.
    std::error_code ec;
    std::filesystem::remove(s.path + "." + std::to_string(s.keep), ec);
    // Goes from the highest number down so that no file overwrites one not yet moved. With keep 3,
    // .3 is removed, .2 becomes .3, .1 becomes .2, and the current file becomes .1.
    for (int i = s.keep - 1; i >= 1; --i)
        std::filesystem::rename(s.path + "." + std::to_string(i), s.path + "." + std::to_string(i + 1), ec);
    // With keep 0 there is no numbered file to move to, so the full log is deleted.
    if (s.keep > 0)
        std::filesystem::rename(s.path, s.path + ".1", ec);
    else
        std::filesystem::remove(s.path, ec);
    s.file = std::fopen(s.path.c_str(), "a");
    s.size = 0;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        // The length is passed explicitly because a string_view need not end in a null character.
        if (s.toStderr) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
        if (s.file) {
            std::time_t now = std::time(nullptr);
            char stamp[32];
            std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now));
            const int written =
                std::fprintf(s.file, "%s [%s] %.*s\n", stamp, LevelName(level), int(message.size()), message.data());
            std::fflush(s.file);
            // fprintf returns a negative number on failure, which must not shrink the count.
            s.size += std::max(written, 0);
            // Checked after the write, so a line is never split between two files; the file may
            // pass maxBytes by part of its last line.
            if (s.size > s.maxBytes) Rotate(s);
        }
        // Listeners are copied under the lock and called after it is released, so a listener may
        // itself log, or add and remove listeners, without deadlock.
        for (auto& [id, l] : s.listeners) listeners.push_back(l);
    }
    for (auto& l : listeners) l(level, message);
}

bool Log::OpenFile(const std::string& path, long maxBytes, int keep) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.path = path;
    // Zero or negative arguments are raised to the smallest usable values: a limit of 1 byte, and
    // no kept files.
    s.maxBytes = std::max(1L, maxBytes);
    s.keep = std::max(0, keep);
    s.file = std::fopen(path.c_str(), "a");
    std::error_code ec;
    const auto existing = std::filesystem::file_size(path, ec);
    // A size that cannot be read counts as 0, and a huge one is capped at LONG_MAX so that the
    // cast cannot overflow.
    s.size = ec ? 0 : static_cast<long>(std::min<std::uintmax_t>(existing, LONG_MAX));
    if (s.file && s.size > s.maxBytes) Rotate(s);
    return s.file != nullptr;
}

void Log::CloseFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::SetStderrEnabled(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

int Log::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids start at 1 and are not reused after a removal, so an old id cannot remove a newer
    // listener.
    s.listeners.emplace_back(++s.nextId, std::move(listener));
    return s.nextId;
}

void Log::RemoveListener(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](const auto& p) { return p.first == id; });
}

// The listener holds `this`, so the object must stay at one address, which the deleted copy
// operations ensure; the destructor unregisters it.
LogCapture::LogCapture() {
    _id = Log::AddListener([this](LogLevel l, std::string_view t) { _lines.push_back({l, std::string(t)}); });
}
LogCapture::~LogCapture() { Log::RemoveListener(_id); }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const auto& l : _lines)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& l : _lines)
        if (l.level == level) ++n;
    return n;
}

}  // namespace Torvik::Engine
