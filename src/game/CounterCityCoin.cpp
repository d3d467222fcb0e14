/*
 * Copies the saved coin total into the shared static and onto the label, at start and on later
 * frames.
 */
#include "game/CounterCityCoin.h"

#include "platform/engine/Template.h"
#include "platform/store/SavedState.h"
#include "platform/ui/TextLabel.h"

#include <fmt/format.h>

namespace Torvik::Game {

using Store::SavedState;

int CounterCityCoin::coins = 0;

std::string CounterCityCoin::Format(int collected, int total) { return fmt::format("{}/{}", collected, total); }

void CounterCityCoin::Refresh() {
    coins = SavedState::GetInt(SavedKeys::AllCoinCountKey, 0);
    // The static is updated even when no label is bound.
    if (auto* label = ScoreCoinCityText.Get()) label->SetText(Format(coins, _allCoins));
}

void CounterCityCoin::OnUpdate() {
    // Without the key the label keeps the text from the start, such as "0/50".
    if (SavedState::HasKey(SavedKeys::AllCoinCountKey)) Refresh();
}

void CounterCityCoin::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("ScoreCoinCityText")) ctx.ResolveComponent(f["ScoreCoinCityText"], ScoreCoinCityText);
    _allCoins = f.value("AllCoins", _allCoins);
}

}  // namespace Torvik::Game
