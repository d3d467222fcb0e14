#pragma once
// Buys the car the catalogue shows: its price is that car's, and a payment (or a rewarded
// video) marks the car shown at that moment owned.
//
// Content: {"type": "BuyCarButton", "_carSelection": "/Garage#CarSelection", ...BuyButton fields}

#include "core/SavedKeys.h"
#include "garage/BuyButton.h"

namespace Torvik::Menu {

class CarSelection;

class BuyCarButton : public BuyButton {
public:
    static constexpr std::string_view BoughtKey = SavedKeys::BoughtCarPrefix;

    void RewardedBuy() override;
    /// For a control; does nothing.
    void SendTryCarUnlock() {}

    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

protected:
    void Buy() override;
    int GetPrice() override;

private:
    Engine::ComponentRef<CarSelection> _carSelection;
};

}  // namespace Torvik::Menu
