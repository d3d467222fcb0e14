/*
 * Pairs stored local values with world values cached on demand. Euler angles are converted to and
 * from quaternions at the edge, and the quaternion is what is kept. Point conversions go through
 * the full matrix, while directions use the rotation alone.
 */
#pragma once
// Position, rotation and scale of a scene object, local to its parent and in the world.

#include "platform/engine/Math.h"

namespace Torvik::Engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(&owner) {}

    SceneObject& Object() const { return *_owner; }
    Transform* Parent() const;

    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vec3& p);
    Quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quat& q);
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(const Vec3& s);
    Vec3 LocalEulerAngles() const { return EulerFromQuat(_localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

    Vec3 Position() const;
    void SetPosition(const Vec3& p);
    Quat Rotation() const;
    void SetRotation(const Quat& q);
    Vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    /// Scale of the whole chain, ignoring shear.
    Vec3 LossyScale() const;

    // The axes come from the world rotation only, so scale does not change their length.
    Vec3 Forward() const { return Rotation() * ForwardAxis; }
    Vec3 Right() const { return Rotation() * RightAxis; }
    Vec3 Up() const { return Rotation() * UpAxis; }

    const Mat4& LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const { return Rotation() * d; }
    // Undoes the rotation only; unlike InverseTransformPoint it ignores position and scale.
    Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(Rotation()) * d; }

    void Translate(const Vec3& delta, bool inWorld = false);
    /// Rotates by Euler angles in degrees about the local axes (or world axes).
    void Rotate(const Vec3& degrees, bool inWorld = false);
    void LookAt(const Vec3& target, const Vec3& up = UpAxis);

private:
    // SceneObject and Scene get access to MarkDirty, since a change of parent alters world values
    // without any setter here being called.
    friend class SceneObject;
    friend class Scene;
    void MarkDirty();
    void Refresh() const;

    SceneObject* _owner;
    Vec3 _localPosition{0.0f};
    // The components are ordered w, x, y, z, so this is the identity rotation.
    Quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 _localScale{1.0f};
    // Mutable, like the two caches below, because const getters refresh them. Starts true so that
    // the first world read computes them. While it is true, _world and _worldRotation may be stale
    // and must be read through Refresh.
    mutable bool _dirty = true;
    mutable Mat4 _world{1.0f};
    mutable Quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Torvik::Engine
