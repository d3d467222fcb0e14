#pragma once
// Orbits its camera around the car while the pointer is dragged (180 degrees per screen
// width by default), with scroll zoom; the pitch stays between level and _maxY above.
//
// Content: {"type": "CameraDrag", "_carTransform": "/Turntable", "_rotationSpeed": 180,
//           "_radius": 5, "_maxY": 60, "_minY": 0, "_xAngle": 0, "_yAngle": 0}

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjectRef.h"

namespace Torvik::Render {
class Camera;
}

namespace Torvik::Menu {

class CameraDrag : public Engine::Component {
public:
    void SetAngles();
    /// One drag step with the viewport delta (previous minus current).
    void Rotate(Engine::Vec2 delta);

    float XAngle() const { return _xAngle; }
    float YAngle() const { return _yAngle; }
    float Radius() const { return _radius; }

    void OnStart() override;
    void OnUpdate() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    Engine::ObjectRef _carTransform;  // the object orbited, read through its transform
    float _rotationSpeed = 180.0f;
    float _xAngle = 0.0f;
    float _yAngle = 0.0f;
    float _radius = 5.0f;
    float _maxY = 60.0f;
    float _minY = 0.0f;
    Render::Camera* _camera = nullptr;  // on this object
    Engine::Vec3 _previousPos{0.0f};
};

}  // namespace Torvik::Menu
