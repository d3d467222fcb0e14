/*
 * Keeps a local position, rotation and scale, and derives the world matrix and rotation from them
 * on demand. Local setters only mark this transform and its descendants dirty; the next world read
 * runs Refresh, which brings stale ancestors up to date first. World setters convert their value
 * into the parent's space and go through the local setters.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Torvik::Engine {

Transform* Transform::Parent() const {
    SceneObject* p = _owner->Parent();
    return p ? &p->GetTransform() : nullptr;
}

void Transform::MarkDirty() {
    // Holds because a clean child implies clean ancestors: refreshing a child refreshes its parent
    // first.
    if (_dirty) return;  // the whole subtree is dirty already
    _dirty = true;
    for (auto* ch : _owner->Children()) ch->GetTransform().MarkDirty();
}

void Transform::Refresh() const {
    if (!_dirty) return;
    Mat4 local = glm::translate(Mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                 glm::scale(Mat4(1.0f), _localScale);
    // Both parent calls refresh the parent if needed. With a parent at x = 1 scaled by 2, a child
    // at local x = 3 lands at world x = 7.
    if (Transform* p = Parent()) {
        _world = p->LocalToWorld() * local;
        _worldRotation = glm::normalize(p->Rotation() * _localRotation);
    } else {
        _world = local;
        _worldRotation = _localRotation;
    }
    _dirty = false;
}

void Transform::SetLocalPosition(const Vec3& p) {
    _localPosition = p;
    // Cleared so that MarkDirty walks the children even if this transform was already dirty.
    _dirty = false;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
    _localRotation = glm::normalize(q);
    _dirty = false;
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
    _localScale = s;
    _dirty = false;
    MarkDirty();
}

const Mat4& Transform::LocalToWorld() const {
    Refresh();
    return _world;
}

Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vec3 Transform::Position() const {
    Refresh();
    return Vec3(_world[3]);
}

Quat Transform::Rotation() const {
    Refresh();
    return _worldRotation;
}

void Transform::SetPosition(const Vec3& p) {
    if (Transform* parent = Parent()) SetLocalPosition(parent->InverseTransformPoint(p));
    else SetLocalPosition(p);
}

void Transform::SetRotation(const Quat& q) {
    if (Transform* parent = Parent()) SetLocalRotation(glm::inverse(parent->Rotation()) * q);
    else SetLocalRotation(q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetRotation(q);
    SetPosition(p);
}

Vec3 Transform::LossyScale() const {
    Vec3 s = _localScale;
    for (Transform* p = Parent(); p; p = p->Parent()) s *= p->_localScale;
    return s;
}

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(LocalToWorld() * Vec4(p, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(WorldToLocal() * Vec4(p, 1.0f)); }

void Transform::Translate(const Vec3& delta, bool inWorld) {
    // A local delta is turned by the world rotation but not scaled, so its length stays in world
    // units.
    SetPosition(Position() + (inWorld ? delta : Rotation() * delta));
}

void Transform::Rotate(const Vec3& degrees, bool inWorld) {
    Quat r = QuatFromEuler(degrees);
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    if (inWorld) SetRotation(r * Rotation());
    else SetLocalRotation(_localRotation * r);
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    Vec3 dir = target - Position();
    // The length is squared, so a target closer than about 1e-6 gives no usable direction and the
    // rotation stays.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(LookRotation(dir, up));
}

}  // namespace Torvik::Engine
