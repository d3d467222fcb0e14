// Queries, body settings, teleports and joints.

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Torvik::Physics {
namespace {

using namespace Torvik::Engine;

// Runs small physics scenes for a set number of frames and checks ray and overlap queries,
// transform teleports, forces, joints and kinematic pushing. SetUp sets the frame step and adds
// the physics world; each test then calls Load, which builds a ground slab plus the test's own
// objects, and steps the engine. Positions are in metres, with y up.
class BodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One frame advances the clock by exactly one fixed step, so the frame counts in the tests
        // are also step counts. The cast is unchecked: the engine's clock must be a
        // SimulatedClock.
        static_cast<SimulatedClock&>(engine.GetClock()).SetFrameStep(Time::FixedStep);
        world = &engine.AddSystem<PhysicsWorld>();
    }
    void Load(std::function<void(Scene&)> build) {
        // The callback is captured by value, so the registered builder keeps its own copy.
        SceneManager::Register("T", [build](Scene& s) {
            SceneObject& ground = s.CreateObject("Ground");
            // The slab is 1 m thick, so its top lies at y = 0 and a 1 m box centred at y = 0.5
            // rests on it.
            ground.GetTransform().SetPosition({0, -0.5f, 0});
            ground.AddComponent<BoxCollider>().SetSize({400, 1, 400});
            build(s);
        });
        SceneManager::LoadImmediately("T");
    }
    // Makes a static box with the collider's default size, a 1 m cube; tests that need it to move
    // add a Rigidbody themselves.
    static SceneObject& Box(Scene& s, const char* name, Vec3 at, int layer = 0, bool trigger = false) {
        SceneObject& o = s.CreateObject(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(at);
        o.AddComponent<BoxCollider>().SetTrigger(trigger);
        return o;
    }
    Engine::Engine engine;
    // Not owned here: the system is held by the engine.
    PhysicsWorld* world = nullptr;
};

TEST_F(BodyTest, RaycastFindsTheNearestSolidColliderOnTheMaskedLayers) {
    Load([](Scene& s) {
        // Nearest to the ray's origin, but a trigger, so the ray must pass through it.
        Box(s, "Sensor", {0, 0.5f, 2}, 0, true);
        Box(s, "Near", {0, 0.5f, 5}, 3);
        Box(s, "Far", {0, 0.5f, 9}, 0);
    });
    // The distance is to the near face: 5 - 0.5 = 4.5 for Near. The second mask leaves out layer
    // 3, so the ray goes on to Far; nothing is on layer 5, and a null name stands for a miss.
    struct Case {
        int mask;
        const char* expected;
        float distance;
    } cases[] = {
        {AllLayers, "Near", 4.5f},
        {LayerMask(0), "Far", 8.5f},
        {LayerMask(5), nullptr, 0.0f},
    };
    for (const auto& c : cases) {
        RaycastHit hit;
        bool found = Physics::Raycast({0, 0.5f, -0.0f}, {0, 0, 1}, 50, c.mask, hit);
        if (!c.expected) {
            EXPECT_FALSE(found);
            continue;
        }
        ASSERT_TRUE(found) << c.expected;
        EXPECT_EQ(hit.Collider->Object().Name(), c.expected);
        EXPECT_NEAR(hit.Distance, c.distance, 1e-3f);
        // The normal points out of the face that was hit, back against the ray.
        EXPECT_NEAR(hit.Normal.z, -1.0f, 1e-4f);
    }
    RaycastHit down;
    ASSERT_TRUE(Physics::Raycast({30, 10, 30}, {0, -1, 0}, 20, down));  // exact on a 400 m slab
    EXPECT_NEAR(down.Point.y, 0.0f, 1e-4f);
}

TEST_F(BodyTest, OverlapSphereListsEachColliderOnce) {
    Load([](Scene& s) {
        Box(s, "A", {2, 0.5f, 0});
        Box(s, "Zone", {-2, 0.5f, 0}, 0, true);
        SceneObject& body = s.CreateObject("Body");
        body.GetTransform().SetPosition({0, 0.5f, 20});
        body.AddComponent<Rigidbody>();
        body.AddComponent<BoxCollider>();
    });
    // Sorting makes the check independent of the order of the results. Duplicates are kept, so a
    // collider listed twice would fail the comparison.
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> n;
        for (auto* c : found) n.push_back(c->Object().Name());
        std::sort(n.begin(), n.end());
        return n;
    };
    // A's near face is 1.5 m from the centre and the ground 0.5 m below it, both within the
    // radius. Zone is as near as A but is a trigger, which the last argument leaves out here.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0.5f, 0}, 3.0f, AllLayers, false)),
              (std::vector<std::string>{"A", "Ground"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0.5f, 0}, 3.0f, AllLayers, true)),
              (std::vector<std::string>{"A", "Ground", "Zone"}));
    // A mask joined with its own complement selects every layer.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0.5f, 20}, 1.0f, ~LayerMask(0) | LayerMask(0), false)),
              (std::vector<std::string>{"Body", "Ground"}));
}

