// The kit's level pieces on the proving-ground car: checkpoint markers, obstacle touches,
// the trailer coupling, the camera list and the on-screen wheel.

#include "DrivingWorld.h"
#include "TestKitKeys.h"

#include "platform/engine/Log.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/store/SavedState.h"
#include "platform/store/Store.h"
#include "platform/vehicle/CameraManager.h"
#include "platform/vehicle/CheckpointMarker.h"
#include "platform/vehicle/CollisionItem.h"
#include "platform/vehicle/ColorLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/LevelManager.h"
#include "platform/vehicle/SteeringWheel.h"
#include "platform/vehicle/TrailerConnection.h"

#include <gtest/gtest.h>

namespace Torvik::Vehicle {
namespace {

using namespace Testing;
using Store::SavedState;
using Render::Camera;

// Gives each test an empty in-memory store and the test keys, both installed globally. A
// DrivingWorld is a local of the test body, so it is gone before TearDown takes them away.
class KitTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = Store::Store::OpenInMemory();
        SavedState::Use(store.get());
        KitKeys::Use(TestKitKeys());
    }
    void TearDown() override {
        // SavedState was given a raw pointer, so it is cleared before the store member is
        // destroyed.
        SavedState::Use(nullptr);
        KitKeys::Use({});
    }
    std::unique_ptr<Store::Store> store;
};

TEST_F(KitTest, CarPassesACheckpointOnceAndCountsOneTouchOfACone) {
    int reached = 0;
    SceneObject* marker = nullptr;
    LevelManager* level = nullptr;
    // The world's constructor loads the scene at once and runs this builder, so marker and level
    // are set by the time the next statement uses them.
    DrivingWorld w([&](Scene& s) {
        marker = &s.CreateObject("Checkpoint");
        marker->GetTransform().SetPosition({0, 1.5f, 12});
        auto& box = marker->AddComponent<BoxCollider>();
        // With its centre at y 1.5 and z 12, the box reaches from the ground to 3 m and from z 11
        // to 13. It is 6 m wide, so a car driving straight along +Z from the origin passes through
        // it.
        box.SetSize({6, 3, 2});
        box.SetTrigger(true);
        marker->AddComponent<CheckpointMarker>().OnReached.AddListener([&] { ++reached; });
        level = &s.CreateObject("Level").AddComponent<LevelManager>();
    });
    Template::Get("Prefabs/Proving/Cone")->Instantiate({0.8f, 0, 30}, Quat(1, 0, 0, 0));  // clipped, thrown aside
    auto& car = w.SpawnCar();
    car.SetThrottleInput(1.0f);
    w.RunSeconds(6.0f);
    EXPECT_GT(car.GetTransform().Position().z, 40.0f);
    EXPECT_EQ(reached, 1);
    EXPECT_FALSE(marker->ActiveSelf());
    // The same touch shows up twice, in the stored total and in the level's own count. Both must
    // be exactly 1, however often the car and the tumbling cone meet.
    EXPECT_EQ(store->GetInt("TotalCollisions"), 1);
    EXPECT_EQ(level->Touches(), 1);
}

TEST_F(KitTest, TouchAfterTheLevelEndedIsNeitherCountedNorRecorded) {
    LevelManager* level = nullptr;
    DrivingWorld w([&](Scene& s) { level = &s.CreateObject("Level").AddComponent<LevelManager>(); });
    // Using up the touches fails the level before the car exists, so the cone is met with the
    // result already fixed.
    for (int i = 0; i < level->MaxTouches(); ++i) level->AddTouch();
    ASSERT_EQ(level->Result(), LevelResult::Failed);
    Template::Get("Prefabs/Proving/Cone")->Instantiate({0.8f, 0, 30}, Quat(1, 0, 0, 0));
    auto& car = w.SpawnCar();
    car.SetThrottleInput(1.0f);
    w.RunSeconds(6.0f);
    // The cone stands at z 30, so passing 40 shows that the car really drove by it.
    EXPECT_GT(car.GetTransform().Position().z, 40.0f);
    // HasKey tells a key that was not written from one written as zero.
    EXPECT_FALSE(store->HasKey("TotalCollisions"));
    EXPECT_EQ(level->Touches(), level->MaxTouches());
}

