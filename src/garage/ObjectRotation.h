#pragma once
// The showroom turntable: it spins slowly when left alone; a drag turns it about its own
// vertical axis (180 degrees per screen width) and moves the camera up and down around it,
// with scroll zoom. The drag works on the view the player sees: while its camera is switched
// off, a drag leaves both the turntable and that camera alone (the idle spin goes on).
//
// Content: {"type": "ObjectRotation", "_camera": "/Turntable Camera#Camera", "_rotationSpeed": 5,
//           "_radius": 5, "_maxY": 60, "_minY": 0, "_angleX": 0, "_angleY": 0}

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Torvik::Render {
class Camera;
}

namespace Torvik::Menu {

class ObjectRotation : public Engine::Component {
public:
    /// One drag step with the viewport delta (previous minus current).
    void Drag(Engine::Vec2 delta);
    float AngleY() const { return _angleY; }
    float Radius() const { return _radius; }

    void OnUpdate() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    void MoveCamera(Engine::Vec2 delta);
    void RotateObject(Engine::Vec2 delta);
    bool CameraInUse() const;

    float _rotationSpeed = 5.0f;
    Engine::ComponentRef<Render::Camera> _camera;
    float _angleY = 0.0f;
    float _angleX = 0.0f;
    float _radius = 5.0f;
    float _maxY = 60.0f;
    float _minY = 0.0f;
    Engine::Vec3 _previousPos{0.0f};
};

}  // namespace Torvik::Menu
