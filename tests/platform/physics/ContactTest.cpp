// Contacts as the components see them: enter and exit once per pair, on the collider's
// object and on its body's object, never from a collider that went away.

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Torvik::Physics {
namespace {

using namespace Torvik::Engine;

/// Records every contact hook it receives, as "enter:Name", "exit:Name" or "hit:Name".
class ContactRecorder : public Component {
public:
    std::vector<std::string> Log;
    // Filled only by solid contacts, in step with the "hit:" entries of Log. These are copies, but
    // the pointers inside them are good only while the objects they name exist.
    std::vector<Collision> Hits;
    void OnTriggerEntered(Collider& other) override { Log.push_back("enter:" + other.Object().Name()); }
    void OnTriggerExited(Collider& other) override { Log.push_back("exit:" + other.Object().Name()); }
    void OnCollisionEntered(const Collision& c) override {
        Log.push_back("hit:" + c.OtherObject->Name());
        Hits.push_back(c);
    }
};

/// Adds a 5 m sensor sphere when it starts, the way obstacle props do.
class SensorOnStart : public Component {
public:
    // Runs after the scene's builder has attached the components, so the sphere joins an object
    // that already has its box.
    void OnStart() override {
        auto& sensor = Object().AddComponent<SphereCollider>();
        sensor.SetRadius(5.0f);
        sensor.SetTrigger(true);
    }
};

// GoogleTest makes a new fixture for each test, so no engine or recorder is shared, while the
// scene name "T" is registered anew by each Load.
class ContactTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One frame then advances one physics step, which lets the tests count time in frames: 150
        // frames are 3 s, so a step is 0.02 s. The static cast is unchecked and needs the engine's
        // clock to be a SimulatedClock.
        static_cast<SimulatedClock&>(engine.GetClock()).SetFrameStep(Time::FixedStep);
        world = &engine.AddSystem<PhysicsWorld>();
    }
    // The builder has run by the time this returns, so pointers it stores through captured
    // references can be used straight afterwards.
    void Load(std::function<void(Scene&)> build) {
        SceneManager::Register("T", std::move(build));
        SceneManager::LoadImmediately("T");
    }
    /// A body with no gravity gliding along x at `speed` through the origin's neighbourhood.
    static SceneObject& Glider(Scene& s, const std::string& name, float x, float speed) {
        SceneObject& o = s.CreateObject(name);
        o.GetTransform().SetPosition({x, 0, 0});
        auto& body = o.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetVelocity({speed, 0, 0});
        o.AddComponent<SphereCollider>().SetRadius(0.5f);
        o.AddComponent<ContactRecorder>();
        return o;
    }

    Engine::Engine engine;
    PhysicsWorld* world = nullptr;
};

TEST_F(ContactTest, TriggerPassReportsOneEnterAndOneExitToBothSides) {
    SceneObject* gate = nullptr;
    SceneObject* ball = nullptr;
    Load([&](Scene& s) {
        gate = &s.CreateObject("Gate");
        auto& box = gate->AddComponent<BoxCollider>();
        // Spans x from -1 to 1, so the ball of radius 0.5 touches it from x = -1.5 to 1.5, about
        // 0.75 s to 1.25 s into the run.
        box.SetSize({2, 2, 2});
        box.SetTrigger(true);
        gate->AddComponent<ContactRecorder>();
        ball = &Glider(s, "Ball", -6, 6);
    });
    engine.RunFrames(150);  // 3 s: from x = -6 to x = 12
    // Shows that the trigger did not stop the ball; without this a missing exit could just mean it
    // never got through.
    EXPECT_GT(ball->GetTransform().Position().x, 8.0f);
    EXPECT_EQ(gate->GetComponent<ContactRecorder>()->Log, (std::vector<std::string>{"enter:Ball", "exit:Ball"}));
    EXPECT_EQ(ball->GetComponent<ContactRecorder>()->Log, (std::vector<std::string>{"enter:Gate", "exit:Gate"}));
}

TEST_F(ContactTest, SensorAddedAtRunTimeWorks) {
    SceneObject* prop = nullptr;
    Load([&](Scene& s) {
        prop = &s.CreateObject("Prop");
        prop->AddComponent<BoxCollider>();
        prop->AddComponent<SensorOnStart>();
        prop->AddComponent<ContactRecorder>();
        // At z = 3 the car misses the box but is within 5 + 0.5 m of the centre while |x| < 4.6.
        // It enters after about 0.9 s and leaves after about 2.1 s of the 4 s run.
        Glider(s, "Car", -12, 8).GetTransform().SetPosition({-12, 0, 3});  // passes the box, inside the sphere
    });
    engine.RunFrames(200);
    EXPECT_EQ(prop->GetComponent<ContactRecorder>()->Log, (std::vector<std::string>{"enter:Car", "exit:Car"}));
}

