/*
 * Ties the type names written in content files to the component classes that are created for them;
 * each string must equal the "type" value the content uses.
 */
#include "analytics/AnalyticsTypes.h"

#include "analytics/EventAnalytics.h"
#include "analytics/FirstLaunchAnalyticsEvent.h"
#include "analytics/RevenueAnalytics.h"
#include "platform/engine/Template.h"

namespace Torvik::Analytics {

using Engine::ComponentTypes;

void RegisterAnalyticsTypes() {
    ComponentTypes::Register<Menu::EventAnalytics>("EventAnalytics");
    ComponentTypes::Register<RevenueAnalytics>("RevenueAnalytics");
    ComponentTypes::Register<FirstLaunchAnalyticsEvent>("FirstLaunchAnalyticsEvent");
}

}  // namespace Torvik::Analytics
