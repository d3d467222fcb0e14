#include "platform/analytics/EventsClient.h"

#include "platform/analytics/AnalyticsBackend.h"
#include "platform/analytics/EndpointPolicy.h"
#include "platform/engine/Log.h"

#include <variant>

namespace Torvik::AnalyticsSdk {

namespace {

nlohmann::json ToJson(const Properties& properties) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : properties) std::visit([&](const auto& v) { out[key] = v; }, value);
    return out;
}

}  // namespace

EventsClient& EventsClient::Shared() {
    static EventsClient client;
    return client;
}

void EventsClient::SetServerEndpoint(std::string endpoint) { _endpoint = std::move(endpoint); }

void EventsClient::SetLoggingEnabled(bool enabled) { _logging = enabled; }

void EventsClient::TrackSessionEvents(bool enabled) { _trackSessions = enabled; }

void EventsClient::Initialize(std::string apiKey) {
    _initialized = true;
    AnalyticsBackend* backend = AnalyticsBackend::Current();
    if (!backend) return;
    backend->SetLogging(_logging);
    backend->Configure(Service::Events, _endpoint, std::move(apiKey));
    if (_trackSessions && backend->SharingAllowed() && backend->BeginSession())
        backend->Record(Service::Events, SessionStartEvent,
                        {{"properties", {{"session_id", backend->SessionId()}}}});
}

void EventsClient::LogEvent(std::string_view name) {
    if (AnalyticsBackend* backend = AnalyticsBackend::Current())
        backend->Record(Service::Events, name, {{"properties", nlohmann::json::object()}});
}

void EventsClient::LogEvent(std::string_view name, const Properties& properties) {
    if (AnalyticsBackend* backend = AnalyticsBackend::Current())
        backend->Record(Service::Events, name, {{"properties", ToJson(properties)}});
}

void EventsClient::EndSession() {
    AnalyticsBackend* backend = AnalyticsBackend::Current();
    if (!backend || !_trackSessions || !backend->SessionBegun()) return;
    backend->Record(Service::Events, SessionEndEvent,
                    {{"properties", {{"session_id", backend->SessionId()}, {"duration_seconds", backend->SessionSeconds()}}}});
}

void EventsClient::Reset() { *this = EventsClient(); }

}  // namespace Torvik::AnalyticsSdk
