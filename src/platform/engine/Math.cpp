/*
 * Rotation and scalar helpers that take and return angles in degrees, converting to radians only
 * around the glm and standard calls. EulerFromQuat undoes QuatFromEuler by looking at where the
 * rotated axes point; it gives angles for the same rotation, though not necessarily the numbers
 * put in.
 */
#include "platform/engine/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Torvik::Engine {

// The axis may have any length except zero, which cannot be normalized.
Quat AngleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

Quat QuatFromEuler(const Vec3& d) {
    // Roll first, then pitch, then yaw: q = yaw * pitch * roll.
    return AngleAxis(d.y, UpAxis) * AngleAxis(d.x, RightAxis) * AngleAxis(d.z, ForwardAxis);
}

namespace {
// Maps an angle into [0, 360). fmod keeps the sign, so -90 stays -90 and then becomes 270; results
// within 0.0001 of 360 become 0, so that noise just below zero does not read as almost a full
// turn.
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}
}  // namespace

Vec3 EulerFromQuat(const Quat& q) {
    Vec3 f = q * ForwardAxis;
    Vec3 r = q * RightAxis;
    Vec3 u = q * UpAxis;
    // Rounding can push the component slightly past 1, where asin would return NaN.
    float pitch = std::asin(std::clamp(-f.y, -1.0f, 1.0f));
    float yaw, roll;
    // 0.9999 corresponds to a pitch of about 89.2 degrees; beyond it f.x and f.z are too small to
    // give a dependable yaw.
    if (std::abs(f.y) < 0.9999f) {
        yaw = std::atan2(f.x, f.z);
        roll = std::atan2(r.y, u.y);
    } else {
        // Looking straight up or down: fold roll into yaw.
        yaw = std::atan2(-r.z, r.x);
        roll = 0.0f;
    }
    return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    // When `up` is parallel to `forward` the cross product vanishes, so another axis is used: for
    // a forward of (0, 1, 0) that is RightAxis.
    if (glm::dot(r, r) < 1e-10f) r = glm::cross(std::abs(f.y) < 0.9f ? UpAxis : RightAxis, f);
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: where x, y and z go
    return glm::normalize(glm::quat_cast(m));
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself prevents overshoot and lands on it exactly: from 0 towards 1
    // with a step of 5 gives 1.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float DeltaAngle(float a, float b) {
    // The shortest signed turn from a to b, in (-180, 180]: from 350 to 10, fmod gives -340, and
    // adding 360 gives 20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Equal ends would divide by zero, so they give 0. Reversed ends work: a 10, b 0, v 2.5 gives
// 0.75.
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Overflow needs both operands to have the same sign, so the sign of b alone tells which limit
    // was passed.
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace Torvik::Engine
