#pragma once
// The game-events analytics client: one shared client for the process, session tracking,
// events with a map of properties. Its records go to the Events service through the
// installed AnalyticsBackend. Main thread only.
//
//   auto& client = EventsClient::Shared();
//   client.SetServerEndpoint("https://…/v1/batch");
//   client.SetLoggingEnabled(true);
//   client.TrackSessionEvents(true);
//   client.Initialize(apiKey);           // last: starts the session
//   client.LogEvent("SceneChanged", {{"SceneName", "Garage"}});

#include "platform/analytics/AnalyticsValues.h"

#include <string>
#include <string_view>

namespace Torvik::AnalyticsSdk {

class EventsClient {
public:
    /// Name of the record that opens a session ("session_id" property) and of the one that closes
    /// it ("session_id" and "duration_seconds").
    static constexpr std::string_view SessionStartEvent = "session_start";
    static constexpr std::string_view SessionEndEvent = "session_end";

    static EventsClient& Shared();

    void SetServerEndpoint(std::string endpoint);
    void SetLoggingEnabled(bool enabled);
    void TrackSessionEvents(bool enabled);
    /// Hands the endpoint and key to the backend and, with session tracking on, opens the session
    /// (once per process: initialising again, as each scene's sink does, continues it).
    void Initialize(std::string apiKey);
    bool Initialized() const { return _initialized; }

    void LogEvent(std::string_view name);
    void LogEvent(std::string_view name, const Properties& properties);

    /// A clean exit: closes the session with its length, when sessions are tracked and one was opened.
    void EndSession();

    /// Back to a client never set up (tests).
    void Reset();

private:
    std::string _endpoint;
    bool _logging = false;
    bool _trackSessions = false;
    bool _initialized = false;
};

}  // namespace Torvik::AnalyticsSdk
