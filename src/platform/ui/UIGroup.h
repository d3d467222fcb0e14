#pragma once
// A group of UI elements faded, disabled or made click-through together.
// Alpha multiplies down the hierarchy with any groups above it. When blocksPointer
// is false the pointer goes through every element of the group to what lies beneath;
// when interactable is false no control in it reacts (they still stop the pointer).
// An animator fades it through the float property "alpha".
//
// Content: {"type":"UIGroup","alpha":1,"interactable":true,"blocksPointer":true}

#include "platform/engine/Component.h"

namespace Torvik::UI {

class UIGroup : public Engine::Component {
public:
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksPointer = true;

    bool SetAnimatedFloat(std::string_view property, float value) override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;
};

}  // namespace Torvik::UI
