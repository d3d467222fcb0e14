#pragma once
// The advertising components that content files may name.

namespace Torvik::Ads {

/// "AdInitializator", "ISController", "WindowOffBanner", and the designer-callable "AdInitializator.ShowBanner".
void RegisterAdsTypes();

}  // namespace Torvik::Ads
