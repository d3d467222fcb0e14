#include "game/CustomInputSystem.h"

#include "platform/store/SavedState.h"

#include <nlohmann/json.hpp>

namespace Torvik::Game {

void CustomInputSystem::OnWake() { Store::SavedState::SetInt(_controllTypePrefName, static_cast<int>(_controllType)); }

void CustomInputSystem::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    InputSystem::Configure(f, ctx);
    if (f.contains("_controllType")) {
        std::string t = f["_controllType"].get<std::string>();
        _controllType = t == "MobileArrows" ? CustomMobileInputType::MobileArrows
                        : t == "Keyboard"   ? CustomMobileInputType::Keyboard
                                            : CustomMobileInputType::MobileSteer;
    }
}

}  // namespace Torvik::Game
