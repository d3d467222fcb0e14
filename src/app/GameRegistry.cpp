/*
 * Runs the registration calls of the platform and game modules in a fixed order, so that content
 * files can name their types and the scenes can be loaded. The platform's types come first, then
 * the saved-state keys the vehicle kit is to use, then the game's types and its scenes. It keeps
 * no state and only forwards calls.
 */
#include "app/GameRegistry.h"

#include "ads/AdsTypes.h"
#include "analytics/AnalyticsTypes.h"
#include "core/SavedKeys.h"
#include "game/GameTypes.h"
#include "garage/GarageTypes.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderTypes.h"
#include "platform/rig/Rig.h"
#include "platform/ui/UI.h"
#include "platform/vehicle/KitKeys.h"
#include "platform/vehicle/Vehicle.h"
#include "scenes/GameScenes.h"
#include "settings/SettingsTypes.h"

namespace Torvik::App {

void RegisterGame() {
    Render::RegisterTypes();
    UI::RegisterTypes();
    Audio::RegisterTypes();
    Physics::RegisterTypes();
    Vehicle::RegisterTypes();
    Rig::RegisterTypes();
    // The kit records level results under the game's keys.
    Vehicle::KitKeys::Use({.LevelId = SavedKeys::LevelIdKey,
                           .CompletedPrefix = SavedKeys::CompletedPrefix,
                           .StarPrefix = SavedKeys::StarPrefix,
                           .MinutesPrefix = SavedKeys::MinutesPrefix,
                           .SecondsPrefix = SavedKeys::SecondsPrefix,
                           .TotalPassed = SavedKeys::TotalPassedKey,
                           .TotalFailed = SavedKeys::TotalFailedKey,
                           .PassedLevels = SavedKeys::PassedLevelsKey,
                           .TotalCollisions = SavedKeys::TotalCollisionsKey,
                           .Coins = SavedKeys::CoinsKey,
                           .LevelXp = SavedKeys::LevelXpKey,
                           .CarId = SavedKeys::CarIdKey,
                           .CarColorPrefix = SavedKeys::CarColorPrefix,
                           .EnginePrefix = SavedKeys::EnginePrefix,
                           .SpeedPrefix = SavedKeys::SpeedPrefix,
                           .BrakePrefix = SavedKeys::BrakePrefix});
    // Follows KitKeys::Use, so the kit already has the game's keys when its proving ground is
    // registered.
    Vehicle::RegisterProvingGround();
    Scenes::RegisterSceneFlowTypes();
    Ads::RegisterAdsTypes();
    Analytics::RegisterAnalyticsTypes();
    Game::RegisterGameTypes();
    Menu::RegisterGarageTypes();
    Menu::RegisterSettingsTypes();
    // Last, so that the component types registered above are known before any scene that may use
    // them. A new module's types belong above this call.
    Scenes::RegisterGameScenes();
}

}  // namespace Torvik::App
