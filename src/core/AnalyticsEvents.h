#pragma once
// Analytics: senders describe an event in text; the sinks record it.
// Add and Remove may be called from any thread; the Send operations only on the main thread.

#include "core/AnalyticsEnums.h"
#include "core/Event.h"
#include "platform/ads/ImpressionData.h"

#include <string>

namespace Torvik::Analytics {

class AnalyticsEvents {
public:
    /// Takes eventName, parameterName and parameterValue.
    using ParametrisedHandler = Handler<const std::string&, const std::string&, const std::string&>;

    AnalyticsEvents() = delete;

    static void AddOnSingleEventTriggered(Handler<const std::string&> handler);
    static void RemoveOnSingleEventTriggered(Handler<const std::string&> handler);
    static void SendSingleEventTriggered(const std::string& eventName);

    static void AddOnParametrisedEventTriggered(ParametrisedHandler handler);
    static void RemoveOnParametrisedEventTriggered(ParametrisedHandler handler);
    static void SendParametrisedEventTriggered(const std::string& eventName,
                                               const std::string& parameterName,
                                               const std::string& parameterValue);

    static void AddOnMultipleEventButtonClicked(Handler<int, MultipleEventButtons> handler);
    static void RemoveOnMultipleEventButtonClicked(Handler<int, MultipleEventButtons> handler);
    static void SendMultipleEventButtonClicked(int levelId, MultipleEventButtons button);

    static void AddOnRateChangedEvent(Handler<int> handler);
    static void RemoveOnRateChangedEvent(Handler<int> handler);
    static void SendRateChanged(int stars);

    /// The ad SDK reported an ad impression (delivered on the main thread).
    static void AddOnImpressionSuccessEvent(Handler<const AdsSdk::ImpressionData&> handler);
    static void RemoveOnImpressionSuccessEvent(Handler<const AdsSdk::ImpressionData&> handler);
    static void SendImpressionSuccessEvent(const AdsSdk::ImpressionData& impressionData);

private:
    static Event<const std::string&> s_onSingleEventTriggered;
    static Event<const std::string&, const std::string&, const std::string&> s_onParametrisedEventTriggered;
    static Event<int, MultipleEventButtons> s_onMultipleEventButtonClicked;
    static Event<int> s_onRateChangedEvent;
    static Event<const AdsSdk::ImpressionData&> s_onImpressionSuccessEvent;
};

}  // namespace Torvik::Analytics
