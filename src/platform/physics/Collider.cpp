/*
 * Holds the settings of scene colliders and builds Bullet shapes from them. Changes to the
 * settings end in Changed(), which marks the collider dirty and tells its world, if it has one,
 * that the structure changed. CreateShape and Volume receive the scale as an argument, so both can
 * be worked out from the stored settings and that scale alone. Boxes, spheres and capsules use the
 * scale's absolute value, while meshes pass it on to Bullet.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletMath.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <numbers>

namespace Torvik::Physics {

using detail::ToBt;

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::Changed() {
    _dirty = true;
    if (_world) _world->StructureChanged();
}

void Collider::SetCenter(const Vec3& center) {
    _center = center;
    Changed();
}

void Collider::SetTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    Changed();
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
    _material = material;
    Changed();
}

Rigidbody* Collider::AttachedRigidbody() const {
    // Before the world has attached it (its first step), answer from the hierarchy.
    if (_attached || (_world && !_dirty)) return _attached;
    return Object().GetComponentInParent<Rigidbody>();
}

Vec3 Collider::WorldCenter() const {
    // The cast only gets past GetTransform being called on a const object; the transform is bound
    // to a const reference and just read.
    const Engine::Transform& t = const_cast<Collider*>(this)->GetTransform();
    return t.TransformPoint(_center);
}

void Collider::OnEnabled() {
    if (auto* w = PhysicsWorld::Find()) w->Add(*this);
}

void Collider::OnDisabled() {
    // Goes to the world stored in _world instead of looking one up again, and does nothing for a
    // collider that is in no world.
    if (_world) _world->Remove(*this);
}

void Collider::Configure(const Json& f, TemplateContext&) {
    if (f.contains("center")) _center = Engine::JsonVec3(f["center"]);
    // Each missing key keeps its current value, so a configuration may name just the settings it
    // changes.
    _isTrigger = f.value("isTrigger", _isTrigger);
    _material.Friction = f.value("friction", _material.Friction);
    _material.Bounciness = f.value("bounciness", _material.Bounciness);
    Changed();
}

// ---------------------------------------------------------------- Box

void BoxCollider::SetSize(const Vec3& size) {
    _size = size;
    Changed();
}

void BoxCollider::Configure(const Json& f, TemplateContext& ctx) {
    Collider::Configure(f, ctx);
    if (f.contains("size")) SetSize(Engine::JsonVec3(f["size"], Vec3(1.0f)));
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vec3& scale) const {
    // Bullet takes half extents. Size (2, 1, 4) with scale (1, -3, 0.5) gives (2, 3, 2) and so
    // half extents (1, 1.5, 1). The lower limit keeps a flat box from having a zero extent.
    Vec3 half = glm::max(glm::abs(_size * scale) * 0.5f, Vec3(0.001f));
    return std::make_unique<btBoxShape>(ToBt(half));
}

float BoxCollider::Volume(const Vec3& scale) const {
    // There is no lower limit here, unlike in CreateShape, so a box with a zero side has volume 0.
    Vec3 s = glm::abs(_size * scale);
    return s.x * s.y * s.z;
}

// ---------------------------------------------------------------- Sphere

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    Changed();
}

void SphereCollider::Configure(const Json& f, TemplateContext& ctx) {
    Collider::Configure(f, ctx);
    if (f.contains("radius")) SetRadius(f["radius"].get<float>());
}

namespace {
float MaxAbs(const Vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }
}  // namespace

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vec3& scale) const {
    // A Bullet sphere has a single radius, so uneven scale uses the largest axis: radius 0.5 with
    // scale (1, -3, 2) gives 1.5.
    return std::make_unique<btSphereShape>(std::max(0.001f, _radius * MaxAbs(scale)));
}

float SphereCollider::Volume(const Vec3& scale) const {
    float r = _radius * MaxAbs(scale);
    return 4.0f / 3.0f * std::numbers::pi_v<float> * r * r * r;
}

// ---------------------------------------------------------------- Capsule

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    Changed();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    Changed();
}

void CapsuleCollider::SetDirection(int axis) {
    // CreateShape and Volume use the axis as a vector index, so it must stay within 0..2; 5
    // becomes 2 and -1 becomes 0.
    _direction = std::clamp(axis, 0, 2);
    Changed();
}

void CapsuleCollider::Configure(const Json& f, TemplateContext& ctx) {
    Collider::Configure(f, ctx);
    // Radius and height are stored directly, since SetDirection below calls Changed() after both
    // are in place.
    _radius = f.value("radius", _radius);
    _height = f.value("height", _height);
    SetDirection(f.value("direction", _direction));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vec3& scale) const {
    Vec3 s = glm::abs(scale);
    float along = s[_direction];
    float across = std::max(s[(_direction + 1) % 3], s[(_direction + 2) % 3]);
    float r = std::max(0.001f, _radius * across);
    // _height spans the whole capsule, but Bullet wants only the part between the cap centres.
    // Radius 0.5 and height 2 at scale 1 give a cylinder of 1. Along y with scale (2, 1, 1), r is
    // 1 and the cylinder 0, which leaves a sphere.
    float cylinder = std::max(0.0f, _height * along - 2.0f * r);
    switch (_direction) {
        case 0: return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        default: return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

float CapsuleCollider::Volume(const Vec3& scale) const {
    Vec3 s = glm::abs(scale);
    float r = _radius * std::max(s[(_direction + 1) % 3], s[(_direction + 2) % 3]);
    float cylinder = std::max(0.0f, _height * s[_direction] - 2.0f * r);
    // The cylinder plus the two caps, which form one sphere, with pi * r * r factored out. Radius
    // 0.5 and cylinder 1 give about 1.31.
    return std::numbers::pi_v<float> * r * r * (cylinder + 4.0f / 3.0f * r);
}

// ---------------------------------------------------------------- Mesh

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetTriangles(std::vector<Vec3> vertices, std::vector<int> indices) {
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    // Drops an incomplete last triangle: 7 indices become 6.
    _indices.resize(_indices.size() / 3 * 3);
    for (int& i : _indices)
        if (i < 0 || i >= static_cast<int>(_vertices.size())) {
            // The message has to come before the clear, because i refers to an element of
            // _indices. The break is needed too, as clear() invalidates the iterators of this
            // loop.
            Engine::Log::Error("Mesh collider on \"{}\" names vertex {} of {}; the mesh is dropped.", Object().Path(), i,
                       _vertices.size());
            _indices.clear();
            break;
        }
    Changed();
}

void MeshCollider::Configure(const Json& f, TemplateContext& ctx) {
    Collider::Configure(f, ctx);
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    if (f.contains("vertices"))
        for (const auto& v : f["vertices"]) vertices.push_back(Engine::JsonVec3(v));
    if (f.contains("triangles"))
        for (const auto& i : f["triangles"]) indices.push_back(i.get<int>());
    SetTriangles(std::move(vertices), std::move(indices));
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vec3& scale) const {
    // Reached when no triangles were set or SetTriangles dropped them; callers must handle a null
    // shape.
    if (_indices.empty()) return nullptr;
    _packed.clear();
    for (const Vec3& v : _vertices) {
        _packed.push_back(v.x);
        _packed.push_back(v.y);
        _packed.push_back(v.z);
    }
    // Bullet stores these pointers instead of copying the data, which is why the packed floats and
    // the array are members and not locals. The strides are in bytes: three ints per triangle and
    // three floats per vertex.
    _array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(_indices.size() / 3), const_cast<int*>(_indices.data()), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(_vertices.size()), _packed.data(), 3 * static_cast<int>(sizeof(float)));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(_array.get(), true);
    // Scale is applied by the shape, so the packed vertices stay in the collider's own units.
    shape->setLocalScaling(ToBt(scale));
    return shape;
}

}  // namespace Torvik::Physics
