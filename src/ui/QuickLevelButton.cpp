/*
 * Hands the chosen level over through saved state: the index is stored first, then the load is
 * requested.
 */
#include "ui/QuickLevelButton.h"

#include "core/SavedKeys.h"
#include "core/SceneEvents.h"
#include "platform/store/SavedState.h"

#include <nlohmann/json.hpp>

namespace Torvik::Menu {

void QuickLevelButton::StartLevel() {
    // Levels count from one and the stored index from zero, so level 1 is stored as 0.
    Store::SavedState::SetInt(SavedKeys::LevelIdKey, _levelNumber - 1);
    SceneEvents::SendLoadLevels();
}

void QuickLevelButton::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    _levelNumber = f.value("_levelNumber", _levelNumber);
}

}  // namespace Torvik::Menu
