#include "garage/PriceLabel.h"

#include "core/MenuUIEvents.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/TextLabel.h"

#include <string>

namespace Torvik::Menu {

// From waking, not enabling: the lock overlay it sits in may be hidden while cars switch.
void PriceLabel::OnWake() { MenuUIEvents::AddOnSwitchingCar(Handler<const CarData&>::Bind<&PriceLabel::Show>(this)); }
void PriceLabel::OnDestroyed() {
    MenuUIEvents::RemoveOnSwitchingCar(Handler<const CarData&>::Bind<&PriceLabel::Show>(this));
}

void PriceLabel::Show(const CarData& data) {
    if (auto* label = GetComponent<UI::TextLabel>()) label->SetText(std::to_string(data.Price) + " $");
}

}  // namespace Torvik::Menu
