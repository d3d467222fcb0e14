#pragma once
// One car's information panel: the fixed facts are text in the scene; this keeps its status
// line ("OWNED" or the price) true while the panel is shown, a purchase included.
//
// Content: {"type": "CarStats", "_index": 2, "_price": 250, "_statusText": "Status#TextLabel"}

#include "platform/engine/Component.h"

namespace Torvik::UI {
class TextLabel;
}

namespace Torvik::Menu {

class CarStats : public Engine::Component {
public:
    void Refresh();

    void OnEnabled() override;
    void OnDisabled() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    int _index = 0;
    int _price = 0;
    Engine::ComponentRef<UI::TextLabel> _statusText;
};

}  // namespace Torvik::Menu
