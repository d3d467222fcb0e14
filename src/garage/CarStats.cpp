/*
 * Writes either "OWNED" or the price into a status label, depending on whether CarSelection counts
 * the car at _index as owned. Enabling the panel subscribes Refresh to the end-of-choosing event
 * and runs it once; disabling it unsubscribes.
 */
#include "garage/CarStats.h"

#include "core/MenuUIEvents.h"
#include "garage/CarSelection.h"
#include "platform/engine/Template.h"
#include "platform/ui/TextLabel.h"

#include <string>

namespace Torvik::Menu {

void CarStats::Refresh() {
    auto* status = _statusText.Get();
    // An unset or unresolved label makes a refresh do nothing.
    if (!status) return;
    if (CarSelection::IsOwned(_index)) {
        status->SetText("<b>OWNED</b>");
        status->Color = {0.49f, 0.86f, 0.44f, 1.0f};
    } else {
        // A _price of 250 gives "<b>250 $</b>".
        status->SetText("<b>" + std::to_string(_price) + " $</b>");
        status->Color = {1.0f, 0.62f, 0.18f, 1.0f};
    }
}

void CarStats::OnEnabled() {
    MenuUIEvents::AddOnEndChoosingCar(Handler<>::Bind<&CarStats::Refresh>(this));
    // Events sent while the panel was disabled were not heard, so the text is brought up to date
    // here.
    Refresh();
}

void CarStats::OnDisabled() { MenuUIEvents::RemoveOnEndChoosingCar(Handler<>::Bind<&CarStats::Refresh>(this)); }

void CarStats::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    // A missing key keeps the current value, 0 at first.
    _index = f.value("_index", _index);
    _price = f.value("_price", _price);
    if (f.contains("_statusText")) ctx.ResolveComponent(f["_statusText"], _statusText);
}

}  // namespace Torvik::Menu
