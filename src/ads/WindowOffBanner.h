#pragma once
// Marks a window of the menus; it does nothing, and in particular it leaves the banner alone.

#include "platform/engine/Component.h"

namespace Torvik::Ads {

class WindowOffBanner : public Engine::Component {};

}  // namespace Torvik::Ads
