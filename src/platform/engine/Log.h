#pragma once
// Debug log at ordinary, warning and error level. Every line goes to stderr and,
// once a log file is opened, to that file too.

#include <fmt/format.h>

#include <functional>
#include <vector>
#include <string>
#include <string_view>

namespace Torvik::Engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }

    /// Writes one message as it stands (no formatting).
    static void Write(LogLevel level, std::string_view message);

    /// Opens (appending) the log file; returns false and keeps logging to stderr when it cannot.
    /// Once the file is larger than maxBytes (checked at open and as lines are written) it is
    /// renamed path.1, the older ones move up to path.<keep>, the oldest is dropped, and a new
    /// file is started.
    static bool OpenFile(const std::string& path, long maxBytes = DefaultMaxFileBytes, int keep = DefaultKeptFiles);
    static constexpr long DefaultMaxFileBytes = 1024 * 1024;
    static constexpr int DefaultKeptFiles = 3;
    static void CloseFile();

    /// Silences stderr (tests keep their output readable); the file and listeners still get every line.
    static void SetStderrEnabled(bool enabled);

    /// A listener sees every message; tests use it to assert exact texts. Returns an id for RemoveListener.
    using Listener = std::function<void(LogLevel, std::string_view)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

/// Collects log lines while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return _lines; }
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;

private:
    std::vector<Line> _lines;
    int _id;
};

}  // namespace Torvik::Engine
