#pragma once
// --log-events: one JSON object per line on stdout, each with "t" (real seconds
// since start, three decimals) and "kind" first.

#include <nlohmann/json.hpp>

#include <string_view>

namespace Torvik::Engine {

class EventLog {
public:
    static void SetEnabled(bool enabled);
    static bool Enabled();
    /// Prints {"t":…,"kind":kind, ...fields} when enabled. `fields` must be an object (or null).
    static void Emit(std::string_view kind, const nlohmann::ordered_json& fields = {});
    /// Tests capture lines here instead of stdout; nullptr restores stdout.
    static void SetSink(std::function<void(const std::string&)> sink);
};

}  // namespace Torvik::Engine
