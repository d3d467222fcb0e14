#pragma once
// The sink of the game's own analytics events: takes the shared game-events client when it
// wakes, sets it up and passes every single and parametrised event of the hub on to it.
//
// Content: {"type": "EventAnalytics"}. The key and the endpoint are the build's settings
// (content/settings/analytics.json, "events"), not fields of the object.

#include "core/HubConnection.h"
#include "platform/engine/Component.h"

#include <string>

namespace Torvik::AnalyticsSdk {
class EventsClient;
}

namespace Torvik::Menu {

class EventAnalytics : public Engine::Component {
public:
    /// The project key handed to the client (32 lowercase hexadecimal digits).
    std::string ApiKey;

    void OnWake() override;
    void OnDestroyed() override;

    void LogSingleEvent(const std::string& eventName);
    /// One property: named parameterName (eventName when that is empty), valued parameterValue
    /// (the property's name when that is empty).
    void LogParametrisedEvent(const std::string& eventName, const std::string& parameterName,
                              const std::string& parameterValue);

private:
    void InitAnalytics();

    AnalyticsSdk::EventsClient* _client = nullptr;
    std::string _endpoint;
    HubConnections _hubs;
};

}  // namespace Torvik::Menu
