/*
 * Works out a level button's state once, at start, from the saved completion keys, then paints its
 * stars and face and hooks up the click. The level number is one-based on the button but
 * zero-based in every saved key, hence the "level - 1" throughout. A click stores that index and
 * announces the levels mode.
 */
#include "game/levels/LevelGUI.h"

#include "core/SavedKeys.h"
#include "core/SceneEvents.h"
#include "game/levels/LevelGUIData.h"
#include "platform/engine/Template.h"
#include "platform/store/SavedState.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Torvik::Game {

void LevelGUI::OnStart() {
    using Store::SavedState;
    // Only the presence of the key counts, not its value. Level 3 looks at index 2 here and at
    // index 1 for the level before it; with the second key alone it keeps its initial state.
    if (SavedState::HasKey(SavedKeys::Indexed(SavedKeys::CompletedPrefix, level - 1))) state = LevelGUIState::Completed;
    // Second, so it wins: a completed level stays locked until the one before it is done too.
    if (level != 1 && !SavedState::HasKey(SavedKeys::Indexed(SavedKeys::CompletedPrefix, level - 2)))
        state = LevelGUIState::Locked;

    LevelGUIData* data = _levelGUIData.Get();
    UI::TextLabel* levelText = _levelText.Get();
    if (levelText) levelText->Text = std::to_string(level);

    int stars = SavedState::GetInt(SavedKeys::Indexed(SavedKeys::StarPrefix, level - 1), 0);
    // Two saved stars light k = 0 and 1 and leave k = 2 disabled. A level with no saved result
    // counts as 0 stars.
    for (int k = 0; k < static_cast<int>(_stars.size()); ++k) {
        UI::Image* star = _stars[k].Get();
        if (!star || !data) continue;
        (k < stars ? data->activeStar : data->disabledStar).ApplyTo(*star);
    }

    if (state != LevelGUIState::Locked) {
        if (auto* button = GetComponent<UI::Button>()) button->OnClick.AddListener([this] { LoadLevel(); });
    }

    UI::Image* foreground = _foreground.Get();
    // The click is already hooked up by now, so a button without a face still works. Its number
    // also stays when locked, as only the switch below clears it.
    if (!foreground || !data) return;
    switch (state) {
        case LevelGUIState::Completed: data->defaultForeground.ApplyTo(*foreground); break;
        case LevelGUIState::InProgress: data->inProgressForeground.ApplyTo(*foreground); break;
        case LevelGUIState::Locked:
            data->lockedForeground.ApplyTo(*foreground);
            if (!_showNumber && levelText) levelText->Text.clear();
            break;
    }
}

void LevelGUI::LoadLevel() {
    // Stored before the event goes out, so that a handler reading the key finds this level and not
    // the previous one.
    Store::SavedState::SetInt(SavedKeys::LevelIdKey, level - 1);
    SceneEvents::SendLoadLevels();
}

void LevelGUI::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    level = f.value("level", level);
    _showNumber = f.value("_showNumber", _showNumber);
    if (f.contains("_levelGUIData")) ctx.ResolveComponent(f["_levelGUIData"], _levelGUIData);
    if (f.contains("_foreground")) ctx.ResolveComponent(f["_foreground"], _foreground);
    if (f.contains("_levelText")) ctx.ResolveComponent(f["_levelText"], _levelText);
    if (f.contains("_stars")) ctx.ResolveComponents(f["_stars"], _stars);
}

}  // namespace Torvik::Game
