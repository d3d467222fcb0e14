#pragma once
// Calls wired methods once, in the first update of its scene: by then every component that
// woke with the scene has started and subscribed, so announcements made here reach them all.
//
// Content: {"type": "StartCalls", "calls": [{"target": "/Garage#CarSelection", "method": "UpdateIndex"}]}

#include "platform/engine/Component.h"
#include "platform/engine/DesignerEvent.h"

namespace Torvik {

class StartCalls : public Engine::Component {
public:
    void OnUpdate() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    Engine::DesignerEvent<> Calls;
};

}  // namespace Torvik
