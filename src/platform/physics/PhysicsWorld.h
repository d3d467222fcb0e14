#pragma once
// The physics world: an engine system around one Bullet dynamics world.
//
// Each fixed step (after the components' OnFixedStep):
//   1. bring Bullet in line with the scene: new, changed or removed colliders and bodies,
//      transforms moved by hand (teleports), kinematic targets, joints;
//   2. wheels: suspension raycasts and tyre forces;
//   3. one Bullet step of exactly dt (no substeps, no Bullet-side interpolation);
//   4. poses of awake dynamic bodies are written to their transforms;
//   5. contacts are compared with the previous step's and the hooks are called — here, in
//      one place, never from inside Bullet.
// In Render(), bodies marked interpolated are moved to a pose blended between their last two
// steps by the time left over in the fixed-step accumulator (so add the physics world before
// the renderer); BeginFrame puts the last step's pose back, so fixed steps, updates and late
// updates always see the simulated pose and only drawing sees the blended one.
//
// A pair that was touching stays touching while both sides sleep (Bullet stops testing them).

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/physics/Physics.h"

#include <memory>
#include <vector>

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
class btPersistentManifold;

namespace Torvik::Physics {

class Collider;
struct ContactPoint;
class Rigidbody;
class WheelCollider;
class ConfigurableJoint;

class PhysicsWorld : public Engine::System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    /// The current engine's world; null when none was added.
    static PhysicsWorld* Find();

    void BeginFrame() override;
    void FixedStep(float dt) override;
    void Render() override;
    void SceneUnloading(Engine::Scene& scene) override;

    Engine::Vec3 Gravity() const;
    void SetGravity(const Engine::Vec3& gravity);
    long StepCount() const { return _steps; }

    bool Raycast(const Engine::Vec3& origin, const Engine::Vec3& direction, float maxDistance, int layerMask,
                 RaycastHit& hit, const btCollisionObject* ignore = nullptr);
    std::vector<Collider*> OverlapSphere(const Engine::Vec3& center, float radius, int layerMask,
                                                 bool includeTriggers);

    /// Applies pending scene changes to Bullet now (also done at each step and before queries).
    void Sync();
    btDiscreteDynamicsWorld& Bullet() { return *_world; }

    // --- registration, called by the components ---
    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);
    void Add(WheelCollider& w);
    void Remove(WheelCollider& w);
    void Add(ConfigurableJoint& j);
    void Remove(ConfigurableJoint& j);
    void StructureChanged() { _structureDirty = true; }

private:
    struct Pair {
        Collider* A;
        Collider* B;
        bool Trigger;
        btPersistentManifold* Manifold;
        bool operator<(const Pair& o) const { return A < o.A || (A == o.A && B < o.B); }
        bool SameAs(const Pair& o) const { return A == o.A && B == o.B; }
    };

    void SyncStructure();
    void RebuildBody(Rigidbody& b);
    void DestroyBody(Rigidbody& b);
    void RebuildStandalone(Collider& c);
    void DestroyStandalone(Collider& c);
    void RebuildJoint(ConfigurableJoint& j);
    void DestroyJoint(ConfigurableJoint& j);
    void SyncPoses();
    void SimulateWheels(float dt);
    void WritePoses();
    void CollectPairs();
    void DispatchContacts();
    Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
    void Deliver(Collider& self, Collider& other, bool trigger, bool enter,
                 const std::vector<ContactPoint>& contacts);
    Rigidbody* FindBodyFor(const Collider& c) const;
    void DropPairsOf(const Collider* c);

    std::unique_ptr<btDefaultCollisionConfiguration> _config;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;

    std::vector<Collider*> _colliders;
    std::vector<Rigidbody*> _bodies;
    std::vector<WheelCollider*> _wheels;
    std::vector<ConfigurableJoint*> _joints;
    bool _structureDirty = false;

    std::vector<Pair> _pairs;    // touching after the last step, sorted
    std::vector<Pair> _current;  // scratch
    long _steps = 0;
    double _accumulator = 0.0;
    bool _dispatching = false;
};

}  // namespace Torvik::Physics