TEST_F(ContactTest, ChildColliderReportsToItsObjectAndToTheBodyObject) {
    SceneObject* car = nullptr;
    SceneObject* bumper = nullptr;
    Load([&](Scene& s) {
        SceneObject& wall = s.CreateObject("Wall");
        wall.GetTransform().SetPosition({3, 0, 0});
        wall.AddComponent<BoxCollider>().SetSize({1, 4, 4});
        car = &s.CreateObject("Car");
        car->GetTransform().SetPosition({-3, 0, 0});
        auto& body = car->AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetVelocity({4, 0, 0});
        car->AddComponent<ContactRecorder>();
        // Has no Rigidbody of its own: its collider moves with the car's body, which is why both
        // objects expect the hit.
        bumper = &s.CreateObject("Bumper", car);
        bumper->GetTransform().SetLocalPosition({1, 0, 0});
        // The front face starts at x = -3 + 1 + 0.25 = -1.75 and the wall's near face is at 2.5,
        // so at 4 m/s they meet after about 1.06 s, well within the 2 s run.
        bumper->AddComponent<BoxCollider>().SetSize({0.5f, 1, 1});
        bumper->AddComponent<ContactRecorder>();
    });
    engine.RunFrames(100);
    EXPECT_EQ(bumper->GetComponent<ContactRecorder>()->Log, std::vector<std::string>{"hit:Wall"});
    // Asserted rather than expected, because front() on an empty Hits would be undefined
    // behaviour.
    ASSERT_EQ(car->GetComponent<ContactRecorder>()->Log, std::vector<std::string>{"hit:Wall"});
    const Collision& hit = car->GetComponent<ContactRecorder>()->Hits.front();
    EXPECT_EQ(hit.Other->Object().Name(), "Wall");
    // The wall has a collider but no Rigidbody.
    EXPECT_EQ(hit.OtherBody, nullptr);
    // The other side's velocity minus the car's own: 0 - 4 = -4.
    EXPECT_NEAR(hit.RelativeVelocity.x, -4.0f, 0.2f);  // the wall comes at the car
    ASSERT_FALSE(hit.Contacts.empty());
    EXPECT_LT(hit.Contacts.front().Normal.x, -0.9f);  // pointing from the wall back at the car
    EXPECT_NEAR(hit.Contacts.front().Point.x, 2.5f, 0.1f);
}

TEST_F(ContactTest, RestingBodyReportsItsLandingOnceAndFallsAsleep) {
    SceneObject* crate = nullptr;
    Load([&](Scene& s) {
        SceneObject& ground = s.CreateObject("Ground");
        // Half the 1 m thickness below zero puts the top face at y = 0.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({50, 1, 50});
        crate = &s.CreateObject("Crate");
        crate->GetTransform().SetPosition({0, 2, 0});
        crate->AddComponent<Rigidbody>().SetMass(20);
        crate->AddComponent<BoxCollider>();
        crate->AddComponent<ContactRecorder>();
    });
    engine.RunFrames(400);
    // Hundreds of steps of resting contact must add nothing after the landing.
    EXPECT_EQ(crate->GetComponent<ContactRecorder>()->Log, std::vector<std::string>{"hit:Ground"});
    EXPECT_TRUE(crate->GetComponent<Rigidbody>()->IsSleeping());
    // Half the height of the crate's default 1 m box above the ground's top.
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.05f);
}

TEST_F(ContactTest, SleepingBodyStaysInsideItsTrigger) {
    SceneObject* zone = nullptr;
    Load([&](Scene& s) {
        SceneObject& ground = s.CreateObject("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({50, 1, 50});
        zone = &s.CreateObject("Zone");
        // The zone reaches from y = 0 to 2, so the crate starts inside it and is still inside when
        // it rests on the ground.
        zone->GetTransform().SetPosition({0, 1, 0});
        auto& box = zone->AddComponent<BoxCollider>();
        box.SetSize({4, 2, 4});
        box.SetTrigger(true);
        zone->AddComponent<ContactRecorder>();
        SceneObject& crate = s.CreateObject("Crate");
        crate.GetTransform().SetPosition({0, 1, 0});
        crate.AddComponent<Rigidbody>();
        crate.AddComponent<BoxCollider>();
    });
    engine.RunFrames(300);
    // The crate must really be asleep, or the check below would say nothing about sleeping bodies.
    EXPECT_TRUE(SceneManager::Active()->Find("Crate")->GetComponent<Rigidbody>()->IsSleeping());
    // An "exit:Crate" here would mean that falling asleep was taken for leaving the zone.
    EXPECT_EQ(zone->GetComponent<ContactRecorder>()->Log, std::vector<std::string>{"enter:Crate"});
}

TEST_F(ContactTest, DisabledOrDestroyedColliderLeavesWithoutReports) {
    SceneObject* gate = nullptr;
    SceneObject* ball = nullptr;
    Load([&](Scene& s) {
        gate = &s.CreateObject("Gate");
        auto& box = gate->AddComponent<BoxCollider>();
        box.SetSize({4, 4, 4});
        box.SetTrigger(true);
        gate->AddComponent<ContactRecorder>();
        ball = &Glider(s, "Ball", -3, 1);
    });
    // The ball touches the gate's face at x = -2.5 after 0.5 s; at 0.8 s it is at x = -2.2, still
    // overlapping.
    engine.RunFrames(40);
    ASSERT_EQ(ball->GetComponent<ContactRecorder>()->Log, std::vector<std::string>{"enter:Gate"});
    // Switched off while the ball overlaps it, so a pair is open when the collider goes.
    gate->SetActive(false);
    engine.RunFrames(5);
    // From here on the ball pointer must not be used, so only the gate's log is read.
    SceneObject::Destroy(ball);
    engine.RunFrames(5);
    EXPECT_EQ(gate->GetComponent<ContactRecorder>()->Log, std::vector<std::string>{"enter:Ball"});
    // Back on with nothing inside: no stale pair, nothing reported.
    gate->SetActive(true);
    engine.RunFrames(5);
    EXPECT_EQ(gate->GetComponent<ContactRecorder>()->Log, std::vector<std::string>{"enter:Ball"});
}

}  // namespace
}  // namespace Torvik::Physics
