#include "game/levels/NextLevelButton.h"

#include "platform/store/SavedState.h"

namespace Torvik::Game {

void NextLevelButton::IncreaseLevelIndex() {
    Store::SavedState::SetInt("LevelID", Store::SavedState::GetInt("LevelID", 1) + 1);
}

}  // namespace Torvik::Game
