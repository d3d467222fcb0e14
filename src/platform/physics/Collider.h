#pragma once
// Colliders: the shapes of scene objects in the physics world.
//
// A collider belongs to the nearest rigid body on its object or above it (its attached
// body). Solid colliders of a body are the child shapes of that body; trigger colliders
// of a body follow it without pushing anything; a collider with no body is static.
//
// Content (every collider):
//   "center": [x,y,z]      offset in the object's local space (default 0)
//   "isTrigger": bool      reports overlaps instead of colliding (default false)
//   "friction": f          physics material friction (default 0.6)
//   "bounciness": f        physics material restitution, 0..1 (default 0)
// BoxCollider:     "size": [x,y,z] (default 1,1,1)
// SphereCollider:  "radius": r (default 0.5)
// CapsuleCollider: "radius": r (0.5), "height": h (2, caps included), "direction": 0|1|2 (x|y|z, default 1)
// MeshCollider:    "vertices": [[x,y,z], ...], "triangles": [i0,i1,i2, ...]  (static geometry only)
//
// Contacts reach components through their hooks, once per pair and step, right after the
// physics step: OnTriggerEntered/OnTriggerExited when either side is a trigger,
// OnCollisionEntered when two solid colliders start touching. Each side's hooks run on
// every enabled component of the collider's object and, when the collider's attached body
// sits on another object, of that body's object too. A collider that is disabled or
// destroyed drops its pairs silently: no exit is reported for it.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <memory>
#include <vector>

class btCollisionShape;
class btCollisionObject;
class btTriangleIndexVertexArray;

namespace Torvik::Physics {

class Rigidbody;
class PhysicsWorld;
using Engine::Json;
using Engine::Mat4;
using Engine::SceneObject;
using Engine::TemplateContext;
using Engine::Vec3;

struct PhysicsMaterial {
    float Friction = 0.6f;
    float Bounciness = 0.0f;
};

class Collider : public Engine::Component {
public:
    Collider();
    ~Collider() override;

    Vec3 Center() const { return _center; }
    void SetCenter(const Vec3& center);
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);
    const PhysicsMaterial& Material() const { return _material; }
    void SetMaterial(const PhysicsMaterial& material);

    /// The rigid body this collider belongs to (the nearest on its object or above); null for static colliders.
    Rigidbody* AttachedRigidbody() const;
    /// World-space centre of the shape.
    Vec3 WorldCenter() const;

    void OnEnabled() override;
    void OnDisabled() override;
    void Configure(const Json& fields, TemplateContext& context) override;

    /// Builds a new Bullet shape at the given world scale (internal).
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const = 0;
    /// Rough volume, used to place an automatic centre of mass (internal).
    virtual float Volume(const Vec3& scale) const = 0;

protected:
    void Changed();

private:
    friend class PhysicsWorld;
    Vec3 _center{0.0f};
    bool _isTrigger = false;
    PhysicsMaterial _material;

    // Owned by the physics world's bookkeeping.
    PhysicsWorld* _world = nullptr;
    Rigidbody* _attached = nullptr;
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _standalone;  // static, trigger or body-following object
    int _childIndex = -1;                            // index in the attached body's compound
    bool _dirty = true;
    bool _builtTrigger = false;
    Mat4 _builtPose{0.0f};
    Rigidbody* _builtFor = nullptr;
};

class BoxCollider : public Collider {
public:
    Vec3 Size() const { return _size; }
    void SetSize(const Vec3& size);
    void Configure(const Json& fields, TemplateContext& context) override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    float Volume(const Vec3& scale) const override;

private:
    Vec3 _size{1.0f};
};

class SphereCollider : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    void Configure(const Json& fields, TemplateContext& context) override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    float Volume(const Vec3& scale) const override;

private:
    float _radius = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    /// 0 = x, 1 = y, 2 = z.
    int Direction() const { return _direction; }
    void SetDirection(int axis);
    void Configure(const Json& fields, TemplateContext& context) override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    float Volume(const Vec3& scale) const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

/// A static triangle mesh (ground, ramps). On a moving body it is ignored with a warning.
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;
    void SetTriangles(std::vector<Vec3> vertices, std::vector<int> indices);
    const std::vector<Vec3>& Vertices() const { return _vertices; }
    const std::vector<int>& Indices() const { return _indices; }
    void Configure(const Json& fields, TemplateContext& context) override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    float Volume(const Vec3& scale) const override { return 0.0f; }

private:
    std::vector<Vec3> _vertices;
    std::vector<int> _indices;
    mutable std::vector<float> _packed;
    mutable std::unique_ptr<btTriangleIndexVertexArray> _array;
};

struct ContactPoint {
    Vec3 Point{0.0f};
    /// Points from the other collider toward this one.
    Vec3 Normal{0.0f};
    /// Negative while the shapes overlap.
    float Separation = 0.0f;
};

/// What OnCollisionEntered receives, seen from the side being called.
struct Collision {
    Collider* Other = nullptr;
    SceneObject* OtherObject = nullptr;
    Rigidbody* OtherBody = nullptr;
    /// Velocity of the other side minus this side's, just before the step that made the contact.
    Vec3 RelativeVelocity{0.0f};
    std::vector<ContactPoint> Contacts;
};

}  // namespace Torvik::Physics
