/*
 * Turns one ad's details into a log line, joining width and height as in size=320x50.
 */
#include "platform/ads/AdInfo.h"

#include <fmt/format.h>

namespace Torvik::AdsSdk {

std::string AdInfo::ToString() const {
    return fmt::format("AdInfo{{adUnit={}, adNetwork={}, instanceName={}, size={}x{}}}", AdUnit, AdNetwork,
                       InstanceName, Width, Height);
}

}  // namespace Torvik::AdsSdk
