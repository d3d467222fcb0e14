#pragma once
// The statistics panel: the career totals the kit's level manager keeps.

#include "platform/engine/Component.h"

namespace Torvik::UI {
class TextLabel;
class Slider;
}  // namespace Torvik::UI

namespace Torvik::Game {

class Statistics : public Engine::Component {
public:
    /// Refills the panel from the saved state.
    void LoadState();

    void OnStart() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    Engine::ComponentRef<UI::TextLabel> TotalPassed;
    Engine::ComponentRef<UI::TextLabel> TotalFailed;
    Engine::ComponentRef<UI::TextLabel> PassedLevels;
    Engine::ComponentRef<UI::TextLabel> TotalCollisions;
    Engine::ComponentRef<UI::TextLabel> TotalScores;
    Engine::ComponentRef<UI::TextLabel> levelXpTXT;
    Engine::ComponentRef<UI::Slider> levelXP;
};

}  // namespace Torvik::Game
