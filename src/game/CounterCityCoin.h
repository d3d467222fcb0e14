#pragma once
// The free city's coin counter: "collected/total", e.g. "7/50". It reads "AllCoinCount" when it
// starts and again each frame while the key exists, so it shows a pick-up from the next frame.
//
// Content: {"type": "CounterCityCoin", "ScoreCoinCityText": "/Driving HUD/Coin Panel/Count#TextLabel",
//           "AllCoins": 50}

#include "core/SavedKeys.h"
#include "platform/engine/Component.h"

#include <string>

namespace Torvik::UI {
class TextLabel;
}

namespace Torvik::Game {

class CounterCityCoin : public Engine::Component {
public:
    /// The collected total last read.
    static int coins;

    Engine::ComponentRef<UI::TextLabel> ScoreCoinCityText;

    /// "{0}/{1}" with the collected total and the city's total.
    static std::string Format(int collected, int total);
    /// Reads the total and shows it (the start step; a control may call it too).
    void Refresh();
    int AllCoins() const { return _allCoins; }

    void OnStart() override { Refresh(); }
    void OnUpdate() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    int _allCoins = 50;
};

}  // namespace Torvik::Game
