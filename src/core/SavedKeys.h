#pragma once
// Every saved-state key and key prefix of the game, in one table. Code reads and writes the
// saved state only through these names; a new key is added here first, with its type, its
// writers and its readers. Defaults are not kept here: each reader passes its own at the call,
// because some readers of one key deliberately differ ("LevelID": 0 for some, 1 for others).
//
// Flags are integers: 1 = yes for ownership and progress, 3 = on / 0 = off for the settings
// toggles (whose readers test for exactly 3). Per-item keys are a prefix followed at once by
// the item's index in plain decimal (Indexed below): "BoughtCar0", "Completed12".
//
// Not in the table: the key of each rewarded gate, which is the GUID stored with that gate in
// its scene (designer data, one key per gate).

#include <string>
#include <string_view>

namespace Torvik::SavedKeys {

/// prefix + index in plain decimal, no leading zeros or separator: Indexed("Num", 7) == "Num7".
inline std::string Indexed(std::string_view prefix, int index) {
    std::string key(prefix);
    key += std::to_string(index);
    return key;
}

// ---- Scene flow and launch counting

/// Text, the name of a SceneEnum value ("Levels", or "City" for the free mode and the online
/// variant). Written by SceneLoader when a mode is chosen; read by ModeSetter (default "Levels").
inline constexpr std::string_view CurrentSceneKey = "CurrentScene";
/// Integer counter of garage requests, never reset (a counter despite its name). Raised by
/// SceneLoader on every garage request (read with default 0); read by FirstLaunchAnalyticsEvent
/// (0 = very first launch) and RatePopUp (exactly 2 shows the prompt), both with default 0.
inline constexpr std::string_view IsFirstLaunchKey = "IsFirstLaunch";
/// Integer 0/1. Read by SceneLoader when it starts (default 0), written back unchanged when it is
/// destroyed; nothing acts on it.
inline constexpr std::string_view FirstOnlineKey = "FirstOnline";

// ---- Garage and cars

/// Integer, index into the car catalogue. Written by CarSelection (0 on a first wake, the new
/// index on each saved selection); read by CarSelection and InstantiateCar, which test for the
/// key first (absent = 0); CarSelection's UpdateIndex reads with default 0.
inline constexpr std::string_view CarIndexKey = "CarIndex";
/// + car index. Integer, 1 = owned (default 0). Written by CarSelection (car 0 on every wake, the
/// offer and special cars when unlocked) and BuyCarButton; read by CarSelection.
inline constexpr std::string_view BoughtCarPrefix = "BoughtCar";
/// + value of "CarID". Integer, index into the colour picker's list. Written by ColorPicker; read
/// by the kit's colour loader when a car starts (its own car number in place of "CarID"), which
/// paints the car with that palette entry.
inline constexpr std::string_view CarColorPrefix = "CarColor";
/// + car index. Floats 0..1: hue, saturation, value of the default body colour. Written by
/// CarLoad when it starts; no reader.
inline constexpr std::string_view DHPrefix = "DH";
inline constexpr std::string_view DSPrefix = "DS";
inline constexpr std::string_view DVPrefix = "DV";
/// + car index. Floats 0..1: the default glass colour. Written by CarLoad; no reader.
inline constexpr std::string_view DWindowHPrefix = "DWindowH";
inline constexpr std::string_view DWindowSPrefix = "DWindowS";
inline constexpr std::string_view DWindowVPrefix = "DWindowV";
/// + car index. Floats 0..1: the default neon colour. Written by CarLoad; no reader.
inline constexpr std::string_view DNHPrefix = "DNH";
inline constexpr std::string_view DNSPrefix = "DNS";
inline constexpr std::string_view DNVPrefix = "DNV";
/// Integer car number whose upgrades and paint apply. Written only by the vehicle kit's car
/// selector; read by UpgradeLoader and ColorPicker (default 0).
inline constexpr std::string_view CarIdKey = "CarID";
/// Integer, the last owned car the garage showed: the car driven when the garage is left with a
/// car that is not owned on show. Written by CarSelection when an owned car is shown; read by
/// CarSelection when it wakes (default 0).
inline constexpr std::string_view LastOwnedCarKey = "LastOwnedCar";
/// + value of "CarID". Integers, index into the engine power, top speed and brake power steps.
/// Written only by the vehicle kit's upgrade shop; read by it and by UpgradeLoader (default 0).
inline constexpr std::string_view EnginePrefix = "Engine";
inline constexpr std::string_view SpeedPrefix = "Speed";
inline constexpr std::string_view BrakePrefix = "Brake";

// ---- Levels

/// Integer, zero-based index of the level to play. Written by LevelGUI and QuickLevelButton (the
/// chosen level), LevelsSetup (0 when the stored index is past the last level) and
/// NextLevelButton (stored index + 1). Read with default 0 by LevelLoader, LevelsSetup,
/// FailedLevelStatsPopUp and the kit's LevelManager; with default 1 by FinishedLevelStatsPopUp
/// and NextLevelButton.
inline constexpr std::string_view LevelIdKey = "LevelID";
/// Integer, 1 + the unbroken run of completed levels from index 0. Written and read by
/// TypeOfRaceWindow (default 1).
inline constexpr std::string_view LevelsInProgressKey = "LevelsInProgress";
/// + level index. Presence only (the kit stores 1). Written by the kit's LevelManager on a passed
/// level; tested with has key by TypeOfRaceWindow, LevelGUI and LevelManager.
inline constexpr std::string_view CompletedPrefix = "Completed";
/// + level index. Integer, stars earned (the best run's). Written by the kit's LevelManager; read
/// by LevelGUI and LevelManager (default 0).
inline constexpr std::string_view StarPrefix = "Star";
/// + level index. Floats, the best time split into whole minutes and the seconds left over.
/// Written by the kit's LevelManager; read by FailedLevelStatsPopUp and LevelManager (default 0).
inline constexpr std::string_view MinutesPrefix = "Minutes";
inline constexpr std::string_view SecondsPrefix = "Seconds";
/// Integer lifetime statistics, shown by Statistics (default 0). Written by the kit: its
/// LevelManager on each passed level (TotalPassed, PassedLevels, Coins, LevelXP) or failed level
/// (TotalFailed), its CollisionItem on each counted touch (TotalCollisions).
inline constexpr std::string_view TotalPassedKey = "TotalPassed";
inline constexpr std::string_view TotalFailedKey = "TotalFailed";
inline constexpr std::string_view PassedLevelsKey = "PassedLevels";
inline constexpr std::string_view TotalCollisionsKey = "TotalCollisions";
inline constexpr std::string_view CoinsKey = "Coins";
inline constexpr std::string_view LevelXpKey = "LevelXP";

// ---- City free mode

/// Integer, coins collected in the city over all launches. Raised by DestroyCoin on each pickup
/// (read with default 0); read by CounterCityCoin (default 0).
inline constexpr std::string_view AllCoinCountKey = "AllCoinCount";
/// + the coin's MoneyIndex. Integer, 1 = collected. Written by DestroyCoin on pickup; read by
/// DestroyCoin when the coin starts (default 0).
inline constexpr std::string_view NumPrefix = "Num";
/// + the coin's MoneyIndex. Integer; read by DestroyCoin in place of "Num" + index when that key
/// is absent (default 0); nothing writes it.
inline constexpr std::string_view DNumPrefix = "DNum";

// ---- Vehicle input

/// Integer, a CustomMobileInputType value (MobileSteer 0, MobileArrows 1, Keyboard 3; no 2).
/// Written by CustomInputSystem when it wakes; read by InputSystem when it starts (default 0).
inline constexpr std::string_view ControlTypeKey = "ControlType";

// ---- Settings (toggles: 3 = on, 0 = off; every reader passes default 0)

/// Written by Settings; read by Settings and SettingsLoader.
inline constexpr std::string_view AmbientSoundKey = "AmbientSound";
/// Written by Settings; read by Settings and SettingsLoader.
inline constexpr std::string_view ShaftKey = "Shaft";
/// Written and read by Settings.
inline constexpr std::string_view ColorGradingKey = "colorGrading";
inline constexpr std::string_view ShowFpsKey = "ShowFPS";
inline constexpr std::string_view BloomKey = "Bloom";
/// Read by SettingsLoader (3 enables bloom at scene start); nothing writes it.
inline constexpr std::string_view AmplifyColorKey = "amplifyColor";
/// Written and read by Settings.
inline constexpr std::string_view VSyncKey = "vSync";
/// Integers, indexes into the quality, resolution, anti-aliasing (0..3) and texture size lists.
/// Written by Settings on change; read by Settings (default 0).
inline constexpr std::string_view QualityKey = "Quality";
inline constexpr std::string_view ResolutionKey = "Resolution";
inline constexpr std::string_view AntiAliasingKey = "AntiAliasing";
inline constexpr std::string_view TextureSamplerKey = "TextureSampler";

// ---- Analytics

/// Toggle, 3 = on / 0 = off: whether the player shares analytics. Written by
/// AnalyticsConsent::Set (the settings' switch); read by AnalyticsConsent::Given when the program
/// starts, with default 3 (on until the player turns it off).
inline constexpr std::string_view ShareAnalyticsKey = "ShareAnalytics";

// ---- Rewards

/// Text, local date and time in the culture's general pattern. Written by RewardCountdown when it
/// saves, deleted by its reset; read by RewardCountdown (default: the current time, same pattern).
inline constexpr std::string_view LastSavedTimeKey = "LastSavedTime";
/// Integer whole seconds left. Written by RewardCountdown when it saves, deleted by its reset;
/// read by RewardCountdown (default: the full designer-set duration).
inline constexpr std::string_view LastSavedCountdownKey = "LastSavedCountdown";

}  // namespace Torvik::SavedKeys
