/*
 * At start, picks one value from each tuning table and passes it to the vehicle controller on the
 * same object. Pick builds a key from a prefix and the saved car id, reads the level stored there,
 * and returns false when the table has no such entry, so that setter is skipped.
 */
#include "game/UpgradeLoader.h"

#include "core/SavedKeys.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/store/SavedState.h"
#include "platform/vehicle/VehicleController.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Torvik::Game {

using Store::SavedState;

namespace {
// The table value for the saved level; a level outside the table keeps the controller's value.
bool Pick(const std::vector<float>& table, std::string_view prefix, float& out) {
    std::string key = SavedKeys::Indexed(prefix, SavedState::GetInt(SavedKeys::CarIdKey, 0));
    int level = SavedState::GetInt(key, 0);
    // This also guards the index below: a table of 3 accepts levels 0 to 2, and an empty table
    // refuses even the default level 0.
    if (level < 0 || level >= static_cast<int>(table.size())) {
        Engine::Log::Warning("Upgrade level {} under \"{}\" is outside its table of {}; keeping the car's own value.",
                             level, key, table.size());
        return false;
    }
    out = table[level];
    return true;
}
}  // namespace

void UpgradeLoader::OnStart() {
    std::string scene = Engine::SceneManager::ActiveName();
    // The match is case-sensitive and on any part of the name, so a scene called MainMenu leaves
    // car null and applies nothing.
    if (scene.find("Garage") != std::string::npos || scene.find("Menu") != std::string::npos) return;
    car = GetComponent<Vehicle::VehicleController>();
    if (!car) {
        Engine::Log::Warning("UpgradeLoader on \"{}\" has no vehicle controller beside it.", Object().Path());
        return;
    }
    float v = 0.0f;
    if (Pick(enginePower, SavedKeys::EnginePrefix, v)) car->SetEnginePower(v);
    if (Pick(maxSpeed, SavedKeys::SpeedPrefix, v)) car->SetMaxSpeed(v);
    if (Pick(brakeUpgrade, SavedKeys::BrakePrefix, v)) car->SetBrakePower(v);
}

void UpgradeLoader::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    if (f.contains("enginePower")) enginePower = f["enginePower"].get<std::vector<float>>();
    if (f.contains("maxSpeed")) maxSpeed = f["maxSpeed"].get<std::vector<float>>();
    if (f.contains("brakeUpgrade")) brakeUpgrade = f["brakeUpgrade"].get<std::vector<float>>();
}

}  // namespace Torvik::Game
