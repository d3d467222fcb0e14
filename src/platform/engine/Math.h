#pragma once
// Vector types and the game's rotation conventions.
// World axes: x right, y up, z forward. Euler angles are in degrees and apply
// roll (z) first, then pitch (x), then yaw (y): rotating forward (0,0,1) by a
// yaw a gives (sin a, 0, cos a); a positive pitch p tips it down to (0, -sin p, cos p).

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace Torvik::Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 ForwardAxis{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 UpAxis{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 RightAxis{1.0f, 0.0f, 0.0f};

/// Rotation from Euler angles in degrees (x = pitch, y = yaw, z = roll).
Quat QuatFromEuler(const Vec3& degrees);
/// Euler angles in degrees, each in [0, 360), such that QuatFromEuler gives the same rotation.
Vec3 EulerFromQuat(const Quat& q);
/// Rotation about an axis by an angle in degrees.
Quat AngleAxis(float degrees, const Vec3& axis);
/// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = UpAxis);

/// Moves `current` toward `target` by at most `maxDelta`.
float MoveTowards(float current, float target, float maxDelta);
/// Interpolates angles in degrees along the shorter way round.
float LerpAngle(float a, float b, float t);
/// Signed difference b - a in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
float Clamp01(float v);
float InverseLerp(float a, float b, float v);
/// a + b, held at INT_MAX or INT_MIN instead of wrapping (saved counters can reach either end).
int SaturatingAdd(int a, int b);

}  // namespace Torvik::Engine
