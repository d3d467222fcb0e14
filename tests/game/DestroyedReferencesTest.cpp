// Parts of the real driving scene that hold other objects' parts read them as gone once those
// are destroyed: the HUD is destroyed mid-level and its freed memory taken by new objects, and
// ending the level or fading for a reset neither crashes nor writes into what took its place.
#include "GameFixture.h"

#include "core/GameplayEvents.h"
#include "game/levels/CheckpointManager.h"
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
    void DestroyHudAndRefill() {
        SceneObject::Destroy(&Find("Driving HUD"));
        engine.RunFrame();
        Scene& scene = *Engine::SceneManager::Active();
        ASSERT_EQ(scene.FindPath("Driving HUD"), nullptr);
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
        EXPECT_EQ(switchedOn, 0) << "a destroyed window was switched on through a stale pointer";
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

}  // namespace
}  // namespace TorvikTest
