#pragma once
// What the two analytics clients record: the service a record goes to, the game-events
// client's property maps and the revenue client's typed parameters.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Torvik::AnalyticsSdk {

/// The two services; each has its own endpoint and key, and a batch holds records of one only.
enum class Service {
    Events = 0,   // the game's own events (EventsClient)
    Revenue = 1,  // ad revenue (RevenueClient)
};
inline constexpr int ServiceCount = 2;

/// "events" or "revenue": the record's "service" field and the queue's column.
std::string_view ToString(Service service) noexcept;

/// One value of an event's property map.
using PropertyValue = std::variant<std::string, double, std::int64_t>;
using Properties = std::map<std::string, PropertyValue>;

/// One named parameter of a revenue event: text or a floating-point number.
struct Parameter {
    std::string Name;
    std::variant<std::string, double> Value;
};
using Parameters = std::vector<Parameter>;

}  // namespace Torvik::AnalyticsSdk
