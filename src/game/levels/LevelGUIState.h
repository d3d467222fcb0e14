#pragma once
// What a level button of the garage's levels window shows.

namespace Torvik::Game {

enum class LevelGUIState { Completed = 0, InProgress = 1, Locked = 2 };

}  // namespace Torvik::Game
