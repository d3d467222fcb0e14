#pragma once
// The analytics components that content files may name.

namespace Torvik::Analytics {

/// "EventAnalytics", "RevenueAnalytics", "FirstLaunchAnalyticsEvent".
void RegisterAnalyticsTypes();

}  // namespace Torvik::Analytics
