/*
 * Formats a placement for logs; the doubled braces print as single ones.
 */
#include "platform/ads/Placement.h"

#include <fmt/format.h>

namespace Torvik::AdsSdk {

std::string Placement::ToString() const {
    return fmt::format("Placement{{name={}, reward={} x{}}}", Name, RewardName, RewardAmount);
}

}  // namespace Torvik::AdsSdk
