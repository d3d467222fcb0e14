#pragma once
// Shared by the garage's drag cameras: the pointer in a camera's viewport, and a point on an
// orbit given by pitch and yaw in degrees.

#include "platform/engine/Math.h"

namespace Torvik::Render {
class Camera;
}

namespace Torvik::Menu {

/// The mouse (which a touch also drives) in `camera`'s viewport, 0..1 across; the screen
/// fraction when there is no camera.
Engine::Vec3 PointerInViewport(const Render::Camera* camera);
/// centre + rotation(pitch, yaw) applied to forward × radius; a negative pitch is above.
Engine::Vec3 OrbitPoint(const Engine::Vec3& centre, float pitchDegrees, float yawDegrees, float radius);
/// The pitch limit of the drag cameras: above minY becomes minY, then below -maxY becomes -maxY.
float ClampPitch(float pitch, float minY, float maxY);
float ClampRadius(float radius);
/// Wheel notches this frame (positive away from the player).
float ScrollDelta();

}  // namespace Torvik::Menu
