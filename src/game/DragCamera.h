#pragma once
// The switch that on-screen controls use to let the orbit camera move (EnableDrag on press,
// off on release). Without a camera set it takes the one on "Camera-4-Orbit"; with none there
// it turns itself off.
//
// Content: {"type": "DragCamera", "cm": "/Camera-4-Orbit#CameraMove"}

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace Torvik::Game {

class CameraMove;

class DragCamera : public Engine::Component {
public:
    Engine::ComponentRef<CameraMove> cm;

    void EnableDrag(bool state);

    void OnStart() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    Engine::Routine FindCamera();
};

}  // namespace Torvik::Game
