// One fixed step of the proving ground, through the engine (components, wheel model,
// pose write-back, contact reports) against the same Bullet world stepped bare, with
// Bullet's own raycast vehicle standing in for the wheels.

#include "Ratios.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/Vehicle.h"
#include "platform/vehicle/VehicleController.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace {

using namespace Torvik;

// Counts every collision object in an active state, bodies or not, and returns a double because
// benchmark counters hold doubles. Both benchmarks report it, so differing figures hint that the
// two worlds did not carry the same load.
double Awake(btDiscreteDynamicsWorld& world) {
    int n = 0;
    for (int i = 0; i < world.getNumCollisionObjects(); ++i) n += world.getCollisionObjectArray()[i]->isActive() ? 1 : 0;
    return n;
}

/// The proving ground loaded in an engine that runs one physics step per frame, the car circling.
struct ProvingGround {
    Engine::Engine engine;
    Physics::PhysicsWorld* world = nullptr;
    Vehicle::VehicleController* car = nullptr;

    ProvingGround() {
        // The cast is unchecked, so it relies on the default-built engine having a simulated
        // clock.
        static_cast<Engine::SimulatedClock&>(engine.GetClock()).SetFrameStep(Engine::Time::FixedStep);
        world = &engine.AddSystem<Physics::PhysicsWorld>();
        Vehicle::RegisterTypes();
        Vehicle::RegisterProvingGround();
        Engine::Log::SetStderrEnabled(false);  // no renderer or audio types here
        Engine::SceneManager::LoadImmediately(Vehicle::ProvingGroundScene);
        Engine::Log::SetStderrEnabled(true);
        car = Engine::SceneManager::Active()->FindFirst<Vehicle::VehicleController>();
        car->SetThrottleInput(0.6f);
        car->SetSteerInput(1.0f);
        // Gets the car moving before anything is timed. BareWorld takes its starting poses and
        // velocities from the state after these 100 frames.
        engine.RunFrames(100);
    }
};

// Loading stays outside the timed loop, and the counters are read after it, so they describe the
// state left by the last step.
void BM_ProvingGroundEngineStep(benchmark::State& state) {
    ProvingGround ground;
    for (auto _ : state) ground.engine.RunFrame();
    state.counters["kmh"] = ground.car->SpeedKmh();
    state.counters["awake"] = Awake(ground.world->Bullet());
}
BENCHMARK(BM_ProvingGroundEngineStep);

/// Bullet's default vehicle raycaster with the more exact GJK ray test (the default one misses
/// large boxes such as the ground slab).
struct GjkRaycaster : btVehicleRaycaster {
    btDynamicsWorld* World;
    btRigidBody Fixed{0.0f, nullptr, nullptr};  // stands for static colliders, which are not bodies
    explicit GjkRaycaster(btDynamicsWorld* world) : World(world) {}
    // Answers a wheel's ray with the closest hit. Null tells the vehicle that the wheel has no
    // ground under it, which is also the answer when the closest object has no contact response.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        World->rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        if (!cb.m_collisionObject->hasContactResponse()) return nullptr;
        const btRigidBody* body = btRigidBody::upcast(cb.m_collisionObject);
        if (!body) body = &Fixed;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        // The vehicle derives the suspension length from this share of the ray. With a rest length
        // of 0.5 and a radius of 0.3 the ray is 0.8 long; a fraction of 0.75 puts the ground at
        // 0.6 and the suspension at 0.3.
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btRigidBody*>(body);
    }
};

/// The engine's Bullet objects copied into a world of their own (shapes shared), with each
/// wheeled body given a btRaycastVehicle carrying the same wheels.
struct BareWorld {
    // Declaration order matters: the world is built from pointers to the four members above it,
    // and being declared later it is also destroyed before them.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    btRaycastVehicle::btVehicleTuning tuning;
    btRaycastVehicle* car = nullptr;

