#pragma once
// --log-events: while it lives, every delivered ad notification is printed as
// {"t":…,"kind":"ad","notification":"interstitial opened"}.

namespace Torvik::AdsSdk {

class EventLogBridge {
public:
    EventLogBridge();
    ~EventLogBridge();
    EventLogBridge(const EventLogBridge&) = delete;
    EventLogBridge& operator=(const EventLogBridge&) = delete;

private:
    int _observer = 0;
};

}  // namespace Torvik::AdsSdk
