/*
 * Small stateless helpers that turn pointer, angle and wheel input into values a drag camera can
 * use, with the limits on pitch and radius kept in one place.
 */
#include "garage/DragMath.h"

#include "platform/input/InputDevices.h"
#include "platform/render/Camera.h"

#include <algorithm>

namespace Torvik::Menu {

Engine::Vec3 PointerInViewport(const Render::Camera* camera) {
    const Engine::Vec2 mouse = Input::Input::MousePosition();
    if (camera) return camera->ScreenToViewportPoint(Engine::Vec3(mouse, 0.0f));
    return Engine::Vec3(mouse, 0.0f);
}

// The offset is turned, not stretched, so the distance to centre stays at radius for any angles.
Engine::Vec3 OrbitPoint(const Engine::Vec3& centre, float pitch, float yaw, float radius) {
    return centre + Engine::QuatFromEuler({pitch, yaw, 0.0f}) * (Engine::ForwardAxis * radius);
}

// With minY 0 and maxY 60 a pitch of 10 becomes 0 and -75 becomes -60. Note that maxY is given as
// a positive number and negated here.
float ClampPitch(float pitch, float minY, float maxY) {
    if (pitch > minY) pitch = minY;
    if (pitch < -maxY) pitch = -maxY;
    return pitch;
}

// The lower bound of 1 keeps an orbiting camera from reaching its centre or passing through it.
float ClampRadius(float radius) { return std::clamp(radius, 1.0f, 10.0f); }

float ScrollDelta() {
    auto* devices = Input::Input::Devices();
    // Without input devices the wheel reads as still, so callers need no check of their own.
    return devices ? devices->MouseWheel() : 0.0f;
}

}  // namespace Torvik::Menu