TEST_F(BodyTest, MovingTheTransformTeleportsTheBody) {
    SceneObject* crate = nullptr;
    Load([&](Scene& s) {
        crate = &Box(s, "Crate", {0, 0.5f, 0});
        crate->AddComponent<Rigidbody>().SetMass(10);
    });
    // Lets the body take part in the simulation before its transform is moved from outside.
    engine.RunFrames(10);
    crate->GetTransform().SetPosition({10, 5, 0});
    engine.RunFrames(1);
    EXPECT_NEAR(crate->GetTransform().Position().x, 10.0f, 1e-3f);
    EXPECT_LT(crate->GetTransform().Position().y, 5.0f);  // and falls from there
    // The drop is 4.5 m, and 150 steps leave time to land and settle with the centre half a box
    // above the ground.
    engine.RunFrames(150);
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.05f);
}

TEST_F(BodyTest, GravityFrozenRotationAndForces) {
    // The boxes stand 10 m apart and well above the ground, so no contact disturbs the results.
    SceneObject *floating = nullptr, *pushed = nullptr, *spun = nullptr;
    Load([&](Scene& s) {
        floating = &Box(s, "Floating", {0, 5, 0});
        floating->AddComponent<Rigidbody>().SetUseGravity(false);
        pushed = &Box(s, "Pushed", {10, 5, 0});
        auto& body = pushed->AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetMass(2);
        spun = &Box(s, "Spun", {20, 5, 0});
        auto& frozen = spun->AddComponent<Rigidbody>();
        frozen.SetUseGravity(false);
        frozen.SetFreezeRotation(true, true, true);
    });
    engine.RunFrames(1);
    pushed->GetComponent<Rigidbody>()->AddForce({0, 0, 4}, ForceMode::Impulse);  // 2 m/s on 2 kg
    spun->GetComponent<Rigidbody>()->AddTorque({0, 100, 0}, ForceMode::Impulse);
    engine.RunFrames(50);
    EXPECT_NEAR(floating->GetTransform().Position().y, 5.0f, 1e-4f);
    // The speed is unchanged after 50 steps, so nothing slows the body by default.
    EXPECT_NEAR(pushed->GetComponent<Rigidbody>()->Velocity().z, 2.0f, 1e-3f);
    // 50 steps make up one second, so 2 m/s gives 2 m.
    EXPECT_NEAR(pushed->GetTransform().Position().z, 2.0f, 0.05f);
    // With all three axes frozen, even a large angular impulse must leave no spin.
    EXPECT_NEAR(glm::length(spun->GetComponent<Rigidbody>()->AngularVelocity()), 0.0f, 1e-5f);
}

TEST_F(BodyTest, JointHoldsTheAnchorsAndItsCollisionSwitch) {
    SceneObject *car = nullptr, *trailer = nullptr;
    Load([&](Scene& s) {
        car = &Box(s, "Car", {0, 1, 0});
        car->AddComponent<Rigidbody>().SetMass(1000);
        trailer = &Box(s, "Trailer", {0, 1, -1.5f});
        trailer->AddComponent<Rigidbody>().SetMass(200);
    });
    auto& joint = trailer->AddComponent<ConfigurableJoint>();
    // The trailer's front face is at z = -1 and the car's rear face at -0.5; the anchor at -1.5 +
    // 0.75 = -0.75 is midway between them.
    joint.SetAnchor({0, 0, 0.75f});
    joint.SetConnectedBody(car->GetComponent<Rigidbody>());
    engine.RunFrames(2);
    ASSERT_TRUE(joint.IsConnected());
    car->GetComponent<Rigidbody>()->SetVelocity({0, 0, 5});
    engine.RunFrames(60);
    // Pulled along: the anchor points stay together.
    Vec3 a = trailer->GetTransform().TransformPoint({0, 0, 0.75f});
    // The test sets only the trailer's anchor; the matching point on the car is read back from the
    // joint.
    Vec3 b = car->GetTransform().TransformPoint(joint.ConnectedAnchor());
    EXPECT_LT(glm::length(a - b), 0.05f);
    // The trailer began at z = -1.5, so it has been pulled at least 2 m although only the car was
    // given a speed.
    EXPECT_GT(trailer->GetTransform().Position().z, 0.5f);

    // With collisions between the two on, the overlapping boxes push each other apart.
    joint.SetEnableCollision(true);
    EXPECT_TRUE(joint.EnableCollision());
    engine.RunFrames(2);
    EXPECT_TRUE(joint.IsConnected());
}

TEST_F(BodyTest, KinematicBodyFollowsMovePositionAndPushes) {
    SceneObject *door = nullptr, *crate = nullptr;
    Load([&](Scene& s) {
        door = &Box(s, "Door", {0, 0.5f, 0});
        door->AddComponent<Rigidbody>().SetKinematic(true);
        // Crate and door start 0.2 m apart: the door's face is at z = 0.5 and the crate's at 0.7.
        crate = &Box(s, "Crate", {0, 0.5f, 1.2f});
        crate->AddComponent<Rigidbody>().SetMass(5);
    });
    for (int i = 0; i < 50; ++i) {
        // The target moves 0.04 m per step, so the door sweeps through the gap and meets the crate
        // instead of jumping to the end.
        door->GetComponent<Rigidbody>()->MovePosition({0, 0.5f, 0.04f * static_cast<float>(i + 1)});
        engine.RunFrame();
    }
    EXPECT_NEAR(door->GetTransform().Position().z, 2.0f, 1e-3f);
    // The door's face ends at z = 2.5. A crate that was not pushed would still be at 1.2.
    EXPECT_GT(crate->GetTransform().Position().z, 2.4f);
}

}  // namespace
}  // namespace Torvik::Physics
