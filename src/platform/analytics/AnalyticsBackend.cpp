/*
 * Stamps analytics records and hands them to a derived class for keeping. Record checks the
 * sharing switch, adds the identifying fields, turns the object into text and calls Keep. The
 * session id and start time are fixed at construction, while the sequence number grows with each
 * stamped record. The installed backend is one atomic pointer, which Use sets without taking
 * ownership.
 */
#include "platform/analytics/AnalyticsBackend.h"

#include <cstdio>
#include <ctime>

namespace Torvik::AnalyticsSdk {

std::atomic<AnalyticsBackend*> AnalyticsBackend::s_current{nullptr};

namespace {

std::string UtcTime(std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    // One millisecond count feeds both parts: 1500 gives second 1 and fraction 500, printed as
    // 1970-01-01T00:00:01.500Z.
    const auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms % 1000));
    return text;
}

}  // namespace

AnalyticsBackend::AnalyticsBackend()
    : _random(std::random_device{}()), _sessionStart(std::chrono::steady_clock::now()) {
    _sessionId = NewId();
}

AnalyticsBackend::~AnalyticsBackend() {
    // Clears the pointer only if it still names this object; a backend installed since then stays.
    AnalyticsBackend* self = this;
    s_current.compare_exchange_strong(self, nullptr);
}

void AnalyticsBackend::Use(AnalyticsBackend* backend) { s_current.store(backend); }
AnalyticsBackend* AnalyticsBackend::Current() { return s_current.load(); }

// _random has no lock, so two threads must not call this at once. The masks replace the top bits:
// a third group of abcd becomes 4bcd.
std::string AnalyticsBackend::NewId() {
    std::uint64_t hi = _random(), lo = _random();
    hi = (hi & 0xffffffffffff0fffULL) | 0x0000000000004000ULL;  // version 4
    lo = (lo & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;  // RFC 4122 variant
    char text[40];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                  static_cast<unsigned>((hi >> 16) & 0xffff), static_cast<unsigned>(hi & 0xffff),
                  static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xffffffffffffULL));
    return text;
}

double AnalyticsBackend::SessionSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _sessionStart).count();
}

bool AnalyticsBackend::Record(Service service, std::string_view name, nlohmann::json fields) {
    if (!_sharing.load()) return false;
    const auto now = std::chrono::system_clock::now();
    std::string id = NewId();
    nlohmann::json record = fields.is_object() ? std::move(fields) : nlohmann::json::object();
    // The stamps are written after the client's fields, so they win over equal keys.
    record["id"] = id;
    record["service"] = ToString(service);
    record["session"] = _sessionId;
    // A number is used up even when Keep then fails, which leaves a gap.
    record["seq"] = ++_seq;
    record["time"] = UtcTime(now);
    record["name"] = name;
    const auto createdMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    // Text that is not valid UTF-8 is replaced rather than refused: the event still counts.
    return Keep(service, id, createdMs, record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void AnalyticsBackend::SetSharingAllowed(bool allowed) {
    if (_sharing.exchange(allowed) == allowed) return;
    SharingChanged(allowed);
}

}  // namespace Torvik::AnalyticsSdk
