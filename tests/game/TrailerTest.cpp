// The trailer: wheel meshes ride on their colliders; torque, lights and the joint's collisions
// come on together with SetActive and go off with it.
#include "GameFixture.h"

#include "game/Trailer.h"
#include "game/levels/CheckpointManager.h"
#include "platform/vehicle/CameraManager.h"
#include "platform/vehicle/LevelManager.h"
#include "platform/ui/TextLabel.h"
#include "platform/vehicle/TrailerConnection.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/TrailerLights.h"

namespace TorvikTest {
namespace {

// Builds a bare trailer on flat ground without the city: a body, a joint, lights and three wheels,
// of which two can touch the ground and one cannot. The tests switch the trailer on and off or
// push it, run frames, and read the results back from the colliders, joint and lights.
class TrailerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine.AddSystem<Physics::PhysicsWorld>();
        Load([&](Scene& s) {
            SceneObject& ground = s.CreateObject("Ground");
            // The box is 1 m high, so its top lies at y = 0.
            ground.GetTransform().SetPosition({0, -0.5f, 0});
            ground.AddComponent<Physics::BoxCollider>().SetSize({200, 1, 200});
            SceneObject& root = s.CreateObject("Trailer");
            root.GetTransform().SetPosition({0, 0.05f, 0});
            body = &root.AddComponent<Physics::Rigidbody>();
            body->SetMass(300.0f);
            auto& box = root.AddComponent<Physics::BoxCollider>();
            box.SetSize({1.7f, 0.8f, 2.8f});
            // The underside is at 1.05 - 0.4 = 0.65 above the root, higher than the wheel centres
            // at 0.5, so the trailer stands on its wheels and not on this box.
            box.SetCenter({0, 1.05f, 0});
            joint = &root.AddComponent<Physics::ConfigurableJoint>();
            lights = &root.AddComponent<Vehicle::TrailerLights>();
            trailer = &root.AddComponent<Game::Trailer>();
            // Two road wheels and one held up in the air, far above the ground.
            for (auto [name, at] : {std::pair{"Wheel L", Vec3(-0.95f, 0.5f, 0)}, {"Wheel R", Vec3(0.95f, 0.5f, 0)},
                                    {"Wheel Up", Vec3(0, 0.5f, 0)}}) {
                SceneObject& w = s.CreateObject(name, &root);
                w.GetTransform().SetLocalPosition(at);
                auto& collider = w.AddComponent<Physics::WheelCollider>();
                collider.SetRadius(0.33f);
                // Puts this wheel about 5.5 m up, where it cannot become grounded while the
                // trailer stands upright.
                if (std::string(name) == "Wheel Up") collider.SetCenter({0, 5, 0});
                wheels.push_back(&collider);
                trailer->Wheel_Colliders.push_back(&collider);
                // A child of the root, not of its wheel, so it follows the wheel's own travel and
                // spin only if the trailer places it.
                meshes.push_back(&s.CreateObject(std::string(name) + " Mesh", &root));
            }
            // Paired with the colliders by index: both lists are filled in the same loop and must
            // keep the same order.
            trailer->Wheel_Transforms = meshes;
            trailer->centerOfMass = {0, 0.6f, 0.3f};
            // Set before the first frame runs, like the centre of mass; the brake checks expect
            // this same 400 on every wheel.
            trailer->parkingBrake = 400.0f;
        });
        engine.RunFrames(60);  // settled on its wheels
    }
    Physics::Rigidbody* body = nullptr;
    Physics::ConfigurableJoint* joint = nullptr;
    Vehicle::TrailerLights* lights = nullptr;
    Game::Trailer* trailer = nullptr;
    // In order of creation: left, right, then the one in the air. The torque and brake checks rely
    // on these indices.
    std::vector<Physics::WheelCollider*> wheels;
    std::vector<SceneObject*> meshes;
};

