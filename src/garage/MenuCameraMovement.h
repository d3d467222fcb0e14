#pragma once
// Orbits its object around a target while the pointer is dragged; nothing moves before the
// first drag.
//
// Content: {"type": "MenuCameraMovement", "_target": "/Turntable", "_distance": 5, "_sensitivity": 1}

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjectRef.h"

namespace Torvik::Render {
class Camera;
}

namespace Torvik::Menu {

class MenuCameraMovement : public Engine::Component {
public:
    static constexpr int _maxAngle = 180;

    /// One drag step from the previous to the current viewport position.
    void Drag(const Engine::Vec3& previous, const Engine::Vec3& current);

    void OnStart() override;
    void OnUpdate() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    Engine::ObjectRef _target;
    float _distance = 5.0f;
    float _sensitivity = 0.0f;
    Engine::Vec3 _targetPosition{0.0f};
    Engine::Vec3 _previousPosition{0.0f};
    Engine::ComponentRef<Render::Camera> _camera;  // the scene's main camera
};

}  // namespace Torvik::Menu
