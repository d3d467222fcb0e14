/*
 * Stores the choice as 3 for on and 0 for off, and passes a change to the current backend if there
 * is one.
 */
#include "analytics/AnalyticsConsent.h"

#include "core/SavedKeys.h"
#include "platform/analytics/AnalyticsBackend.h"
#include "platform/store/SavedState.h"

namespace Torvik::Analytics {

namespace {
constexpr int On = 3, Off = 0;
}

// With nothing saved this is true; a stored number other than 3 counts as off.
bool AnalyticsConsent::Given() { return Store::SavedState::GetInt(SavedKeys::ShareAnalyticsKey, On) == On; }

void AnalyticsConsent::Set(bool given) {
    Store::SavedState::SetInt(SavedKeys::ShareAnalyticsKey, given ? On : Off);
    if (auto* backend = AnalyticsSdk::AnalyticsBackend::Current()) backend->SetSharingAllowed(given);
}

}  // namespace Torvik::Analytics
