#include "garage/GarageTypes.h"

#include "garage/BuyButton.h"
#include "garage/BuyCarButton.h"
#include "garage/CarLoad.h"
#include "garage/CarSelection.h"
#include "garage/CarStats.h"
#include "garage/ColorPicker.h"
#include "garage/Lock.h"
#include "garage/PriceLabel.h"
#include "garage/PurchaseConfirmation.h"
#include "garage/Wallet.h"
#include "platform/engine/Template.h"
#include "ui/StartCalls.h"

namespace Torvik::Menu {

using Engine::ComponentTypes;

void RegisterGarageTypes() {
    ComponentTypes::Register<StartCalls>("StartCalls");
    ComponentTypes::Register<CarSelection>("CarSelection");
    ComponentTypes::Method<&CarSelection::SelectLeft>("CarSelection", "SelectLeft");
    ComponentTypes::Method<&CarSelection::SelectRight>("CarSelection", "SelectRight");
    ComponentTypes::Method<&CarSelection::UpdateIndex>("CarSelection", "UpdateIndex");
    ComponentTypes::Method<&CarSelection::UnlockOfferCar>("CarSelection", "UnlockOfferCar");
    ComponentTypes::Method<&CarSelection::UnlockSpecialCar>("CarSelection", "UnlockSpecialCar");
    ComponentTypes::Register<Lock>("Lock");
    ComponentTypes::Register<CarStats>("CarStats");
    ComponentTypes::Register<PriceLabel>("PriceLabel");
    ComponentTypes::Register<CarLoad>("CarLoad");
    ComponentTypes::Register<ColorPicker>("ColorPicker");
    ComponentTypes::Method<&ColorPicker::SetColor>("ColorPicker", "SetColor");

    ComponentTypes::Register<Wallet>("Wallet");
    ComponentTypes::Register<BuyButton>("BuyButton");
    ComponentTypes::Method<&BuyButton::RewardedBuy>("BuyButton", "RewardedBuy");
    ComponentTypes::Register<BuyCarButton>("BuyCarButton");
    ComponentTypes::Method<&BuyCarButton::RewardedBuy>("BuyCarButton", "RewardedBuy");
    ComponentTypes::Method<&BuyCarButton::SendTryCarUnlock>("BuyCarButton", "SendTryCarUnlock");
    ComponentTypes::Register<PurchaseConfirmation>("PurchaseConfirmation");
    ComponentTypes::Method<&PurchaseConfirmation::Confirm>("PurchaseConfirmation", "Confirm");
    ComponentTypes::Method<&PurchaseConfirmation::Cancel>("PurchaseConfirmation", "Cancel");
}

}  // namespace Torvik::Menu
