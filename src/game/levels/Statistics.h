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

    UI::TextLabel* TotalPassed = nullptr;
    UI::TextLabel* TotalFailed = nullptr;
    UI::TextLabel* PassedLevels = nullptr;
    UI::TextLabel* TotalCollisions = nullptr;
    UI::TextLabel* TotalScores = nullptr;
    UI::TextLabel* levelXpTXT = nullptr;
    UI::Slider* levelXP = nullptr;
};

}  // namespace Torvik::Game
