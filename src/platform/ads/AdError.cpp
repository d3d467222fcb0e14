/*
 * Turns an SDK failure into one line of text; the doubled braces print as single ones.
 */
#include "platform/ads/AdError.h"

#include <fmt/format.h>

namespace Torvik::AdsSdk {

std::string AdError::ToString() const { return fmt::format("AdError{{code={}, description={}}}", Code, Description); }

}  // namespace Torvik::AdsSdk
