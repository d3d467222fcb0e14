/*
 * Ties an observer on the shared agent to this object's lifetime: the constructor registers the
 * logging function and the destructor removes it by its id.
 */
#include "platform/ads/EventLogBridge.h"

#include "platform/ads/Agent.h"
#include "platform/engine/EventLog.h"

#include <string>

namespace Torvik::AdsSdk {

EventLogBridge::EventLogBridge() {
    _observer = Agent::Instance().AddObserver([](const Notification& n) {
        Engine::EventLog::Emit("ad", {{"notification", std::string(NotificationName(n.Kind))}});
    });
}

EventLogBridge::~EventLogBridge() { Agent::Instance().RemoveObserver(_observer); }

}  // namespace Torvik::AdsSdk
