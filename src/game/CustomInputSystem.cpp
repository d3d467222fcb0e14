/*
 * Saves the configured control scheme on wake, then lets InputSystem do its own waking and car
 * lookup.
 */
#include "game/CustomInputSystem.h"

#include "platform/store/SavedState.h"

#include "platform/engine/Template.h"

#include <nlohmann/json.hpp>

namespace Torvik::Game {

void CustomInputSystem::OnWake() {
    // InputSystem::OnStart reads this same key and shows the arrow keys only for 1 (MobileArrows),
    // so the write has to come before it.
    Store::SavedState::SetInt(_controllTypePrefName, static_cast<int>(_controllType));
    InputSystem::OnWake();
}

void CustomInputSystem::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    InputSystem::Configure(f, ctx);
    _controllType = Engine::JsonEnum(f, "_controllType",
                                     {{"MobileSteer", CustomMobileInputType::MobileSteer},
                                      {"MobileArrows", CustomMobileInputType::MobileArrows},
                                      {"Keyboard", CustomMobileInputType::Keyboard}},
                                     _controllType);
}

}  // namespace Torvik::Game
