/*
 * Forwards the hub's analytics events to the shared events client. Waking sets the client up first
 * and subscribes second, so a hub event finds _client already set. The handlers are bound to this
 * object, which is why they are disconnected when it is destroyed.
 */
#include "analytics/EventAnalytics.h"

#include "core/AnalyticsEvents.h"
#include "platform/analytics/AnalyticsSettings.h"
#include "platform/analytics/EventsClient.h"

namespace Torvik::Menu {

using Analytics::AnalyticsEvents;

void EventAnalytics::OnWake() {
    InitAnalytics();
    _hubs.Connect(&AnalyticsEvents::AddOnSingleEventTriggered, &AnalyticsEvents::RemoveOnSingleEventTriggered,
                  Handler<const std::string&>::Bind<&EventAnalytics::LogSingleEvent>(this));
    _hubs.Connect(&AnalyticsEvents::AddOnParametrisedEventTriggered, &AnalyticsEvents::RemoveOnParametrisedEventTriggered,
                  AnalyticsEvents::ParametrisedHandler::Bind<&EventAnalytics::LogParametrisedEvent>(this));
}

void EventAnalytics::OnDestroyed() { _hubs.DisconnectAll(); }

void EventAnalytics::InitAnalytics() {
    const auto settings = AnalyticsSdk::AnalyticsSettings::Load();
    ApiKey = settings.Events.ApiKey;
    _endpoint = settings.Events.Endpoint;
    _client = &AnalyticsSdk::EventsClient::Shared();
    _client->SetServerEndpoint(_endpoint);
    _client->SetLoggingEnabled(true);
    _client->TrackSessionEvents(true);
    _client->Initialize(ApiKey);
}

void EventAnalytics::LogSingleEvent(const std::string& eventName) {
    if (_client) _client->LogEvent(eventName);
}

void EventAnalytics::LogParametrisedEvent(const std::string& eventName, const std::string& parameterName,
                                          const std::string& parameterValue) {
    if (!_client) return;
    // The fallbacks chain, so the value is chosen after the key: event "Shop" with no parameter
    // and no value logs Shop = Shop, and with parameter "Tab" and no value it logs Tab = Tab.
    const std::string& key = parameterName.empty() ? eventName : parameterName;
    const std::string& value = parameterValue.empty() ? key : parameterValue;
    _client->LogEvent(eventName, {{key, value}});
}

}  // namespace Torvik::Menu
