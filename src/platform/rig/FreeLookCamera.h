#pragma once
// The virtual-camera rig's free-look orbit camera: it keeps its object on a sphere around a
// target, looking at it, from two orbit axes and a distance. Each axis takes a per-frame input
// value (read from its named input axis when it has one, or set from outside when the name is
// empty), turns it into movement at the axis's speed, keeps the result inside its limits (the
// horizontal axis wraps) and eases towards it with the axis's damping.
//
// It also has gestures of its own, each on or off: a left-mouse drag that starts off the UI
// (not a finger: fingers are fed through the axis inputs), a controller's right stick, the
// scroll wheel and a two-finger pinch for the distance.
//
// Content: {"type": "FreeLookCamera", "target": "/Turntable", "lookOffset": [0, 0.8, 0],
//           "xAxis": {"inputName": "", "speed": 300, "value": 210, "damping": 0.12},
//           "yAxis": {"inputName": "", "speed": 120, "value": 15, "min": 4, "max": 55, "damping": 0.12},
//           "radius": 7, "minRadius": 4.5, "maxRadius": 11, "zoomSpeed": 6, "zoomDamping": 0.15,
//           "mouseDrag": true, "mouseDragSpeed": 0.35, "rightStick": true, "scrollZoom": true, "pinchZoom": true}
// Angles are degrees: x is the yaw around the target (0 = behind it, looking along +z), y the
// height above its level.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjectRef.h"

#include <string>

namespace Torvik::Rig {

class FreeLookCamera : public Engine::Component {
public:
    struct Axis {
        std::string InputName;  ///< read every frame when set
        float InputValue = 0.0f;
        float Speed = 100.0f;  ///< degrees per second per unit of input
        float Value = 0.0f;    ///< where the axis is heading
        float Min = -180.0f, Max = 180.0f;
        bool Wrap = false;
        float Damping = 0.1f;  ///< seconds to close most of the gap; 0 = at once
        float Current = 0.0f;  ///< where the axis is now, eased towards Value
    };

    Axis XAxis, YAxis;
    Engine::ObjectRef Target;  // the object looked at
    Engine::Vec3 LookOffset{0.0f};
    float Radius = 6.0f, MinRadius = 2.0f, MaxRadius = 12.0f, ZoomSpeed = 6.0f, ZoomDamping = 0.15f;
    bool MouseDrag = true, RightStick = true, ScrollZoom = true, PinchZoom = true;
    float MouseDragSpeed = 0.35f;  ///< degrees per pixel

    float CurrentRadius() const { return _radius; }
    /// Puts the camera where its axes are, with no easing (also done when it wakes).
    void Snap();

    void OnWake() override;
    void OnLateUpdate() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    void Gestures(float dt);
    void Place();

    float _radius = 6.0f;
    bool _dragging = false;
    float _pinchDistance = -1.0f;
};

}  // namespace Torvik::Rig
