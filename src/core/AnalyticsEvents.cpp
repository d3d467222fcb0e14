/*
 * Carries analytics notifications from the code that reports them to the handlers that subscribed.
 * Every event has one static hub shared by its Add, Remove and Send operations, and a Send hands
 * its arguments to that hub unchanged. Nothing is checked, formatted or recorded on the way, so
 * that is left to senders and handlers.
 */
#include "core/AnalyticsEvents.h"

namespace Torvik::Analytics {

// constinit guarantees the hubs are initialised before any dynamic initialisation, so the order in
// which source files set up their statics cannot matter.
constinit Event<const std::string&> AnalyticsEvents::s_onSingleEventTriggered;
constinit Event<const std::string&, const std::string&, const std::string&>
    AnalyticsEvents::s_onParametrisedEventTriggered;
constinit Event<int, MultipleEventButtons> AnalyticsEvents::s_onMultipleEventButtonClicked;
constinit Event<int> AnalyticsEvents::s_onRateChangedEvent;
constinit Event<const AdsSdk::ImpressionData&> AnalyticsEvents::s_onImpressionSuccessEvent;

void AnalyticsEvents::AddOnSingleEventTriggered(Handler<const std::string&> handler) {
    s_onSingleEventTriggered.Add(handler);
}
void AnalyticsEvents::RemoveOnSingleEventTriggered(Handler<const std::string&> handler) {
    s_onSingleEventTriggered.Remove(handler);
}
// The text goes through by reference and no copy is kept here; a handler that needs it after
// returning must copy it.
void AnalyticsEvents::SendSingleEventTriggered(const std::string& eventName) {
    s_onSingleEventTriggered.Send(eventName);
}

void AnalyticsEvents::AddOnParametrisedEventTriggered(ParametrisedHandler handler) {
    s_onParametrisedEventTriggered.Add(handler);
}
void AnalyticsEvents::RemoveOnParametrisedEventTriggered(ParametrisedHandler handler) {
    s_onParametrisedEventTriggered.Remove(handler);
}
// All three arguments have the same type, so swapping them still compiles; the order is event,
// parameter, value.
void AnalyticsEvents::SendParametrisedEventTriggered(const std::string& eventName,
                                                     const std::string& parameterName,
                                                     const std::string& parameterValue) {
    s_onParametrisedEventTriggered.Send(eventName, parameterName, parameterValue);
}

void AnalyticsEvents::AddOnMultipleEventButtonClicked(Handler<int, MultipleEventButtons> handler) {
    s_onMultipleEventButtonClicked.Add(handler);
}
void AnalyticsEvents::RemoveOnMultipleEventButtonClicked(Handler<int, MultipleEventButtons> handler) {
    s_onMultipleEventButtonClicked.Remove(handler);
}
// The button travels as the enum, not as text; a handler that wants the name gets "LevelCompleted"
// from ToString.
void AnalyticsEvents::SendMultipleEventButtonClicked(int levelId, MultipleEventButtons button) {
    s_onMultipleEventButtonClicked.Send(levelId, button);
}

void AnalyticsEvents::AddOnRateChangedEvent(Handler<int> handler) { s_onRateChangedEvent.Add(handler); }
void AnalyticsEvents::RemoveOnRateChangedEvent(Handler<int> handler) { s_onRateChangedEvent.Remove(handler); }
// The number of stars is passed on without a range check.
void AnalyticsEvents::SendRateChanged(int stars) { s_onRateChangedEvent.Send(stars); }

void AnalyticsEvents::AddOnImpressionSuccessEvent(Handler<const AdsSdk::ImpressionData&> handler) {
    s_onImpressionSuccessEvent.Add(handler);
}
void AnalyticsEvents::RemoveOnImpressionSuccessEvent(Handler<const AdsSdk::ImpressionData&> handler) {
    s_onImpressionSuccessEvent.Remove(handler);
}
void AnalyticsEvents::SendImpressionSuccessEvent(const AdsSdk::ImpressionData& impressionData) {
    s_onImpressionSuccessEvent.Send(impressionData);
}

}  // namespace Torvik::Analytics