TEST_F(KitTest, TrailerHooksUpWhenTheCarBacksWithinReach) {
    DrivingWorld w;
    auto* hookup = Template::Get("Prefabs/Proving/Trailer")
                       ->Instantiate({0, 0.05f, -6.5f}, Quat(1, 0, 0, 0))
                       .GetComponent<TrailerConnection>();
    ASSERT_NE(hookup, nullptr);
    int connected = 0;
    hookup->OnConnected.AddListener([&] { ++connected; });
    auto& car = w.SpawnCar();
    w.RunSeconds(1.0f);
    EXPECT_FALSE(hookup->IsConnected());
    EXPECT_GT(hookup->GetTransform().Up().y, 0.99f);  // stands on its wheels and jockey wheel

    car.SetThrottleInput(-1.0f);
    EXPECT_GE(w.RunUntil([&] { return hookup->IsConnected(); }, 5.0f), 0.0f);
    car.SetThrottleInput(1.0f);
    w.RunSeconds(4.0f);
    EXPECT_EQ(connected, 1);
    // The trailer began at z -6.5, so a positive z means at least 6.5 m of net forward travel.
    EXPECT_GT(hookup->GetTransform().Position().z, 0.0f);  // towed forward
    // Drawn poses of interpolated bodies trail by up to a step: compare them at rest.
    car.SetThrottleInput(-1.0f);
    // The negative pedal brakes first and then reverses, so it is let go at 0.3 m/s, before the
    // car can push back into the trailer.
    w.RunUntil([&] { return car.ForwardSpeedMs() < 0.3f; }, 10.0f);
    car.SetThrottleInput(0.0f);
    w.RunSeconds(1.0f);
    Vec3 hitch = car.Object().FindChild("Hitch")->GetTransform().Position();
    Vec3 coupling = hookup->Object().FindChild("Coupling")->GetTransform().Position();
    EXPECT_LT(glm::length(hitch - coupling), 0.1f);
    EXPECT_GT(hookup->GetTransform().Up().y, 0.95f);
}

TEST_F(KitTest, CameraManagerSwitchesOneCameraOn) {
    DrivingWorld w;
    std::vector<SceneObject*> cams;
    for (const char* n : {"Chase", "Top", "Side"}) cams.push_back(&SceneObject::Create(n));
    auto& manager = SceneObject::Create("Cameras").AddComponent<CameraManager>();
    manager.SetCameras(cams);
    w.engine.RunFrames(1);
    // Gives one digit for each object in list order, so "100" means that the first alone is
    // active.
    auto active = [&] {
        std::string on;
        for (auto* c : cams) on += c->ActiveSelf() ? "1" : "0";
        return on;
    };
    EXPECT_EQ(active(), "100");
    manager.ActivateCamera(2);
    EXPECT_EQ(active(), "001");
    // ActivateCamera(2) left the index at 0, so the NextCamera below goes to camera 1 and gives
    // "010". Two more steps reach 2 and then wrap to 0.
    EXPECT_EQ(manager.CurrentIndex(), 0);  // the manager's own index stays
    manager.NextCamera();
    EXPECT_EQ(active(), "010");
    manager.NextCamera();
    manager.NextCamera();
    EXPECT_EQ(active(), "100");  // wrapped
    manager.SetAllowCameraChange(false);
    manager.NextCamera();
    EXPECT_EQ(active(), "100");
    manager.ActivateCamera(7);  // no such camera
    EXPECT_EQ(active(), "100");

    // An entry with a Camera keeps its object (and whatever follows the car on it) running.
    auto& lens = cams[1]->AddComponent<Camera>();
    manager.ActivateCamera(1);
    EXPECT_TRUE(lens.Enabled());
    manager.ActivateCamera(0);
    EXPECT_FALSE(lens.Enabled());
    EXPECT_TRUE(cams[1]->ActiveSelf());
}

