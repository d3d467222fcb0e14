/*
 * Turns ad impressions from the hub into revenue events. Starting subscribes first and then
 * launches the dependency check. The two paths do not depend on each other: impressions go through
 * the client's static call without consulting _app, and the check only fills _app or logs an
 * error.
 */
#include "analytics/RevenueAnalytics.h"

#include "core/AnalyticsEvents.h"
#include "platform/ads/ImpressionData.h"
#include "platform/analytics/RevenueClient.h"
#include "platform/engine/Log.h"

namespace Torvik::Analytics {

using AnalyticsSdk::DependencyStatus;
using AnalyticsSdk::RevenueClient;

void RevenueAnalytics::OnStart() {
    _hubs.Connect(&AnalyticsEvents::AddOnImpressionSuccessEvent, &AnalyticsEvents::RemoveOnImpressionSuccessEvent,
                  Handler<const AdsSdk::ImpressionData&>::Bind<&RevenueAnalytics::AdImpressionSuccessEvent>(this));
    InitializeSdk();
}

void RevenueAnalytics::OnDestroyed() { _hubs.DisconnectAll(); }

void RevenueAnalytics::InitializeSdk() {
    // Captures a copy of the shared pointer rather than this, so the atomic stays alive for as
    // long as the callback does.
    RevenueClient::CheckAndFixDependenciesAsync([app = _app](DependencyStatus status) {
        if (status == DependencyStatus::Available) {
            app->store(RevenueClient::DefaultInstance());
            return;
        }
        Engine::Log::Error("Could not resolve all {} dependencies: {}", RevenueClient::ProductName,
                           AnalyticsSdk::ToString(status));
    });
}

void RevenueAnalytics::AdImpressionSuccessEvent(const AdsSdk::ImpressionData& impressionData) {
    Engine::Log::Info("{}ImpressionSuccessEvent impressionData = {}", LogLabel, impressionData.ToString());
    // An impression without a revenue ends here, with only its log line. The test is for presence,
    // so a revenue of 0 is still recorded.
    if (!impressionData.Revenue) return;
    RevenueClient::LogEvent(ImpressionEvent, {
                                                 {"ad_platform", std::string(AdPlatform)},
                                                 {"ad_source", impressionData.AdNetwork},
                                                 {"ad_unit_name", impressionData.AdUnit},
                                                 {"ad_format", impressionData.InstanceName},
                                                 {"currency", std::string(Currency)},
                                                 {"value", *impressionData.Revenue},
                                             });
}

}  // namespace Torvik::Analytics
