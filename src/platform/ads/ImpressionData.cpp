#include "platform/ads/ImpressionData.h"

#include <charconv>

namespace Torvik::AdsSdk {

std::string ImpressionData::ToString() const {
    std::string revenue = "null";
    if (Revenue) {
        // Shortest text that reads back as the same double.
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, *Revenue);
        revenue.assign(buffer, result.ptr);
    }
    return "ImpressionData{adNetwork=" + AdNetwork + ", adUnit=" + AdUnit + ", instanceName=" + InstanceName +
           ", revenue=" + revenue + "}";
}

}  // namespace Torvik::AdsSdk