TEST_F(KitTest, SteeringWheelDragsSteerAndReturnsToCentre) {
    DrivingWorld w;
    auto& car = w.SpawnCar();
    auto& wheel = SceneObject::Create("Wheel").AddComponent<SteeringWheel>();
    w.engine.RunFrames(1);
    UI::PointerEvent e;
    e.PointerId = 0;
    e.Position = {100, 0};
    wheel.OnPointerDown(e);
    e.Position = {0, -100};  // a quarter turn clockwise (screen y is up)
    wheel.OnDrag(e);
    EXPECT_NEAR(wheel.Angle(), 90.0f, 1e-3f);
    w.engine.RunFrames(1);
    // The steer input is the angle as a share of the 200 degree limit, so 90 degrees gives 0.45.
    EXPECT_NEAR(car.SteerInput(), 90.0f / 200.0f, 1e-3f);
    // The points go on clockwise in quarter turns, to 180, 270 and 360 degrees, past the 200
    // degree limit. Quarter steps keep the direction clear, where a half turn in one jump could be
    // read either way.
    for (Vec2 p : {Vec2(-100, 0), Vec2(0, 100), Vec2(100, 0)}) {  // on round: stops at the limit
        e.Position = p;
        wheel.OnDrag(e);
    }
    EXPECT_NEAR(wheel.Value(), 1.0f, 1e-4f);
    e.Position = {0, 100};
    UI::PointerEvent other = e;
    other.PointerId = 3;
    wheel.OnPointerUp(other);  // another finger: still held
    EXPECT_TRUE(wheel.Held());
    wheel.OnPointerUp(e);
    w.engine.RunFrames(60);
    EXPECT_FLOAT_EQ(wheel.Angle(), 0.0f);
    EXPECT_FLOAT_EQ(car.SteerInput(), 0.0f);
    wheel.OnPointerDown(e);
    wheel.Restart();  // after a resolution change: let go and centred
    EXPECT_FALSE(wheel.Held());
}

TEST_F(KitTest, ColorLoaderPaintsOnlyItsOwnCar) {
    DrivingWorld w;
    auto& first = w.SpawnCar();
    // Ten metres to the side keeps the cars apart. SpawnCar points w.Car at the newest car, so the
    // test holds its own reference to both.
    auto& second = w.SpawnCar({10, 0.1f, 0});
    auto* paint = first.GetComponent<ColorLoader>();
    ASSERT_NE(paint, nullptr);
    ASSERT_NE(paint->Material(), nullptr);
    Vec4 before = second.GetComponent<ColorLoader>()->Color();
    paint->SetColor({0.1f, 0.2f, 0.9f, 1.0f});
    EXPECT_EQ(paint->Color(), Vec4(0.1f, 0.2f, 0.9f, 1.0f));
    // Reads the colour back from the body mesh, which shows that the paint reached the drawn
    // material and not just the loader.
    EXPECT_EQ(first.Object().FindChild("Body Mesh")->GetComponent<Render::MeshRenderer>()->GetMaterial(0)->Color(),
              Vec4(0.1f, 0.2f, 0.9f, 1.0f));
    // If the two cars shared one material, painting the first would change this one as well.
    EXPECT_EQ(second.GetComponent<ColorLoader>()->Color(), before);
}

TEST_F(KitTest, ProvingGroundDrivesToItsFinish) {
    Log::SetStderrEnabled(false);  // the windowless run has no renderer or audio types
    DrivingWorld w;
    RegisterProvingGround();
    // The Drive scene served to set up the world. From here the proving ground is the active
    // scene, run by the same engine and physics.
    ASSERT_TRUE(SceneManager::LoadImmediately(ProvingGroundScene));
    Log::SetStderrEnabled(true);
    Scene& scene = *SceneManager::Active();
    // An exact count, so adding or removing an obstacle in the scene means changing it here.
    EXPECT_EQ(scene.FindAll<CollisionItem>().size(), 8u);
    ASSERT_NE(scene.FindFirst<TrailerConnection>(), nullptr);
    auto* car = scene.FindFirst<VehicleController>();
    auto* level = scene.FindFirst<LevelManager>();
    ASSERT_NE(car, nullptr);
    ASSERT_NE(level, nullptr);
    w.engine.RunFrames(5);
    car->SetThrottleInput(1.0f);
    // The car gets full throttle and no steering, so the straight line from its start has to reach
    // the finish clear of the obstacles.
    EXPECT_GE(w.RunUntil([&] { return level->Result() == LevelResult::Passed; }, 20.0f), 0.0f);
    // This test sets no LevelID, so the result goes under index 0.
    EXPECT_EQ(store->GetInt("Completed0"), 1);
    EXPECT_EQ(level->Touches(), 0);
}

}  // namespace
}  // namespace Torvik::Vehicle
