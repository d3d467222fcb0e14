/*
 * Maps a service to its text in records; a value outside the enum gives "".
 */
#include "platform/analytics/AnalyticsValues.h"

namespace Torvik::AnalyticsSdk {

std::string_view ToString(Service service) noexcept {
    switch (service) {
        case Service::Events: return "events";
        case Service::Revenue: return "revenue";
    }
    return "";
}

}  // namespace Torvik::AnalyticsSdk
