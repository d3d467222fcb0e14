#pragma once
// The keys the game installs for the kit, written out so the kit's tests read like the saved
// state they check.

#include "platform/vehicle/KitKeys.h"

namespace Torvik::Vehicle::Testing {

inline KitKeys TestKitKeys() {
    return {.LevelId = "LevelID",
            .CompletedPrefix = "Completed",
            .StarPrefix = "Star",
            .MinutesPrefix = "Minutes",
            .SecondsPrefix = "Seconds",
            .TotalPassed = "TotalPassed",
            .TotalFailed = "TotalFailed",
            .PassedLevels = "PassedLevels",
            .TotalCollisions = "TotalCollisions",
            .Coins = "Coins",
            .LevelXp = "LevelXP",
            .CarId = "CarID",
            .CarColorPrefix = "CarColor",
            .EnginePrefix = "Engine",
            .SpeedPrefix = "Speed",
            .BrakePrefix = "Brake"};
}

}  // namespace Torvik::Vehicle::Testing
