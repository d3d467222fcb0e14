/*
 * Advances the saved index without checking for the last level; LevelsSetup turns an index past
 * the end back to 0.
 */
#include "game/levels/NextLevelButton.h"

#include "core/SavedKeys.h"
#include "platform/engine/Math.h"
#include "platform/store/SavedState.h"

namespace Torvik::Game {

void NextLevelButton::IncreaseLevelIndex() {
    Store::SavedState::SetInt(SavedKeys::LevelIdKey,
                              Engine::SaturatingAdd(Store::SavedState::GetInt(SavedKeys::LevelIdKey, 1), 1));
}

}  // namespace Torvik::Game
