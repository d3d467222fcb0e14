/*
 * Fills the engine's component table with the names content files use for the game's components
 * and for the methods their controls may call. Register ties a type name to a class, and Method
 * ties a type name and a method name to a member function. The strings are therefore part of the
 * content format: renaming a C++ class is harmless while its string stays, but changing a string
 * breaks the content that uses it. RegisterGameTypes has to run before content naming these types
 * is loaded.
 */
#include "game/GameTypes.h"

#include "game/AutopilotRoute.h"
#include "game/CameraMove.h"
#include "game/CameraSwitch.h"
#include "game/CarFlip.h"
#include "game/CarCameraRig.h"
#include "game/CollidableObject.h"
#include "game/CounterCityCoin.h"
#include "game/CustomInputSystem.h"
#include "game/DeathZoneCollision.h"
#include "game/DestroyCoin.h"
#include "game/DragCamera.h"
#include "game/InputSystem.h"
#include "game/InstantiateCar.h"
#include "game/OnlineMode.h"
#include "game/OnlineRandomizer.h"
#include "game/RoadRecovery.h"
#include "game/SkidMarks.h"
#include "game/SmoothFollow.h"
#include "game/Trailer.h"
#include "game/TrailerCamera.h"
#include "game/UpgradeLoader.h"
#include "game/levels/ArrowPointer.h"
#include "game/levels/CheckpointManager.h"
#include "game/levels/DeathZoneReset.h"
#include "game/levels/RouteGuide.h"
#include "game/levels/FailedLevelStatsPopUp.h"
#include "game/levels/Finish.h"
#include "game/levels/FinishedLevelStatsPopUp.h"
#include "game/levels/LevelGUI.h"
#include "game/levels/LevelGUIData.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/LevelsWindow.h"
#include "game/levels/LevelStatusPopUp.h"
#include "game/levels/LevelsSetup.h"
#include "game/levels/LvlsPoint.h"
#include "game/levels/ModeSetter.h"
#include "game/levels/NextLevelButton.h"
#include "game/levels/Statistics.h"
#include "game/levels/Timer.h"
#include "game/levels/TypeOfRaceWindow.h"
#include "platform/engine/Template.h"
#include "ui/CanvasSelection.h"
#include "ui/ExtendedButton.h"
#include "ui/LeaveCancelButton.h"
#include "ui/LeaveLevelPopup.h"
#include "ui/LevelsWindowButton.h"
#include "ui/LinkButton.h"
#include "ui/PauseButton.h"
#include "ui/PlayButton.h"
#include "ui/PopUp.h"
#include "ui/QuickLevelButton.h"
#include "ui/TypeOfRaceButton.h"

