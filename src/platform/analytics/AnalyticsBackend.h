#pragma once
// What both analytics clients hand their records to: the durable queue and its uploader
// (QueuedBackend), or a recorder for tests that need neither disk nor network
// (RecordingBackend). The program installs one; with none installed (--no-analytics) the
// clients record nothing.
//
// Every record is one JSON object with a unique "id" (a random UUID, so a service can drop
// a batch it has already seen), the "service", the process's "session" id, "seq" (the
// record's place in the session), the UTC "time" and the event's "name", plus the client's
// own fields ("properties" or "parameters").

#include "platform/analytics/AnalyticsValues.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace Torvik::AnalyticsSdk {

class AnalyticsBackend {
public:
    AnalyticsBackend();
    virtual ~AnalyticsBackend();
    AnalyticsBackend(const AnalyticsBackend&) = delete;
    AnalyticsBackend& operator=(const AnalyticsBackend&) = delete;

    /// The backend every client call goes to; the caller keeps it alive until it installs another
    /// or nullptr. Read from any thread.
    static void Use(AnalyticsBackend* backend);
    static AnalyticsBackend* Current();

    /// Stamps and keeps one record. Main thread. False when it was not kept: sharing is off, or
    /// the queue could not take it (named in the log).
    bool Record(Service service, std::string_view name, nlohmann::json fields);

    /// The privacy choice. Off, nothing is recorded or sent and what waited is deleted. Main thread.
    void SetSharingAllowed(bool allowed);
    bool SharingAllowed() const { return _sharing.load(); }

    /// Where `service` sends and with which key. Any thread.
    virtual void Configure(Service service, std::string endpoint, std::string apiKey) = 0;
    /// Empty when `service` can send; otherwise why not. Any thread.
    virtual std::string Refusal(Service service) const = 0;
    /// The clients' own logging switch.
    virtual void SetLogging(bool enabled) {}

    const std::string& SessionId() const { return _sessionId; }
    /// Real seconds since this backend was made: the session's length.
    double SessionSeconds() const;
    /// True the first time only: the session-start record is written once per session.
    bool BeginSession() { return !_sessionBegun.exchange(true); }
    bool SessionBegun() const { return _sessionBegun.load(); }

    /// A random UUID (version 4), as text.
    std::string NewId();

protected:
    /// Keeps the finished record line. Main thread.
    virtual bool Keep(Service service, const std::string& id, std::int64_t createdMs, std::string line) = 0;
    virtual void SharingChanged(bool allowed) {}

private:
    static std::atomic<AnalyticsBackend*> s_current;

    std::mt19937_64 _random;
    std::string _sessionId;
    std::chrono::steady_clock::time_point _sessionStart;
    std::int64_t _seq = 0;
    std::atomic<bool> _sharing{true};
    std::atomic<bool> _sessionBegun{false};
};

}  // namespace Torvik::AnalyticsSdk
