// Parts of the real driving scene that hold other objects' parts read them as gone once those
// are destroyed: the HUD (or the level's gates) is destroyed mid-level and its freed memory
// taken by new objects, and ending the level, fading for a reset or passing a gate neither
// crashes nor writes into what took its place; a car destroyed and spawned again is the one
// the cameras follow.
#include "GameFixture.h"

#include "core/GameplayEvents.h"
#include "game/InstantiateCar.h"
#include "game/levels/CheckpointManager.h"
#include "platform/engine/Template.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIGroup.h"
#include "platform/vehicle/LevelManager.h"

#include <string>
#include <vector>

namespace TorvikTest {
namespace {

class DestroyedReferencesTest : public CityTest {
protected:
    /// Level `number` (one-based) of the real scene.
    void Start(int number) {
        LoadCity(number - 1);
        level = "Levels/Level " + std::to_string(number);
        manager = Find(level + "/Level Manager").GetComponent<Vehicle::LevelManager>();
        car = Engine::SceneManager::Active()->FindFirst<Vehicle::VehicleController>();
        ASSERT_TRUE(manager && car);
    }

    /// Destroys the whole HUD (windows, labels, fade), lets the frame free it, and fills the freed
    /// memory with switched-off objects carrying labels and groups: components come from pools that
    /// hand the last freed slot out first, so a stale pointer would land on one of these.
    void DestroyHudAndRefill() { DestroyAndRefill({"Driving HUD"}); }
    void DestroyAndRefill(const std::vector<std::string>& paths) {
        for (const auto& path : paths) SceneObject::Destroy(&Find(path));
        engine.RunFrame();
        Scene& scene = *Engine::SceneManager::Active();
        for (const auto& path : paths) ASSERT_EQ(scene.FindPath(path), nullptr);
        for (int i = 0; i < 400; ++i) {
            SceneObject& o = scene.CreateObject("Taker");
            o.SetActive(false);
            o.AddComponent<UI::TextLabel>().Text = "untouched";
            o.AddComponent<UI::UIGroup>().Alpha = 0.5f;
            takers.push_back(&o);
        }
    }

    void ExpectTakersUntouched() const {
        int switchedOn = 0, relabelled = 0, refaded = 0;
        for (SceneObject* o : takers) {
            switchedOn += o->ActiveSelf();
            relabelled += o->GetComponent<UI::TextLabel>()->Text != "untouched";
            refaded += o->GetComponent<UI::UIGroup>()->Alpha != 0.5f;
        }
        EXPECT_EQ(switchedOn, 0) << "a destroyed window or gate was switched on through a stale pointer";
        EXPECT_EQ(relabelled, 0) << "a destroyed label was written through a stale pointer";
        EXPECT_EQ(refaded, 0) << "a destroyed fade was written through a stale pointer";
    }