// The fixture sets neither the trailer's body reference nor interpolation, so both must come from
// the trailer itself.
TEST_F(TrailerTest, StartSetsTheCentreOfMassAndInterpolates) {
    EXPECT_EQ(trailer->rigid.Get(), body);
    EXPECT_TRUE(body->Interpolate());
    EXPECT_LT(glm::length(body->CenterOfMass() - Vec3(0, 0.6f, 0.3f)), 1e-5f);
}

TEST_F(TrailerTest, TorqueLightsAndJointCollisionsOnlyWhileActive) {
    ASSERT_TRUE(wheels[0]->IsGrounded());
    ASSERT_FALSE(wheels[2]->IsGrounded());
    // Reads the colliders afresh at each call, so the same helper serves before, during and after
    // activation.
    auto torques = [&] {
        return std::vector<float>{wheels[0]->MotorTorque(), wheels[1]->MotorTorque(), wheels[2]->MotorTorque()};
    };
    auto brakes = [&] {
        return std::vector<float>{wheels[0]->BrakeTorque(), wheels[1]->BrakeTorque(), wheels[2]->BrakeTorque()};
    };
    EXPECT_EQ(torques(), (std::vector<float>{0, 0, 0})) << "inactive as built";
    // Unlike the drive torque, the brake also reaches the wheel in the air.
    EXPECT_EQ(brakes(), (std::vector<float>{400, 400, 400})) << "parked";
    EXPECT_FALSE(joint->EnableCollision());

    trailer->SetActive(true);
    engine.RunFrame();
    EXPECT_TRUE(trailer->isActive);
    // Exact comparison works here because 0.5 has an exact float value.
    EXPECT_EQ(torques(), (std::vector<float>{0.5f, 0.5f, 0})) << "grounded wheels only";
    EXPECT_EQ(brakes(), (std::vector<float>{0, 0, 0})) << "free to roll behind the car";
    EXPECT_TRUE(lights->IsActive());
    EXPECT_TRUE(joint->EnableCollision());

    trailer->SetActive(false);
    engine.RunFrames(5);
    EXPECT_EQ(torques(), (std::vector<float>{0, 0, 0})) << "no torque left on the wheels once switched off";
    EXPECT_EQ(brakes(), (std::vector<float>{400, 400, 400}));
    EXPECT_FALSE(lights->IsActive());
    EXPECT_FALSE(joint->EnableCollision());
}

TEST_F(TrailerTest, WheelMeshesSitOnTheirCollidersEachFrame) {
    // The trailer is never switched on here, so its parking brake still holds. The 0.5 m expected
    // at the end is therefore well under the 1.5 m that 3 m/s would cover in 30 frames of 1/60 s.
    body->SetVelocity({0, 0, 3});
    engine.RunFrames(30);
    for (size_t i = 0; i < wheels.size(); ++i) {
        Vec3 at;
        Quat turn;
        wheels[i]->GetWorldPose(at, turn);
        EXPECT_LT(glm::length(meshes[i]->GetTransform().Position() - at), 1e-4f) << i;
        // A quaternion and its negative are the same turn, hence the absolute value; 0.9999 allows
        // about 1.6 degrees of difference.
        EXPECT_GT(std::abs(glm::dot(meshes[i]->GetTransform().Rotation(), turn)), 0.9999f) << i;
    }
    Vec3 at;
    Quat turn;
    wheels[0]->GetWorldPose(at, turn);
    EXPECT_GT(at.z, 0.5f) << "rolled on with the body";
}

