#pragma once
// Keeps a HUD element clear of the ad banner. Where the element, placed where the designer
// put it, would overlap the banner on this screen, it moves down until it is just below the
// banner; on screens where the two do not meet it stays where it was put. The banner's place
// comes from the mediation controller of the scene, which has it from the SDK.
//
// Content: {"type":"BannerClearance"} on an object with a UIRect.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Torvik::UI {
class UIRect;
}

namespace Torvik::Ads {

class ISController;

class BannerClearance : public Engine::Component {
public:
    /// Screen pixels kept between the banner and the element.
    static constexpr float Gap = 6.0f;

    void OnStart() override;
    void OnLateUpdate() override;

private:
    UI::UIRect* _rect = nullptr;
    Engine::ComponentRef<ISController> _controller;
    Engine::Vec2 _placed{0.0f};
};

}  // namespace Torvik::Ads
