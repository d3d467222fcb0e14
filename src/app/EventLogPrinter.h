#pragma once
// --log-events: prints every analytics hub event and every scene activation as a
// JSON line. A subscriber like any other; it changes no behaviour.

#include "core/HubConnection.h"

#include <string>

namespace Torvik::App {

class EventLogPrinter {
public:
    EventLogPrinter();
    ~EventLogPrinter();
    EventLogPrinter(const EventLogPrinter&) = delete;
    EventLogPrinter& operator=(const EventLogPrinter&) = delete;

    void OnSingle(const std::string& eventName);
    void OnParametrised(const std::string& eventName, const std::string& parameterName,
                        const std::string& parameterValue);

private:
    HubConnections _hubs;
    int _sceneListener = 0;
};

}  // namespace Torvik::App