// Level 6 of the real City, a delivery: the car starts in the trailer's yard under the top
// camera, hooking up is the chain's first step and switches the trailer on, and the bay
// takes only the trailer, hooked.
class DeliveryTest : public CityTest {
protected:
    void SetUp() override {
        CityTest::SetUp();
        // Levels are counted from 0 here, so 5 loads Level 6.
        LoadCity(5);
        route = Find("Levels/Level 6/Route").GetComponent<Game::CheckpointManager>();
        manager = Find("Levels/Level 6/Level Manager").GetComponent<Vehicle::LevelManager>();
        hookup = Find("Levels/Level 6/Trailer").GetComponent<Vehicle::TrailerConnection>();
        // Guarded so that a missing connection is reported by the assertion below instead of
        // crashing on this line.
        trailer = hookup ? hookup->GetComponent<Game::Trailer>() : nullptr;
        bay = &Find("Levels/Level 6/Finish Area");
        car = Engine::SceneManager::Active()->FindFirst<Vehicle::VehicleController>();
        ASSERT_TRUE(route && manager && hookup && trailer && car);
    }
    /// Sets `object` down at rest at `at` facing `yaw`.
    void Put(SceneObject& object, Vec3 at, float yaw) {
        auto* body = object.GetComponent<Physics::Rigidbody>();
        // The height of `at` is ignored, so callers can pass the position of a coupling or a bay
        // as it is.
        body->MovePosition({at.x, 0.6f, at.z});
        body->MoveRotation(Engine::QuatFromEuler({0, yaw, 0}));
        body->SetVelocity(Vec3(0.0f));
        body->SetAngularVelocity(Vec3(0.0f));
    }
    /// The car put with its hitch `gap` metres in front of the coupling, lined up with the trailer.
    void PutCarAtTheCoupling(float gap) {
        const auto& t = hookup->GetTransform();
        const Vec3 coupling = hookup->Object().FindChild("Coupling")->GetTransform().Position();
        // The hitch sits behind the car's origin, at negative local z; the minus turns that into a
        // length. With a hitch at -2 and a gap of 0.2, the origin goes 2.2 m ahead of the coupling
        // and the hitch 0.2 m ahead.
        const float hitch = -car->Object().FindChild("Hitch")->GetTransform().LocalPosition().z;
        Put(car->Object(), coupling + t.Forward() * (hitch + gap), t.EulerAngles().y);
        // Gives the connection time to react, so callers can check it straight away.
        engine.RunFrames(20);
    }
    Game::CheckpointManager* route = nullptr;
    Vehicle::LevelManager* manager = nullptr;
    Vehicle::TrailerConnection* hookup = nullptr;
    Game::Trailer* trailer = nullptr;
    SceneObject* bay = nullptr;
    Vehicle::VehicleController* car = nullptr;
};

