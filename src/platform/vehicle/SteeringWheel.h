#pragma once
// The on-screen steering wheel: the player grabs it and turns it. Its angle, up to
// ±MaxAngle degrees (clockwise positive), is the steer input of -1..1 that it writes to the
// car's controller after every frame's updates; let go, it turns back to the centre.
// Its object needs a UIRect; the drawn wheel is turned with the object's rotation.
//
// Restart() is its start routine: it measures where the wheel sits on screen. Run it again
// after the screen size changes.
//
// Content: "maxAngle": deg (200)   "returnSpeed": deg/s back to centre (400)
//          "controller": "path#VehicleController" (absent: VehicleController::FirstActive(), each frame)

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/PointerEvents.h"

namespace Torvik::Vehicle {

class VehicleController;

class SteeringWheel : public Engine::Component, public UI::IPointerHandler {
public:
    float MaxAngle() const { return _maxAngle; }
    void SetMaxAngle(float degrees) { _maxAngle = degrees; }
    /// Degrees, clockwise positive.
    float Angle() const { return _angle; }
    /// The steer input, -1..1.
    float Value() const { return _maxAngle > 0.0f ? _angle / _maxAngle : 0.0f; }
    bool Held() const { return _held; }
    /// Centre of the wheel on screen, pixels (set by Restart).
    Engine::Vec2 ScreenCentre() const { return _centre; }

    /// Measures the wheel on screen and puts it back to the centre, let go.
    void Restart();

    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDisabled() override;
    void OnPointerDown(const UI::PointerEvent& e) override;
    void OnDrag(const UI::PointerEvent& e) override;
    void OnPointerUp(const UI::PointerEvent& e) override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    float PointerAngle(Engine::Vec2 position) const;
    void ApplyRotation();

    float _maxAngle = 200.0f;
    float _returnSpeed = 400.0f;
    float _angle = 0.0f;
    float _grabAngle = 0.0f;
    bool _held = false;
    int _pointer = -1;
    Engine::Vec2 _centre{0.0f};
    Engine::ComponentRef<VehicleController> _controller;
    bool _controllerSet = false;
};

}  // namespace Torvik::Vehicle
