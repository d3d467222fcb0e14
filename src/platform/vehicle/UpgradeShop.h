#pragma once
// The kit's upgrade shop: engine, top-speed and brake steps for the car the car selector has,
// when that car is available (owned). Each row shows the step, its effect and the price of the
// next one; a purchase goes through the payment hook the game sets (its wallet) and then raises
// the step under the installed keys ("Engine"/"Speed"/"Brake" + car id, KitKeys), which the
// driving scene's upgrade loader applies. A refused payment raises OnUnableToUpgrade.
//
// Content: {"type": "UpgradeShop", "selector": "/Turntable/Cars#CarSelector",
//           "cars": [{"engine": [1300, 1500, ...], "speed": [...], "brake": [...],
//                     "prices": {"engine": [60, 120, ...], "speed": [...], "brake": [...]}}, ...],
//           "rows": {"engine": {"value": "...#TextLabel", "price": "...#TextLabel", "button": "...#Button"}, ...},
//           "statusText": "...#TextLabel", "units": {"engine": "", "speed": " km/h", "brake": ""}}
// Step s of a table (0 = as built) is bought for prices[s]: a table of n values has n - 1 prices.

#include "platform/engine/Component.h"
#include "platform/engine/DesignerEvent.h"
#include "platform/vehicle/CarSelector.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace Torvik::UI {
class Button;
class TextLabel;
}  // namespace Torvik::UI

namespace Torvik::Vehicle {

class UpgradeShop : public Engine::Component {
public:
    enum class Part { Engine, Speed, Brake };
    static constexpr int PartCount = 3;

    struct Table {
        std::vector<float> Values;  // effect of each step, step 0 as built
        std::vector<int> Prices;    // price of reaching step s + 1
    };
    struct Car {
        std::array<Table, PartCount> Parts;
    };

    /// Takes the price and answers true when paid. Unset: nothing can be bought.
    std::function<bool(int price)> Payment;
    /// Raised when a payment is refused.
    Engine::DesignerEvent<> OnUnableToUpgrade;

    void BuyEngine() { Buy(Part::Engine); }
    void BuySpeed() { Buy(Part::Speed); }
    void BuyBrake() { Buy(Part::Brake); }
    /// True when the step was bought.
    bool Buy(Part part);

    /// The saved step of a part for a car (0 when none was bought).
    static int Step(Part part, int carId);
    const std::vector<Car>& Cars() const { return _cars; }
    void Refresh();

    void OnWake() override;
    void OnEnabled() override;
    void OnDestroyed() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    struct Row {
        Engine::ComponentRef<UI::TextLabel> Value;
        Engine::ComponentRef<UI::TextLabel> Price;
        Engine::ComponentRef<UI::Button> Button;
    };
    const Car* ShownCar() const;
    void Say(const std::string& text);

    /// The menu's parts, which the scene may destroy before the shop.
    Engine::ComponentRef<CarSelector> _selector;
    int _selectorListener = 0;
    std::vector<Car> _cars;
    std::array<Row, PartCount> _rows;
    std::array<std::string, PartCount> _units;
    Engine::ComponentRef<UI::TextLabel> _statusText;
    std::string _status;
};

}  // namespace Torvik::Vehicle
