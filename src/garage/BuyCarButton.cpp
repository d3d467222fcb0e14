/*
 * Supplies the car-specific half of a purchase: the price and the ownership record both come from
 * whichever car the linked catalogue is showing when they are asked for.
 */
#include "garage/BuyCarButton.h"

#include "core/MenuUIEvents.h"
#include "garage/CarSelection.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/store/SavedState.h"

#include <string>

namespace Torvik::Menu {

void BuyCarButton::RewardedBuy() {
    BuyButton::RewardedBuy();
    // This path makes no wallet call whose payment announcement would trigger Buy, so it is called
    // directly.
    Buy();
}

void BuyCarButton::Buy() {
    auto* selection = _carSelection.Get();
    if (!selection) {
        Engine::Log::Error("BuyCarButton on \"{}\" has no _carSelection; the purchase is not recorded.", Object().Path());
        return;
    }
    // The flag must be saved before the hub call: CarSelection answers that event by checking
    // ownership and ignores a car not yet marked.
    Store::SavedState::SetInt(SavedKeys::Indexed(BoughtKey, selection->GetCarIndex()), 1);
    MenuUIEvents::SendOnEndChoosingCar();
}

int BuyCarButton::GetPrice() {
    auto* selection = _carSelection.Get();
    return selection ? selection->CurrentPrice() : 0;
}

void BuyCarButton::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    BuyButton::Configure(f, ctx);
    if (f.contains("_carSelection")) ctx.ResolveComponent(f["_carSelection"], _carSelection);
}

}  // namespace Torvik::Menu