TEST_F(DeliveryTest, HookingUpIsTheFirstStepAndSwitchesTheTrailerOn) {
    // The hookup and five gates, which is why the panel below counts to 5 and not 6.
    ASSERT_EQ(route->checkpoints.size(), 6u);
    EXPECT_EQ(route->checkpoints[0].Get()->Name(), "Trailer Hookup");
    EXPECT_TRUE(route->checkpoints[0].Get()->ActiveInHierarchy()) << "the coupling is marked from the start";
    EXPECT_FALSE(route->checkpoints[1].Get()->ActiveInHierarchy());
    auto* cameras = Engine::SceneManager::Active()->FindFirst<Vehicle::CameraManager>();
    EXPECT_EQ(cameras->ActiveCamera(), 1) << "the trailer's yard brings the top view";
    EXPECT_FALSE(trailer->isActive);
    auto gates = [&] { return Find("Driving HUD/Level Panel/Route Help/Gates").GetComponent<UI::TextLabel>()->Text; };
    EXPECT_EQ(gates(), "0/5") << "the hookup is no gate";

    // Together with the next placement this brackets the reach: 1.5 m must not connect, 0.2 m
    // must.
    PutCarAtTheCoupling(1.5f);
    EXPECT_FALSE(hookup->IsConnected()) << "out of reach";
    EXPECT_EQ(route->currentCheckpoint, 0);
    PutCarAtTheCoupling(0.2f);
    EXPECT_TRUE(hookup->IsConnected());
    EXPECT_EQ(route->currentCheckpoint, 1);
    EXPECT_TRUE(route->checkpoints[1].Get()->ActiveInHierarchy()) << "the first gate shows";
    EXPECT_FALSE(route->checkpoints[0].Get()->ActiveInHierarchy());
    EXPECT_TRUE(trailer->isActive);
    EXPECT_TRUE(hookup->GetComponent<Vehicle::TrailerLights>()->IsActive());
    EXPECT_TRUE(Find("Levels/Level 6/Trailer/Lamp L").ActiveSelf()) << "its lights on";
    // The route has moved to step 1, but the hookup adds nothing to the gates passed.
    EXPECT_EQ(gates(), "0/5");

    // Towed out of the yard: the chase view again.
    // Out of the yard (22 m ahead of the coupling) and short of the first gate (at 30 m).
    Input::Input::Devices()->SetVirtualStick({0.0f, 1.0f});
    const Vec3 start = car->GetTransform().Position();
    // Ends once the car is 20 m from its start; the limit of 900 frames keeps a car that cannot
    // move from looping forever.
    for (int i = 0; i < 900 && glm::length(car->GetTransform().Position() - start) < 20.0f; ++i) engine.RunFrame();
    // The stick keeps its value until it is set again, so it is released before the checks.
    Input::Input::Devices()->SetVirtualStick({0.0f, 0.0f});
    engine.RunFrames(2);
    EXPECT_EQ(cameras->ActiveCamera(), 0);
    // The trailer must hang behind the car, not be pulled into it; the next check allows the hitch
    // and coupling 0.3 m of play.
    EXPECT_GT(glm::length(hookup->GetTransform().Position() - car->GetTransform().Position()), 3.0f);
    EXPECT_LT(glm::length(hookup->Object().FindChild("Coupling")->GetTransform().Position() -
                          car->Object().FindChild("Hitch")->GetTransform().Position()),
              0.3f)
        << "follows on the hitch";
    EXPECT_EQ(route->currentCheckpoint, 1) << "hooked once, counted once";
}

TEST_F(DeliveryTest, TheBayTakesOnlyTheTrailerHookedUp) {
    // Steps through the whole route by hand, hookup included, so the bay opens while the trailer
    // is still unhooked.
    for (size_t i = 0; i < route->checkpoints.size(); ++i) route->NextCheckpoint();
    ASSERT_TRUE(bay->ActiveInHierarchy());
    const Vec3 middle = bay->GetTransform().Position();
    const float yaw = bay->GetTransform().EulerAngles().y;

    Put(car->Object(), middle, yaw);
    engine.RunFrames(30);
    EXPECT_EQ(manager->Result(), Vehicle::LevelResult::Running) << "the car alone delivers nothing";

    // Moves the car out of the bay and away from the coupling; no frame runs until the trailer has
    // been set down too, so the two are not simulated in the same spot.
    Put(car->Object(), middle + Vec3(0, 0, 30), yaw);
    Put(hookup->Object(), middle, yaw);
    engine.RunFrames(30);
    EXPECT_FALSE(hookup->IsConnected());
    EXPECT_EQ(manager->Result(), Vehicle::LevelResult::Running) << "a trailer left in the bay is not delivered";

    // Hooked, a good metre short of the middle: its body is within the lines, which is what counts.
    Put(hookup->Object(), middle - bay->GetTransform().Forward() * 1.1f, yaw);
    // The trailer has to settle first, because the car is then placed from the coupling's current
    // position.
    engine.RunFrames(30);
    PutCarAtTheCoupling(0.2f);
    ASSERT_TRUE(hookup->IsConnected());
    EXPECT_EQ(manager->Result(), Vehicle::LevelResult::Passed);
    EXPECT_TRUE(Find("Driving HUD/Finished Window").ActiveSelf());
    // Passing the level also cuts the car's engine.
    EXPECT_EQ(car->EnginePower(), 0.0f);
}

}  // namespace
}  // namespace TorvikTest
