/*
 * Sells upgrade steps for the car the selector shows and draws one row per part. The saved step is
 * an index into the part's values, and the price at the same index buys the next one. Buy checks
 * availability and table range, charges through Payment and saves the new step; Refresh then
 * rebuilds the rows from the saved state. Refresh also runs when the selector changes and when the
 * shop is enabled.
 */
#include "platform/vehicle/UpgradeShop.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/store/SavedState.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/vehicle/CarSelector.h"
#include "platform/vehicle/KitKeys.h"

#include <algorithm>
#include <cmath>

namespace Torvik::Vehicle {

using Store::SavedState;

namespace {
// Indexed by the numeric value of Part and also used as the content's field names, so the order
// must match the enum.
constexpr const char* PartNames[UpgradeShop::PartCount] = {"engine", "speed", "brake"};

std::string_view PrefixOf(UpgradeShop::Part part) {
    const KitKeys& keys = KitKeys::Current();
    switch (part) {
        case UpgradeShop::Part::Engine: return keys.EnginePrefix;
        case UpgradeShop::Part::Speed: return keys.SpeedPrefix;
        case UpgradeShop::Part::Brake: return keys.BrakePrefix;
    }
    return {};
}

std::string KeyOf(UpgradeShop::Part part, int carId) { return std::string(PrefixOf(part)) + std::to_string(carId); }

// Halves round away from zero: 12.5 shows as 13.
std::string Number(float v) { return std::to_string(static_cast<int>(std::lround(v))); }
}  // namespace

int UpgradeShop::Step(Part part, int carId) {
    if (!KitKeys::Ready("UpgradeShop")) return 0;
    return SavedState::GetInt(KeyOf(part, carId), 0);
}

const UpgradeShop::Car* UpgradeShop::ShownCar() const {
    auto* selector = _selector.Get();
    if (!selector) return nullptr;
    const int id = selector->SelectedId();
    // The selected id is itself the index into _cars, so the configured list has to follow the ids
    // without gaps. The returned pointer holds only until Configure rebuilds the list.
    return id >= 0 && id < static_cast<int>(_cars.size()) ? &_cars[id] : nullptr;
}

bool UpgradeShop::Buy(Part part) {
    const Car* car = ShownCar();
    if (!car || !KitKeys::Ready("UpgradeShop")) return false;
    auto* selector = _selector.Get();  // there, as a car is shown
    if (!selector->IsAvailable()) {
        Say("Buy this car to upgrade it.");
        return false;
    }
    const int id = selector->SelectedId();
    const Table& table = car->Parts[static_cast<int>(part)];
    const int step = Step(part, id);
    // Going on from step n needs a value at n + 1 and a price at n. Four values and three prices
    // let steps 0 to 2 be upgraded; step 3 is the end.
    if (step < 0 || step + 1 >= static_cast<int>(table.Values.size()) || step >= static_cast<int>(table.Prices.size()))
        return false;  // fully upgraded (or a step outside the table, left as it is)
    const int price = table.Prices[step];
    bool paid = false;
    {
        // The payment and the step it buys reach the file together.
        SavedState::Transaction purchase;
        // With no Payment callback set, nothing is charged and the purchase is refused like one
        // that cannot be afforded.
        paid = Payment && Payment(price);
        if (paid) SavedState::SetInt(KeyOf(part, id), step + 1);
    }
    // Handled after the block has closed, so the message and the listeners run outside the
    // transaction.
    if (!paid) {
        Say("Not enough dollars for this upgrade.");
        OnUnableToUpgrade.Invoke();
        return false;
    }
    // Removes an earlier refusal, which Refresh would otherwise write to the label again.
    _status.clear();
    Refresh();
    return true;
}

void UpgradeShop::Say(const std::string& text) {
    // Kept as well as shown, because Refresh rewrites the label from _status.
    _status = text;
    if (auto* label = _statusText.Get()) label->SetText(text);
}

void UpgradeShop::Refresh() {
    const Car* car = ShownCar();
    auto* selector = _selector.Get();
    const bool available = selector && selector->IsAvailable();
    for (int p = 0; p < PartCount; ++p) {
        auto* valueLabel = _rows[p].Value.Get();
        auto* priceLabel = _rows[p].Price.Get();
        auto* button = _rows[p].Button.Get();
        if (!car) {
            if (valueLabel) valueLabel->SetText("");
            if (button) button->SetInteractable(false);
            continue;
        }
        const Table& table = car->Parts[p];
        const int last = static_cast<int>(table.Values.size()) - 1;
        // Clamped for display only: a saved 9 with four values shows as the last step, while Buy
        // reads the raw number and refuses it. The inner max keeps the range valid for an empty
        // table, where last is -1.
        const int step = std::clamp(Step(static_cast<Part>(p), selector->SelectedId()), 0, std::max(last, 0));
        const bool maxed = step >= last || step >= static_cast<int>(table.Prices.size());
        // With values 10, 20, 30 and a price for each upgrade, step 1 gives "2/3", then "20 > 30"
        // and the unit. A maxed row leaves out the arrow, so step + 1 is never read past the end.
        std::string value = std::to_string(step + 1) + "/" + std::to_string(last + 1);
        if (!table.Values.empty()) value += "    " + Number(table.Values[step]);
        if (!maxed) value += " > " + Number(table.Values[step + 1]);
        if (!table.Values.empty()) value += _units[p];
        if (valueLabel) valueLabel->SetText(value);
        if (priceLabel) priceLabel->SetText(maxed ? "MAX" : std::to_string(table.Prices[step]) + " $");
        if (button) button->SetInteractable(available && !maxed);
    }
    // The hint to buy the car takes precedence over a stored message.
    if (auto* label = _statusText.Get()) label->SetText(!available && car ? "Buy this car to upgrade it." : _status);
}

void UpgradeShop::OnWake() {
    // The listener captures this object, so its handle is kept for OnDestroyed to remove it.
    if (auto* selector = _selector.Get())
        _selectorListener = selector->OnChanged.AddListener([this] {
            // A message about the previous car must not stay beside the new one.
            _status.clear();
            Refresh();
        });
}

void UpgradeShop::OnEnabled() { Refresh(); }

void UpgradeShop::OnDestroyed() {
    // The selector may have gone first with the scene; it is only told when it is still there.
    if (auto* selector = _selector.Get()) selector->OnChanged.RemoveListener(_selectorListener);
}

void UpgradeShop::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("selector")) ctx.ResolveComponent(f["selector"], _selector);
    if (f.contains("cars") && f["cars"].is_array()) {
        // A list in the content replaces the whole earlier one instead of adding to it.
        _cars.clear();
        for (const auto& entry : f["cars"]) {
            Car car;
            for (int p = 0; p < PartCount; ++p) {
                // A part the entry leaves out keeps empty tables, which Buy treats as fully
                // upgraded.
                if (entry.contains(PartNames[p])) car.Parts[p].Values = entry[PartNames[p]].get<std::vector<float>>();
                if (entry.contains("prices") && entry["prices"].contains(PartNames[p]))
                    car.Parts[p].Prices = entry["prices"][PartNames[p]].get<std::vector<int>>();
            }
            _cars.push_back(std::move(car));
        }
    }
    if (f.contains("rows"))
        for (int p = 0; p < PartCount; ++p) {
            // Rows may be given for some parts only; labels and buttons left unset are skipped by
            // Refresh.
            if (!f["rows"].contains(PartNames[p])) continue;
            const auto& row = f["rows"][PartNames[p]];
            if (row.contains("value")) ctx.ResolveComponent(row["value"], _rows[p].Value);
            if (row.contains("price")) ctx.ResolveComponent(row["price"], _rows[p].Price);
            if (row.contains("button")) ctx.ResolveComponent(row["button"], _rows[p].Button);
        }
    if (f.contains("units"))
        for (int p = 0; p < PartCount; ++p) _units[p] = f["units"].value(PartNames[p], _units[p]);
    if (f.contains("statusText")) ctx.ResolveComponent(f["statusText"], _statusText);
    if (f.contains("onUnableToUpgrade")) OnUnableToUpgrade.Configure(f["onUnableToUpgrade"], ctx);
}

}  // namespace Torvik::Vehicle