    // Shapes are borrowed, not copied, so the proving ground must outlive this object.
    explicit BareWorld(ProvingGround& ground) {
        // Set before any body is added, because Bullet hands the world's gravity to a dynamic body
        // as it is added.
        world.setGravity(btVector3(0, -9.81f, 0));
        raycaster = std::make_unique<GjkRaycaster>(&world);
        auto& source = ground.world->Bullet().getCollisionObjectArray();
        for (int i = 0; i < source.size(); ++i) {
            btCollisionObject* o = source[i];
            // The collision filters live on the broadphase proxy rather than on the object, so
            // they are read there and passed again when the copy is added.
            short group = o->getBroadphaseHandle()->m_collisionFilterGroup;
            short mask = o->getBroadphaseHandle()->m_collisionFilterMask;
            if (auto* body = btRigidBody::upcast(o)) {
                // Bullet keeps the inverse mass: 0.001 becomes 1000 here, while 0 stays 0, which
                // marks a body that forces cannot move.
                float mass = body->getInvMass() > 0 ? 1.0f / body->getInvMass() : 0.0f;
                btVector3 inv = body->getInvInertiaDiagLocal();
                // The same inversion for each axis, so (0.5, 0, 0.25) becomes (2, 0, 4). A zero
                // axis stays zero and keeps its resistance to rotation unlimited.
                btVector3 inertia(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0,
                                  inv.z() > 0 ? 1 / inv.z() : 0);
                // With no motion state, the pose comes from the start transform set below, and
                // stepping has no pose to write back.
                btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body->getCollisionShape(), inertia);
                info.m_startWorldTransform = body->getWorldTransform();
                info.m_friction = body->getFriction();
                info.m_restitution = body->getRestitution();
                info.m_linearDamping = body->getLinearDamping();
                info.m_angularDamping = body->getAngularDamping();
                info.m_linearSleepingThreshold = body->getLinearSleepingThreshold();
                info.m_angularSleepingThreshold = body->getAngularSleepingThreshold();
                auto copy = std::make_unique<btRigidBody>(info);
                // Velocities are not part of the construction info; without these two calls the
                // car would start from rest.
                copy->setLinearVelocity(body->getLinearVelocity());
                copy->setAngularVelocity(body->getAngularVelocity());
                // Must come before the body is added, since Bullet looks at the static and
                // kinematic flags at that moment.
                copy->setCollisionFlags(body->getCollisionFlags());
                world.addRigidBody(copy.get(), group, mask);
                // Comes after the add, which can itself change the state by putting static bodies
                // to sleep, and before AddVehicle, whose own state must win.
                copy->forceActivationState(body->getActivationState());
                // The car gets a raycast vehicle; the parked trailer sleeps in both worlds, wheels and all.
                if (auto* owner = static_cast<Physics::Rigidbody*>(body->getUserPointer());
                    owner && !owner->Wheels().empty() && owner->GetComponent<Vehicle::VehicleController>())
                    AddVehicle(*copy, *owner);
                objects.push_back(std::move(copy));
            } else {
                auto copy = std::make_unique<btCollisionObject>();
                copy->setCollisionShape(o->getCollisionShape());
                copy->setWorldTransform(o->getWorldTransform());
                copy->setCollisionFlags(o->getCollisionFlags());
                copy->setActivationState(o->getActivationState());
                world.addCollisionObject(copy.get(), group, mask);
                objects.push_back(std::move(copy));
            }
        }
        // Lets the new vehicle's suspension and speed settle under Bullet's wheel model before
        // timing starts.
        for (int i = 0; i < 100; ++i) Step();
    }

    void AddVehicle(btRigidBody& body, Physics::Rigidbody& owner) {
        // Keeps the chassis from falling asleep, as the benchmark needs it simulated throughout.
        body.setActivationState(DISABLE_DEACTIVATION);
        auto v = std::make_unique<btRaycastVehicle>(tuning, &body, raycaster.get());
        // Axis indices for right, up and forward: x, y and z.
        v->setCoordinateSystem(0, 1, 2);
        Engine::Transform& t = owner.GetTransform();
        for (auto* w : owner.Wheels()) {
            // Bullet places a body's origin at its centre of mass, so wheel positions are shifted
            // to match. A wheel at z = 1.3 with the centre at z = 0.1 gives 1.2, which counts as
            // front.
            Engine::Vec3 local = t.InverseTransformPoint(w->GetTransform().Position()) - owner.CenterOfMass();
            bool front = local.z > 0.0f;
            btWheelInfo& info = v->addWheel(btVector3(local.x, local.y, local.z), btVector3(0, -1, 0),
                                            btVector3(-1, 0, 0), w->SuspensionDistance(), w->Radius(), tuning,
                                            front);
            // Bullet multiplies stiffness by the chassis mass, so the spring rate is divided by it
            // first: 30000 on a 1500 kg body gives 20.
            info.m_suspensionStiffness = w->Spring() / (1.0f / body.getInvMass());
            info.m_wheelsDampingRelaxation = 2.3f;
            info.m_wheelsDampingCompression = 4.4f;
            // Limits grip to this multiple of the suspension force: a wheel carrying 4000 N passes
            // at most 4800 N before it slides.
            info.m_frictionSlip = 1.2f;
        }
        // As an action, the vehicle is updated by the world within each step. The world does not
        // own it.
        world.addAction(v.get());
        car = v.get();
        vehicles.push_back(std::move(v));
    }

    // Front wheels steer by 0.35 radians and the others drive, so two rear wheels push with 1800
    // in total.
    void Step() {
        if (car) {
            for (int i = 0; i < car->getNumWheels(); ++i) {
                bool front = car->getWheelInfo(i).m_bIsFrontWheel;
                car->setSteeringValue(front ? 0.35f : 0.0f, i);
                car->applyEngineForce(front ? 0.0f : 900.0f, i);
            }
        }
        // Zero substeps makes Bullet take exactly one step of the given length, with no leftover
        // time carried to the next call.
        world.stepSimulation(Engine::Time::FixedStep, 0, Engine::Time::FixedStep);
    }

    // Vehicles and objects are declared after the world and so are destroyed first. They are taken
    // out here, or the world would be left with dangling pointers.
    ~BareWorld() {
        for (auto& v : vehicles) world.removeAction(v.get());
        for (auto& o : objects) {
            if (auto* b = btRigidBody::upcast(o.get())) world.removeRigidBody(b);
            else world.removeCollisionObject(o.get());
        }
    }
};

void BM_ProvingGroundBareBullet(benchmark::State& state) {
    // Declared before the bare world so that it is destroyed after it, keeping the shared shapes
    // alive.
    ProvingGround ground;
    BareWorld bare(ground);
    for (auto _ : state) bare.Step();
    state.counters["kmh"] = bare.car ? bare.car->getCurrentSpeedKmHour() : 0.0;
    state.counters["awake"] = Awake(bare.world);
}
BENCHMARK(BM_ProvingGroundBareBullet);

}  // namespace

int main(int argc, char** argv) {
    // The last two strings must match the registered benchmark names, so renaming either function
    // means changing them too.
    return TorvikBench::Main(argc, argv,
                             {{"physics_step_vs_bare_bullet", "BM_ProvingGroundEngineStep", "BM_ProvingGroundBareBullet"}});
}
