#pragma once
// A full-screen "ad in 3, 2, 1" announcement with a draining circle. GameUIEvents'
// OnShowAdBrake shows it and starts a count; after the third second of game time it raises
// AdsEvents' OnShowInterstitial and hides itself. OnHideAdBrake hides it at any moment, which
// ends the count without raising anything. It counts in game time, so it stands still while
// the game is paused; it never takes the pointer, so it cannot lock the controls under it.
//
// Content: {"type": "AdBreakPopUp", "_countdown": "Count#TextLabel", "_circle": "Circle#Image"}
// (on in the scene as built: it subscribes when it starts, then hides itself)

#include "core/HubConnection.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace Torvik::UI {
class Image;
class TextLabel;
}  // namespace Torvik::UI

namespace Torvik::Game {

class AdBreakPopUp : public Engine::Component {
public:
    static constexpr float StartCircleValue = 1.0f;
    static constexpr float EndCircleValue = 0.0f;

    void ShowAdBrake();
    void Enable();
    void Disable();

    void OnStart() override;
    void OnDestroyed() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    Engine::Routine Count();
    Engine::Routine Fill();

    Engine::ComponentRef<UI::TextLabel> _countdown;
    Engine::ComponentRef<UI::Image> _circle;
    const int _countdownValue = 3;
    HubConnections _hubs;
};

}  // namespace Torvik::Game
