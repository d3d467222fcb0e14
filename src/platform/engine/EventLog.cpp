/*
 * Builds each event as one line of JSON, joined by hand so that the time and kind come first and
 * the fields follow in the caller's order. A sink receives the line instead of stdout, and having
 * one set counts as enabled.
 */
#include "platform/engine/EventLog.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

#include <fmt/format.h>

#include <cstdio>

namespace Torvik::Engine {

namespace {
bool g_enabled = false;
std::function<void(const std::string&)> g_sink;
}  // namespace

void EventLog::SetEnabled(bool enabled) { g_enabled = enabled; }
bool EventLog::Enabled() { return g_enabled || g_sink; }
void EventLog::SetSink(std::function<void(const std::string&)> sink) { g_sink = std::move(sink); }

void EventLog::Emit(std::string_view kind, const nlohmann::ordered_json& fields) {
    if (!Enabled()) return;
    // The facade needs a current engine, so events emitted without one are stamped 0.
    double t = Engine::TryCurrent() ? Time::RealTime() : 0.0;
    // At 1.5 seconds, kind "load" starts the line as {"t":1.500,"kind":"load"; dump adds the
    // quotes and escapes.
    std::string line = fmt::format("{{\"t\":{:.3f},\"kind\":{}", t, nlohmann::json(kind).dump());
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it)
            line += fmt::format(",{}:{}", nlohmann::json(it.key()).dump(), it.value().dump());
    line += "}";
    if (g_sink) {
        g_sink(line);
        return;
    }
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    // Flushed per line so that a program reading a pipe sees each event at once.
    std::fflush(stdout);
}

}  // namespace Torvik::Engine
