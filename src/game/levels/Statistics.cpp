/*
 * Copies the saved career totals into the panel's labels and the experience slider. This happens
 * at start and on each call of LoadState; the panel does not follow later changes by itself, so it
 * has to be called again after the totals change. A total that was never saved shows as 0.
 */
#include "game/levels/Statistics.h"

#include "core/SavedKeys.h"
#include "platform/engine/Template.h"
#include "platform/store/SavedState.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace Torvik::Game {

using Store::SavedState;

namespace {
// An unset label is skipped, so a panel may show just some of the totals.
void Show(const Engine::ComponentRef<UI::TextLabel>& label, const std::string& text) {
    if (auto* l = label.Get()) l->SetText(text);
}
}  // namespace

void Statistics::OnStart() { LoadState(); }

void Statistics::LoadState() {
    Show(TotalPassed, std::to_string(SavedState::GetInt(SavedKeys::TotalPassedKey, 0)));
    Show(TotalFailed, std::to_string(SavedState::GetInt(SavedKeys::TotalFailedKey, 0)));
    Show(PassedLevels, std::to_string(SavedState::GetInt(SavedKeys::PassedLevelsKey, 0)));
    Show(TotalCollisions, std::to_string(SavedState::GetInt(SavedKeys::TotalCollisionsKey, 0)));
    // The amount comes from the coins key: 250 coins read "250 $".
    Show(TotalScores, std::to_string(SavedState::GetInt(SavedKeys::CoinsKey, 0)) + " $");
    // The experience text depends on the slider too: without a slider it is not filled.
    if (auto* slider = levelXP.Get()) {
        const float xp = static_cast<float>(SavedState::GetInt(SavedKeys::LevelXpKey, 0));
        // Keeps a saved value within the slider: with a maximum of 100, 130 becomes 100 and -5
        // becomes 0. The maximum must not be negative, as std::clamp needs its bounds in order.
        slider->SetValue(std::clamp(xp, 0.0f, slider->Max()));
        // Read back from the slider, so the number matches the bar and not the raw saved value.
        Show(levelXpTXT, fmt::format("{}", slider->Value()));
    }
}

void Statistics::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("TotalPassed")) ctx.ResolveComponent(f["TotalPassed"], TotalPassed);
    if (f.contains("TotalFailed")) ctx.ResolveComponent(f["TotalFailed"], TotalFailed);
    if (f.contains("PassedLevels")) ctx.ResolveComponent(f["PassedLevels"], PassedLevels);
    if (f.contains("TotalCollisions")) ctx.ResolveComponent(f["TotalCollisions"], TotalCollisions);
    if (f.contains("TotalScores")) ctx.ResolveComponent(f["TotalScores"], TotalScores);
    if (f.contains("levelXpTXT")) ctx.ResolveComponent(f["levelXpTXT"], levelXpTXT);
    if (f.contains("levelXP")) ctx.ResolveComponent(f["levelXP"], levelXP);
}

}  // namespace Torvik::Game
