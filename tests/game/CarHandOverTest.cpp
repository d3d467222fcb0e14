// The spawner hands its car to the components that drive and follow it: the car of the
// garage's choice from the real car templates, never another controller the scene holds,
// also to a camera that wakes after the spawn, and to no one once that car is gone.
#include "GameFixture.h"

#include "game/CarCameraRig.h"
#include "game/InputSystem.h"
#include "game/InstantiateCar.h"
#include "game/SmoothFollow.h"
#include "platform/input/InputDevices.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/VehicleController.h"

namespace TorvikTest {
namespace {

using Game::InstantiateCar;

class CarHandOverTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine.AddSystem<Physics::PhysicsWorld>();
        engine.AddSystem<Input::InputDevices>(nullptr);
    }
};

TEST_F(CarHandOverTest, SpawnedCarReachesDriversAndCamerasAtOnceAndALateCamera) {
    Vehicle::VehicleController* parked = nullptr;
    InstantiateCar* spawner = nullptr;
    Game::InputSystem* input = nullptr;
    Game::SmoothFollow* follow = nullptr;
    SceneObject* top = nullptr;
    Load([&](Scene& s) {
        // First in the scene, where a search for "the first controller" would land.
        SceneObject& other = s.CreateObject("Parked Car");
        other.AddComponent<Physics::Rigidbody>().SetUseGravity(false);
        parked = &other.AddComponent<Vehicle::VehicleController>();
        SceneObject& point = s.CreateObject("Spawn Point");
        point.GetTransform().SetPosition({30.0f, 0.0f, 0.0f});
        spawner = &s.CreateObject("Car Spawner").AddComponent<InstantiateCar>();  // the real "Prefabs/Cars"
        spawner->spawnTransform = &point.GetTransform();
        input = &s.CreateObject("Car Controls").AddComponent<Game::InputSystem>();
        SceneObject& main = s.CreateObject("Main Camera");
        main.AddComponent<Render::Camera>();
        follow = &main.AddComponent<Game::SmoothFollow>();
        top = &s.CreateObject("Top Camera");
        top->SetActive(false);
        top->AddComponent<Render::Camera>();
        top->AddComponent<Game::CarCameraRig>();
    });
    engine.RunFrame();
    ASSERT_NE(spawner->Spawned(), nullptr);
    auto* car = spawner->Spawned()->GetComponent<Vehicle::VehicleController>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(InstantiateCar::SpawnedCar(), car);
    EXPECT_EQ(input->controller.Get(), car);
    EXPECT_NE(input->controller.Get(), parked);
    EXPECT_EQ(follow->_vehicleController.Get(), car);
    EXPECT_TRUE(follow->_initialRotationSet);
    EXPECT_NEAR(follow->GetTransform().Position().x, 30.0f, 1.0f) << "the follow camera sits behind the spawned car";

    // The input system drives the spawned car and leaves the other alone.
    input->controllType = Game::InputType::Mobile;
    input->ThrottleForward();
    engine.RunFrame();
    EXPECT_EQ(car->ThrottleInput(), 1.0f);
    EXPECT_EQ(parked->ThrottleInput(), 0.0f);

    // A camera switched on later finds the car that was spawned before it woke.
    top->SetActive(true);
    engine.RunFrames(30);
    const Vec3 gap = top->GetTransform().Position() - car->GetTransform().Position();
    EXPECT_LT(std::sqrt(gap.x * gap.x + gap.z * gap.z), 10.0f) << "the top camera rig never took the car";

    SceneObject::Destroy(&car->Object());
    engine.RunFrame();
    EXPECT_EQ(InstantiateCar::SpawnedCar(), nullptr);
    EXPECT_EQ(input->controller.Get(), nullptr);
    EXPECT_EQ(follow->_vehicleController.Get(), nullptr);
    engine.RunFrames(2);  // nothing reads the destroyed car
}

TEST_F(CarHandOverTest, ListenersOfAClosedSceneAreGoneBeforeTheNextSpawn) {
    const size_t before = TotalHubHandlers();
    Load([&](Scene& s) {
        s.CreateObject("Car Controls").AddComponent<Game::InputSystem>();
        s.CreateObject("Main Camera").AddComponent<Game::SmoothFollow>();
    }, "First");
    EXPECT_EQ(TotalHubHandlers(), before + 2);
    Load([&](Scene& s) { s.CreateObject("Car Spawner").AddComponent<InstantiateCar>(); }, "Second");
    EXPECT_EQ(TotalHubHandlers(), before);
    engine.RunFrame();  // the spawn event finds no receiver of the first scene
    EXPECT_NE(InstantiateCar::SpawnedCar(), nullptr);
}

}  // namespace
}  // namespace TorvikTest
