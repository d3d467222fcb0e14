#pragma once
// What a death zone does in the levels mode: the screen fades out, the car (and the trailer
// hooked to it) is put back at the last checkpoint passed (the start before the first), upright
// and at rest, and the screen fades in again. The level's clock runs on all the while.
//
// Content: {"type": "DeathZoneReset", "_fade": "/Driving HUD/Respawn Fade#UIGroup",
//           "_fadeSeconds": 0.35}

#include "core/HubConnection.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace Torvik::UI {
class UIGroup;
}

namespace Torvik::Game {

class DeathZoneReset : public Engine::Component {
public:
    void OnEnabled() override;
    void OnDisabled() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    Engine::ComponentRef<UI::UIGroup> _fade;
    float _fadeSeconds = 0.35f;

    /// Puts the car back now, without the fade.
    void PutCarBack();

private:
    void OnDeathZoneEnter();
    Engine::Routine FadeAndPutBack();
    bool _resetting = false;
    HubConnections _hubs;
};

}  // namespace Torvik::Game
