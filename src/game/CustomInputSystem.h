#pragma once
// The driving scene's input system that also publishes its on-screen control
// scheme, so the arrow buttons show only for the arrows scheme.

#include "core/SavedKeys.h"
#include "game/InputSystem.h"

#include <string>

namespace Torvik::Game {

enum class CustomMobileInputType { MobileSteer = 0, MobileArrows = 1, Keyboard = 3 };

class CustomInputSystem : public InputSystem {
public:
    void OnWake() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    CustomMobileInputType _controllType = CustomMobileInputType::MobileSteer;
    const std::string _controllTypePrefName{SavedKeys::ControlTypeKey};
};

}  // namespace Torvik::Game
