/*
 * Ties the strings used in content to C++ classes and to the methods that content may call. Each
 * class is registered under a type name first, and its callable methods are then added under that
 * same name. The strings are what content depends on: a C++ class can be renamed freely as long as
 * its string stays, while changing a string breaks the content that uses it.
 */
#include "garage/GarageTypes.h"

#include "garage/BuyButton.h"
#include "garage/BuyCarButton.h"
#include "garage/CameraDrag.h"
#include "garage/CameraMove.h"
#include "garage/CarLoad.h"
#include "garage/CarSelection.h"
#include "garage/CarStats.h"
#include "garage/ColorPicker.h"
#include "garage/Lock.h"
#include "garage/MainCamera.h"
#include "garage/MenuCamera.h"
#include "garage/MenuCameraMovement.h"
#include "garage/ObjectRotation.h"
#include "garage/OrbitCamera.h"
#include "garage/PriceLabel.h"
#include "garage/PurchaseConfirmation.h"
#include "garage/Wallet.h"
#include "platform/engine/Template.h"
#include "ui/RateButton.h"
#include "ui/RatePopUp.h"
#include "ui/Star.h"
#include "ui/StartCalls.h"

namespace Torvik::Menu {

using Engine::ComponentTypes;

// Has to run before content naming these types is loaded. A new component needs a Register line
// here, and a Method line for each method that content should be able to call.
void RegisterGarageTypes() {
    ComponentTypes::Register<StartCalls>("StartCalls");
    ComponentTypes::Register<CarSelection>("CarSelection");
    ComponentTypes::Method<&CarSelection::SelectLeft>("CarSelection", "SelectLeft");
    ComponentTypes::Method<&CarSelection::SelectRight>("CarSelection", "SelectRight");
    ComponentTypes::Method<&CarSelection::UpdateIndex>("CarSelection", "UpdateIndex");
    ComponentTypes::Method<&CarSelection::UnlockOfferCar>("CarSelection", "UnlockOfferCar");
    ComponentTypes::Method<&CarSelection::UnlockSpecialCar>("CarSelection", "UnlockSpecialCar");
    // Lock and CarStats list no methods because menu hub events drive them, not calls from
    // content.
    ComponentTypes::Register<Lock>("Lock");
    ComponentTypes::Register<CarStats>("CarStats");
    ComponentTypes::Register<PriceLabel>("PriceLabel");
    ComponentTypes::Register<CarLoad>("CarLoad");
    ComponentTypes::Register<ColorPicker>("ColorPicker");
    // The id passed in is a position in the component's own Colors list, and SetColor refuses one
    // outside it.
    ComponentTypes::Method<&ColorPicker::SetColor>("ColorPicker", "SetColor");

    ComponentTypes::Register<Wallet>("Wallet");
    // Of the wallet's methods only Add is offered to content. It ignores amounts of zero or less,
    // so a call from content cannot lower the balance; spending goes through the buy operation and
    // the upgrade shops.
    ComponentTypes::Method<&Wallet::Add>("Wallet", "Add");
    ComponentTypes::Register<BuyButton>("BuyButton");
    ComponentTypes::Method<&BuyButton::RewardedBuy>("BuyButton", "RewardedBuy");
    ComponentTypes::Register<BuyCarButton>("BuyCarButton");
    ComponentTypes::Method<&BuyCarButton::RewardedBuy>("BuyCarButton", "RewardedBuy");
    ComponentTypes::Method<&BuyCarButton::SendTryCarUnlock>("BuyCarButton", "SendTryCarUnlock");
    // Two components share this class name (the garage's view arrows and the driving orbit), so
    // content names this one by its namespace.
    ComponentTypes::Register<CameraMove>("Menu.CameraMove");
    // The first argument must repeat the namespaced name used in the registration above, not the
    // bare class name.
    ComponentTypes::Method<&CameraMove::MoveLeft>("Menu.CameraMove", "MoveLeft");
    ComponentTypes::Method<&CameraMove::MoveRight>("Menu.CameraMove", "MoveRight");
    ComponentTypes::Register<OrbitCamera>("OrbitCamera");
    ComponentTypes::Register<CameraDrag>("CameraDrag");
    ComponentTypes::Method<&CameraDrag::SetAngles>("CameraDrag", "SetAngles");
    // These need no callable methods: ObjectRotation and MenuCameraMovement poll the pointer each
    // frame, and MenuCamera acts once at start.
    ComponentTypes::Register<ObjectRotation>("ObjectRotation");
    ComponentTypes::Register<MenuCameraMovement>("MenuCameraMovement");
    ComponentTypes::Register<MenuCamera>("MenuCamera");
    ComponentTypes::Register<MainCamera>("MainCamera");

    ComponentTypes::Register<RatePopUp>("RatePopUp");
    ComponentTypes::Register<Star>("Star");
    ComponentTypes::Method<&Star::SendNumber>("Star", "SendNumber");
    ComponentTypes::Register<RateButton>("RateButton");
    ComponentTypes::Method<&RateButton::CheckRateAttendance>("RateButton", "CheckRateAttendance");
    ComponentTypes::Method<&RateButton::OpenRatePage>("RateButton", "OpenRatePage");

    ComponentTypes::Register<PurchaseConfirmation>("PurchaseConfirmation");
    // Meant for the dialog's buttons. Both do nothing when no question is open, so a repeated
    // press is harmless. Ask is left out because requests reach it through the menu hub.
    ComponentTypes::Method<&PurchaseConfirmation::Confirm>("PurchaseConfirmation", "Confirm");
    ComponentTypes::Method<&PurchaseConfirmation::Cancel>("PurchaseConfirmation", "Cancel");
}

}  // namespace Torvik::Menu
