/*
 * Ties the names used in content to the kit's C++ components and to those of their methods that
 * scenes may call. The physics types are registered in the same call, so one call covers the kit
 * and the bodies and wheels it drives. Components are registered by type, methods by member
 * pointer plus two strings, the component's name and the method's. The compiler checks the member
 * pointer but not the strings, so renaming a class or method here leaves content working only
 * while its strings stay as they are.
 */
#include "platform/vehicle/Vehicle.h"

#include "platform/engine/Template.h"
#include "platform/physics/Physics.h"
#include "platform/vehicle/CameraManager.h"
#include "platform/vehicle/CarSelector.h"
#include "platform/vehicle/CheckpointMarker.h"
#include "platform/vehicle/CollisionItem.h"
#include "platform/vehicle/ColorLoader.h"
#include "platform/vehicle/KeyboardDriver.h"
#include "platform/vehicle/LevelManager.h"
#include "platform/vehicle/SteeringWheel.h"
#include "platform/vehicle/TrailerConnection.h"
#include "platform/vehicle/TrailerLights.h"
#include "platform/vehicle/UpgradeShop.h"
#include "platform/vehicle/VehicleAudio.h"
#include "platform/vehicle/VehicleController.h"

namespace Torvik::Vehicle {

void RegisterTypes() {
    using Engine::ComponentTypes;
    Physics::RegisterTypes();
    ComponentTypes::Register<VehicleController>("VehicleController");
    ComponentTypes::Register<CameraManager>("CameraManager");
    ComponentTypes::Register<SteeringWheel>("SteeringWheel");
    ComponentTypes::Register<TrailerLights>("TrailerLights");
    ComponentTypes::Register<TrailerConnection>("TrailerConnection");
    ComponentTypes::Register<CheckpointMarker>("CheckpointMarker");
    ComponentTypes::Register<LevelManager>("LevelManager");
    ComponentTypes::Register<LevelFinish>("LevelFinish");
    ComponentTypes::Register<CollisionItem>("CollisionItem");
    ComponentTypes::Register<ColorLoader>("ColorLoader");
    ComponentTypes::Register<CarSelector>("CarSelector");
    ComponentTypes::Register<UpgradeShop>("UpgradeShop");
    // Buy takes a Part, so these wrappers without arguments give each part an operation of its own
    // for a button to call.
    ComponentTypes::Method<&UpgradeShop::BuyEngine>("UpgradeShop", "BuyEngine");
    ComponentTypes::Method<&UpgradeShop::BuySpeed>("UpgradeShop", "BuySpeed");
    ComponentTypes::Method<&UpgradeShop::BuyBrake>("UpgradeShop", "BuyBrake");
    ComponentTypes::Register<VehicleAudio>("VehicleAudio");
    ComponentTypes::Register<KeyboardDriver>("KeyboardDriver");
    ComponentTypes::Register<WheelVisual>("WheelVisual");
    ComponentTypes::Register<ChaseCamera>("ChaseCamera");

    // Operations scenes may wire to buttons and events.
    ComponentTypes::Method<&CameraManager::NextCamera>("CameraManager", "NextCamera");
    ComponentTypes::Method<&CameraManager::ActivateCamera>("CameraManager", "ActivateCamera");
    ComponentTypes::Method<&CameraManager::SetAllowCameraChange>("CameraManager", "SetAllowCameraChange");
    ComponentTypes::Method<&SteeringWheel::Restart>("SteeringWheel", "Restart");
    ComponentTypes::Method<&TrailerLights::SetActive>("TrailerLights", "SetActive");
    ComponentTypes::Method<&LevelManager::PassLevel>("LevelManager", "PassLevel");
    ComponentTypes::Method<&LevelManager::FailLevel>("LevelManager", "FailLevel");
    ComponentTypes::Method<&LevelManager::AddTouch>("LevelManager", "AddTouch");
    ComponentTypes::Method<&VehicleController::Halt>("VehicleController", "Halt");
    // Setting the power to 0 only removes the drive and the car can still coast, while Halt also
    // brakes and locks the rear wheels. This one can be undone by setting a new power.
    ComponentTypes::Method<&VehicleController::SetEnginePower>("VehicleController", "SetEnginePower");
    // Takes the wanted state and does not toggle: false is needed to release the brake again.
    ComponentTypes::Method<&VehicleController::SetHandBrake>("VehicleController", "SetHandBrake");
}

}  // namespace Torvik::Vehicle