namespace Torvik::Game {

using Engine::ComponentTypes;

// Each Method line repeats the type name given to a Register line above it, so the two strings
// must be changed together. A new component needs its Register line here, and a Method line for
// each function a control should call.
void RegisterGameTypes() {
    // Driving
    ComponentTypes::Register<InputSystem>("InputSystem");
    // The subclass has a name of its own. Content that picks it gets the InputSystem behaviour and
    // also saves its control scheme on wake.
    ComponentTypes::Register<CustomInputSystem>("CustomInputSystem");
    // The throttle methods set a value that lasts until another call changes it, so a pedal needs
    // ThrottleRelease bound to its release as well as its press method. In keyboard mode
    // InputSystem::OnUpdate overwrites these values while it has a car.
    ComponentTypes::Method<&InputSystem::ThrottleForward>("InputSystem", "ThrottleForward");
    ComponentTypes::Method<&InputSystem::ThrottleBackwards>("InputSystem", "ThrottleBackwards");
    ComponentTypes::Method<&InputSystem::HandBrake>("InputSystem", "HandBrake");
    ComponentTypes::Method<&InputSystem::ThrottleRelease>("InputSystem", "ThrottleRelease");
    // Takes a bool for the side: true steers with 1, false with -1. Letting go is a separate call,
    // SteerRelease, because false already means the other side.
    ComponentTypes::Method<&InputSystem::Steer>("InputSystem", "Steer");
    ComponentTypes::Method<&InputSystem::SteerRelease>("InputSystem", "SteerRelease");
    // Takes the held state, so one method serves both press (true) and release (false). It sets
    // the hand brake flag, while the HandBrake method above changes only the throttle value.
    ComponentTypes::Method<&InputSystem::Brake>("InputSystem", "Brake");
    ComponentTypes::Register<InstantiateCar>("InstantiateCar");
    ComponentTypes::Register<UpgradeLoader>("UpgradeLoader");
    ComponentTypes::Register<SmoothFollow>("SmoothFollow");
    ComponentTypes::Method<&SmoothFollow::SetDistance>("SmoothFollow", "SetDistance");
    ComponentTypes::Method<&SmoothFollow::SetHeight>("SmoothFollow", "SetHeight");
    ComponentTypes::Register<CameraSwitch>("CameraSwitch");
    ComponentTypes::Method<&CameraSwitch::NextCamera>("CameraSwitch", "NextCamera");
    ComponentTypes::Register<TrailerCamera>("TrailerCamera");
    ComponentTypes::Register<Trailer>("Trailer");
    ComponentTypes::Method<&Trailer::SetActive>("Trailer", "SetActive");
    // This type and CollidableObject list no methods because physics callbacks drive them, not
    // controls.
    ComponentTypes::Register<DeathZoneCollision>("DeathZoneCollision");
    ComponentTypes::Register<CollidableObject>("CollidableObject");
    ComponentTypes::Register<DeathZoneReset>("DeathZoneReset");
    ComponentTypes::Register<SkidMarks>("SkidMarks");
    ComponentTypes::Register<CarFlip>("CarFlip");
    // Flip looks for a car itself when it has none, so the button may be bound before a car has
    // spawned. With the default threshold of 0.5 the car must be tilted by more than 120 degrees;
    // one lying on its side measures about 0 and is left alone.
    ComponentTypes::Method<&CarFlip::Flip>("CarFlip", "Flip");
    ComponentTypes::Register<CameraMove>("CameraMove");
    ComponentTypes::Register<DragCamera>("DragCamera");
    // Bind it with true on press and false on release; the camera keeps the last state it was
    // given.
    ComponentTypes::Method<&DragCamera::EnableDrag>("DragCamera", "EnableDrag");
    // Content gives this type only its offsets and damping, since the car comes from the spawn
    // event.
    ComponentTypes::Register<CarCameraRig>("CarCameraRig");
    ComponentTypes::Register<RoadRecovery>("RoadRecovery");
    ComponentTypes::Register<AutopilotRoute>("AutopilotRoute");

    // The free city
    ComponentTypes::Register<DestroyCoin>("DestroyCoin");
    // The coin's own update already calls Spin each frame, so a call bound here turns it a further
    // 5 degrees.
    ComponentTypes::Method<&DestroyCoin::Spin>("DestroyCoin", "Spin");
    ComponentTypes::Register<CounterCityCoin>("CounterCityCoin");
    // Lets a control reread the total at once, even while the key does not exist; the count then
    // shows as 0.
    ComponentTypes::Method<&CounterCityCoin::Refresh>("CounterCityCoin", "Refresh");
    ComponentTypes::Register<OnlineMode>("OnlineMode");
    ComponentTypes::Method<&OnlineMode::ActivateOnline>("OnlineMode", "ActivateOnline");
    ComponentTypes::Method<&OnlineMode::SendTryOnlineEvent>("OnlineMode", "SendTryOnlineEvent");
    ComponentTypes::Method<&OnlineMode::SendOnlineEvent>("OnlineMode", "SendOnlineEvent");
    ComponentTypes::Register<OnlineRandomizer>("OnlineRandomizer");

    // Levels
    ComponentTypes::Register<ModeSetter>("ModeSetter");
    ComponentTypes::Register<LevelsSetup>("LevelsSetup");
    ComponentTypes::Register<LevelLoader>("LevelLoader");
    ComponentTypes::Register<CheckpointManager>("CheckpointManager");
    ComponentTypes::Method<&CheckpointManager::NextCheckpoint>("CheckpointManager", "NextCheckpoint");
    // ArrowPointer, RouteGuide and Finish get no methods here, so content can create them but has
    // no entry in this table to call on them.
    ComponentTypes::Register<ArrowPointer>("ArrowPointer");
    ComponentTypes::Register<RouteGuide>("RouteGuide");
    ComponentTypes::Register<Finish>("Finish");
    ComponentTypes::Register<NextLevelButton>("NextLevelButton");
    ComponentTypes::Method<&NextLevelButton::IncreaseLevelIndex>("NextLevelButton", "IncreaseLevelIndex");
    ComponentTypes::Register<FinishedLevelStatsPopUp>("FinishedLevelStatsPopUp");
    ComponentTypes::Register<LevelStatusPopUp>("LevelStatusPopUp");
    ComponentTypes::Register<FailedLevelStatsPopUp>("FailedLevelStatsPopUp");
    ComponentTypes::Register<LvlsPoint>("LvlsPoint");
    ComponentTypes::Method<&LvlsPoint::Collect>("LvlsPoint", "Collect");
    ComponentTypes::Register<Timer>("Timer");
    ComponentTypes::Register<Statistics>("Statistics");
    ComponentTypes::Method<&Statistics::LoadState>("Statistics", "LoadState");

    // Popups and buttons
    ComponentTypes::Register<PopUp>("PopUp");
    ComponentTypes::Method<&PopUp::EnablePopUp>("PopUp", "EnablePopUp");
    ComponentTypes::Method<&PopUp::DisablePopUp>("PopUp", "DisablePopUp");
    ComponentTypes::Register<ExtendedButton>("ExtendedButton");
    ComponentTypes::Method<&ExtendedButton::Disable>("ExtendedButton", "Disable");
    ComponentTypes::Method<&ExtendedButton::DisableForSeconds>("ExtendedButton", "DisableForSeconds");
    ComponentTypes::Register<PauseButton>("PauseButton");
    ComponentTypes::Method<&PauseButton::ShowPopUp>("PauseButton", "ShowPopUp");
    ComponentTypes::Register<LeaveCancelButton>("LeaveCancelButton");
    ComponentTypes::Method<&LeaveCancelButton::HidePopUp>("LeaveCancelButton", "HidePopUp");
    ComponentTypes::Register<LeaveLevelPopup>("LeaveLevelPopup");
    // The function belongs to PopUp but is listed again under this type's name, for content that
    // names LeaveLevelPopup. EnablePopUp is listed under "PopUp" alone.
    ComponentTypes::Method<&PopUp::DisablePopUp>("LeaveLevelPopup", "DisablePopUp");
    // Content names leave out the C++ namespace, here and for the Menu types below, so a name has
    // to be unique across namespaces.
    ComponentTypes::Register<Menu::CanvasSelection::CanvasSelection>("CanvasSelection");
    ComponentTypes::Register<Menu::PlayButton>("PlayButton");
    ComponentTypes::Method<&Menu::PlayButton::SendDriveEvent>("PlayButton", "SendDriveEvent");
    ComponentTypes::Register<Menu::QuickLevelButton>("QuickLevelButton");
    ComponentTypes::Register<LevelGUIData>("LevelGUIData");
    ComponentTypes::Register<LevelGUI>("LevelGUI");
    ComponentTypes::Register<TypeOfRaceWindow>("TypeOfRaceWindow");
    ComponentTypes::Method<&TypeOfRaceWindow::ShowLevelsWindow>("TypeOfRaceWindow", "ShowLevelsWindow");
    ComponentTypes::Method<&TypeOfRaceWindow::SendTrafficEvent>("TypeOfRaceWindow", "SendTrafficEvent");
    ComponentTypes::Register<LevelsWindow>("LevelsWindow");
    ComponentTypes::Method<&LevelsWindow::SendFirstLevelEvent>("LevelsWindow", "SendFirstLevelEvent");
    ComponentTypes::Register<Menu::TypeOfRaceButton>("TypeOfRaceButton");
    ComponentTypes::Method<&Menu::TypeOfRaceButton::ShowPopUp>("TypeOfRaceButton", "ShowPopUp");
    // HidePopUp is also listed for LeaveCancelButton and LevelsWindowButton. The type name in each
    // call tells them apart, so each entry leads to its own class's function.
    ComponentTypes::Method<&Menu::TypeOfRaceButton::HidePopUp>("TypeOfRaceButton", "HidePopUp");
    ComponentTypes::Register<Menu::LevelsWindowButton>("LevelsWindowButton");
    ComponentTypes::Method<&Menu::LevelsWindowButton::HidePopUp>("LevelsWindowButton", "HidePopUp");
    // Belongs to the QuickLevelButton registered further up, before the level windows; keep the
    // two strings the same.
    ComponentTypes::Method<&Menu::QuickLevelButton::StartLevel>("QuickLevelButton", "StartLevel");
    ComponentTypes::Register<Menu::LinkButton>("LinkButton");
    ComponentTypes::Method<&Menu::LinkButton::Open>("LinkButton", "Open");
    ComponentTypes::Method<&Menu::LinkButton::OpenRatePage>("LinkButton", "OpenRatePage");
}

}  // namespace Torvik::Game
