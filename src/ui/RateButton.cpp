/*
 * Keeps the latest rating announced on the menu hub and acts on it only at a press: the rating
 * goes to analytics, and a high one also opens the store page.
 */
#include "ui/RateButton.h"

#include "core/AnalyticsEvents.h"
#include "core/MenuUIEvents.h"
#include "platform/engine/Application.h"
#include "ui/LinkButton.h"

namespace Torvik::Menu {

void RateButton::OnStart() {
    MenuUIEvents::AddOnStarChanged(Handler<int>::Bind<&RateButton::SetStars>(this));
    _subscribed = true;
}

void RateButton::OnDestroyed() {
    if (_subscribed) MenuUIEvents::RemoveOnStarChanged(Handler<int>::Bind<&RateButton::SetStars>(this));
}

void RateButton::CheckRateAttendance() {
    // A press before any rating was announced reports 0 and opens nothing.
    Analytics::AnalyticsEvents::SendRateChanged(_stars);
    if (_stars >= 4) OpenRatePage();
}

void RateButton::OpenRatePage() {
    const std::string id = LinkButton::PackageIdentifier();
    // Without an identifier there is no page to address.
    if (id.empty()) return;
    Engine::Application::OpenUrl(LinkButton::RatePagePrefix + id);
}

}  // namespace Torvik::Menu
