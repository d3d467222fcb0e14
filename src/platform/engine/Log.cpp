#include "platform/engine/Log.h"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <vector>

namespace Torvik::Engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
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
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (s.toStderr) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
        if (s.file) {
            std::time_t now = std::time(nullptr);
            char stamp[32];
            std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now));
            std::fprintf(s.file, "%s [%s] %.*s\n", stamp, LevelName(level), int(message.size()), message.data());
            std::fflush(s.file);
        }
        for (auto& [id, l] : s.listeners) listeners.push_back(l);
    }
    for (auto& l : listeners) l(level, message);
}

bool Log::OpenFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "a");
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
    s.listeners.emplace_back(++s.nextId, std::move(listener));
    return s.nextId;
}

void Log::RemoveListener(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](const auto& p) { return p.first == id; });
}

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
