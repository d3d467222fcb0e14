#pragma once
// One level button of the garage's levels window: its number, its state (completed, in
// progress, locked) and up to three stars, read from the saved results when it starts. An
// unlocked button stores its level as the one to play and asks for the levels mode; a locked
// one does nothing.
//
// Content (on an object with a Button): {"type": "LevelGUI", "level": 1..10,
//   "_levelGUIData": "/path#LevelGUIData", "_foreground": "/path#Image",
//   "_levelText": "/path#TextLabel", "_stars": ["/path#Image", ...], "_showNumber": false}

#include "core/SavedKeys.h"
#include "game/levels/LevelGUIState.h"
#include "platform/engine/Component.h"

#include <string_view>
#include <vector>

namespace Torvik::UI {
class Image;
class TextLabel;
}  // namespace Torvik::UI

namespace Torvik::Game {

class LevelGUIData;

class LevelGUI : public Engine::Component {
public:
    static constexpr std::string_view LevelStar = SavedKeys::StarPrefix;

    /// One-based level number.
    int level = 1;
    LevelGUIState state = LevelGUIState::InProgress;

    void OnStart() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    Engine::ComponentRef<LevelGUIData> _levelGUIData;
    Engine::ComponentRef<UI::Image> _foreground;
    Engine::ComponentRef<UI::TextLabel> _levelText;
    std::vector<Engine::ComponentRef<UI::Image>> _stars;
    bool _showNumber = false;

private:
    void LoadLevel();
};

}  // namespace Torvik::Game