    std::string level;
    Vehicle::LevelManager* manager = nullptr;
    Vehicle::VehicleController* car = nullptr;
    std::vector<SceneObject*> takers;
};

TEST_F(DestroyedReferencesTest, FailingAfterTheHudIsGoneRecordsTheFailureOnly) {
    Start(1);
    DestroyHudAndRefill();
    manager->FailLevel();  // fills the touch label and opens the failed window
    engine.RunFrames(10);
    EXPECT_EQ(manager->Result(), Vehicle::LevelResult::Failed);
    ExpectTakersUntouched();
}

TEST_F(DestroyedReferencesTest, PassingAfterTheHudIsGoneRecordsThePassOnly) {
    Start(1);
    auto* route = Find(level + "/Route").GetComponent<Game::CheckpointManager>();
    ASSERT_NE(route, nullptr);
    for (size_t i = 0; i < route->checkpoints.size(); ++i) route->NextCheckpoint();
    DestroyHudAndRefill();
    // Into the middle of the bay, at rest: the finish opens its window and the result is recorded.
    const auto& bay = Find(level + "/Finish Area").GetTransform();
    Vec3 at = bay.Position();
    car->GetTransform().SetPosition({at.x, 0.6f, at.z});
    car->GetTransform().SetEulerAngles({0.0f, bay.EulerAngles().y, 0.0f});
    car->GetComponent<Physics::Rigidbody>()->SetVelocity(Vec3(0.0f));
    engine.RunFrames(30);
    EXPECT_EQ(manager->Result(), Vehicle::LevelResult::Passed);
    ExpectTakersUntouched();
}

TEST_F(DestroyedReferencesTest, ResetFadeDestroyedWhileItRunsStillPutsTheCarBack) {
    Start(9);  // the level with a death zone
    const Vec3 start = car->GetTransform().Position();
    car->GetTransform().SetPosition(start + Vec3(40.0f, 0.0f, 0.0f));
    Game::GameplayEvents::SendDeathZoneEnter();
    engine.RunFrames(3);  // fading out
    DestroyHudAndRefill();
    engine.RunFrames(120);
    const Vec3 gap = car->GetTransform().Position() - start;
    EXPECT_LT(std::sqrt(gap.x * gap.x + gap.z * gap.z), 5.0f) << "the car was not put back at the start";
    ExpectTakersUntouched();
}

TEST_F(DestroyedReferencesTest, PassingAGateAfterTheNextGatesAreGoneShowsOnlyWhatIsLeft) {
    Start(2);
    auto* route = Find(level + "/Route").GetComponent<Game::CheckpointManager>();
    ASSERT_NE(route, nullptr);
    ASSERT_GE(route->checkpoints.size(), 3u);
    std::vector<std::string> gates;  // all but the first, shown now
    for (size_t i = 1; i < route->checkpoints.size(); ++i) {
        route->currentCheckpoint = static_cast<int>(i);
        gates.push_back(route->Active()->Path());
    }
    route->currentCheckpoint = 0;
    DestroyAndRefill(gates);
    route->NextCheckpoint();  // onto a gone gate
    engine.RunFrames(10);
    ExpectTakersUntouched();
    while (route->currentCheckpoint < static_cast<int>(route->checkpoints.size())) route->NextCheckpoint();
    engine.RunFrames(10);
    EXPECT_TRUE(Find(level + "/Finish Area").ActiveSelf()) << "the route still ends at the bay";
}

TEST_F(DestroyedReferencesTest, ACarDestroyedAndSpawnedAgainIsTheOneTheCamerasFollow) {
    Start(1);
    SceneObject& orbitCamera = Find("Camera-4-Orbit");
    orbitCamera.SetActive(true);
    engine.RunFrames(30);
    const Vec3 first = car->GetTransform().Position();
    SceneObject::Destroy(&car->Object());
    engine.RunFrames(5);  // the cameras outlive their car
    // Far off objects take the freed car's memory, where a stale pointer would read its place.
    for (int i = 0; i < 400; ++i)
        Engine::SceneManager::Active()->CreateObject("Taker").GetTransform().SetPosition({-900.0f, 0.0f, -900.0f});
    auto cars = Game::InstantiateCar::CarList("Prefabs/Cars");
    ASSERT_FALSE(cars.empty());
    const Vec3 at = first + Vec3(60.0f, 0.0f, 0.0f);
    SceneObject& next = cars[0]->Instantiate(at, Quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* nextCar = next.GetComponent<Vehicle::VehicleController>();
    ASSERT_NE(nextCar, nullptr);
    Game::InstantiateCar::SendCarSpawned(*nextCar);
    engine.RunFrames(60);
    auto flatGap = [&](const SceneObject& camera) {
        const Vec3 d = camera.GetTransform().Position() - next.GetTransform().Position();
        return std::sqrt(d.x * d.x + d.z * d.z);
    };
    EXPECT_LT(flatGap(orbitCamera), 25.0f) << "the orbit camera stayed with the destroyed car";
    EXPECT_LT(flatGap(Find("Main Camera")), 25.0f) << "the chase camera stayed with the destroyed car";
}

}  // namespace
}  // namespace TorvikTest
