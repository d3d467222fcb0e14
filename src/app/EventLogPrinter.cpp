/*
 * Copies analytics hub events and scene activations into the event log. The constructor subscribes
 * to all three sources. The analytics handlers are bound to this object, so it must stay at one
 * address, while the scene listener captures nothing.
 */
#include "app/EventLogPrinter.h"

#include "core/AnalyticsEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EventLog.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace Torvik::App {

using Analytics::AnalyticsEvents;

EventLogPrinter::EventLogPrinter() {
    _hubs.Connect(&AnalyticsEvents::AddOnSingleEventTriggered, &AnalyticsEvents::RemoveOnSingleEventTriggered,
                  Handler<const std::string&>::Bind<&EventLogPrinter::OnSingle>(this));
    _hubs.Connect(&AnalyticsEvents::AddOnParametrisedEventTriggered,
                  &AnalyticsEvents::RemoveOnParametrisedEventTriggered,
                  AnalyticsEvents::ParametrisedHandler::Bind<&EventLogPrinter::OnParametrised>(this));
    _sceneListener = Engine::SceneManager::AddActivatedListener(
        [](Engine::Scene& s) { Engine::EventLog::Emit("scene", {{"name", s.Name()}}); });
}

EventLogPrinter::~EventLogPrinter() {
    // The listener list is reached through the current engine, so removal is skipped when the
    // engine has already gone.
    if (Engine::Engine::TryCurrent()) Engine::SceneManager::RemoveActivatedListener(_sceneListener);
}

void EventLogPrinter::OnSingle(const std::string& eventName) {
    Engine::EventLog::Emit("analytics", {{"event", eventName}});
}

void EventLogPrinter::OnParametrised(const std::string& eventName, const std::string& parameterName,
                                     const std::string& parameterValue) {
    // Logs the three strings as the hub sent them; unlike EventAnalytics, it puts nothing in place
    // of an empty parameter or value.
    Engine::EventLog::Emit("analytics", {{"event", eventName}, {"parameter", parameterName}, {"value", parameterValue}});
}

}  // namespace Torvik::App
