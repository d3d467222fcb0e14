#pragma once
// The saved-state keys the kit's level pieces, car selector, colour loader and upgrade shop
// read and write. The kit holds no key text of its
// own: the game installs the keys of its key table once at start-up, so every key lives in one
// place. Until keys are installed the level pieces record nothing (with one warning).

#include <string_view>

namespace Torvik::Vehicle {

struct KitKeys {
    std::string_view LevelId;          ///< integer, the zero-based level being played (read)
    std::string_view CompletedPrefix;  ///< + level index: 1 once passed
    std::string_view StarPrefix;       ///< + level index: best star count
    std::string_view MinutesPrefix;    ///< + level index: best time, whole minutes
    std::string_view SecondsPrefix;    ///< + level index: best time, seconds left over
    std::string_view TotalPassed;
    std::string_view TotalFailed;
    std::string_view PassedLevels;
    std::string_view TotalCollisions;
    std::string_view Coins;
    std::string_view LevelXp;
    std::string_view CarId;            ///< integer, the car whose paint and upgrades apply
    std::string_view CarColorPrefix;   ///< + car number: palette entry of its paint
    std::string_view EnginePrefix;     ///< + car number: upgrade steps bought
    std::string_view SpeedPrefix;
    std::string_view BrakePrefix;

    /// Installs the keys every level piece uses; the texts must outlive their use (the game's
    /// table constants do). Passing a default-constructed KitKeys uninstalls them.
    static void Use(const KitKeys& keys);
    static const KitKeys& Current();
    /// True when keys are installed; otherwise warns once, naming `who`, and returns false.
    static bool Ready(std::string_view who);
};

}  // namespace Torvik::Vehicle
