#pragma once
// A button that can turn itself off on its first click, or for a while.

#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"

namespace Torvik {

class ExtendedButton : public UI::Button {
public:
    /// Makes the button non-interactive.
    void Disable();
    /// Non-interactive for `seconds` of real time, then interactive again.
    void DisableForSeconds(float seconds);

    void OnEnabled() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    bool DisableOnClick = false;

private:
    Engine::Routine ReenableAfter(float seconds);
};

}  // namespace Torvik
