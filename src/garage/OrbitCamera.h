#pragma once
// Feeds a finger's movement to the rig's free-look camera on its object: while the screen is
// held (and the first finger neither is nor went down on the UI) the first finger's movement this frame, in
// pixels over the dividers, becomes the two orbit inputs; otherwise both are 0, and so are they
// while the finger rests or a second finger pinches. The rig reads no input of its own on those
// axes.
//
// Content: {"type": "OrbitCamera", "_xMobileSpeedDivider": 50, "_yMobileSpeedDivider": 35}

#include "platform/engine/Component.h"

namespace Torvik::Rig {
class FreeLookCamera;
}

namespace Torvik::Menu {

class OrbitCamera : public Engine::Component {
public:
    static constexpr const char* XAxisName = "Mouse X";
    static constexpr const char* YAxisName = "Mouse Y";
    static constexpr int MouseLeftButton = 0;

    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    float _xMobileSpeedDivider = 50.0f;
    float _yMobileSpeedDivider = 35.0f;

private:
    Rig::FreeLookCamera* _freeLookCamera = nullptr;
    int _trackedFinger = -1;  // the first finger, and whether it went down on the UI
    bool _fingerStartedOnUi = false;
    // Editor-time preview values; no effect while playing.
    float _xPosition = 10.0f, _yPosition = 10.0f;
    bool _validate = false;
};

}  // namespace Torvik::Menu
