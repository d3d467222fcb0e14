#pragma once
// A label that shows the price of the car on display, "<price> $", from the catalogue's
// switch announcements.
//
// Content: {"type": "PriceLabel"} beside a TextLabel

#include "core/CarData.h"
#include "platform/engine/Component.h"

namespace Torvik::Menu {

class PriceLabel : public Engine::Component {
public:
    void Show(const CarData& data);

    void OnWake() override;
    void OnDestroyed() override;
};

}  // namespace Torvik::Menu
