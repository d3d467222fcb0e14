#include "ui/ExtendedButton.h"

#include <nlohmann/json.hpp>

namespace Torvik {

void ExtendedButton::Disable() { SetInteractable(false); }

void ExtendedButton::DisableForSeconds(float seconds) { StartRoutine(ReenableAfter(seconds)); }

Engine::Routine ExtendedButton::ReenableAfter(float seconds) {
    SetInteractable(false);
    co_await Engine::WaitRealSeconds{seconds};
    SetInteractable(true);
}

void ExtendedButton::OnEnabled() {
    UI::Button::OnEnabled();
    // Added at every enabling and never removed: Disable is idempotent, so copies change nothing.
    if (DisableOnClick) OnClick.AddListener([this] { Disable(); });
}

void ExtendedButton::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    UI::Button::Configure(f, ctx);
    DisableOnClick = f.value("DisableOnClick", DisableOnClick);
}

}  // namespace Torvik
