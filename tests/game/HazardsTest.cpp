// Death zones and loose props: the sensor on the car, the props' effects and removal, and the
// levels mode's reset of the car to the last checkpoint, on the real level with water.
#include "GameFixture.h"

#include "core/GameplayEvents.h"
#include "game/CollidableObject.h"
#include "game/DeathZoneCollision.h"
#include "game/levels/CheckpointManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/input/InputDevices.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/UIGroup.h"
#include "platform/vehicle/LevelManager.h"
#include "platform/vehicle/TrailerConnection.h"

namespace TorvikTest {
namespace {

// The counter goes up once for each death zone event the game sends, so the fixtures built on this
// one can count them too.
class HazardsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine.AddSystem<Physics::PhysicsWorld>();
        Game::GameplayEvents::AddOnDeathZoneEnter(Handler<>::Bind<&HazardsTest::Entered>(this));
    }
    void TearDown() override {
        // Binding the same method and object again names the handler added in SetUp. The event
        // outlives the test, so a handler left in place would later be called on a destroyed
        // fixture.
        Game::GameplayEvents::RemoveOnDeathZoneEnter(Handler<>::Bind<&HazardsTest::Entered>(this));
        GameTest::TearDown();
    }
    void Entered() { ++entries; }
    // The box is 2 m deep along z, the way the cars here drive: one placed at z = 8 reaches from 7
    // to 9.
    static SceneObject& Zone(Scene& s, const std::string& tag, Vec3 at) {
        auto& zone = s.CreateObject("Zone");
        zone.SetTag(tag);
        zone.GetTransform().SetPosition(at);
        auto& box = zone.AddComponent<Physics::BoxCollider>();
        box.SetSize({20.0f, 4.0f, 2.0f});
        box.SetTrigger(true);
        return zone;
    }
    int entries = 0;
};

TEST_F(HazardsTest, EveryEntryIntoADeathZoneIsOneEventOtherTriggersNone) {
    Physics::Rigidbody* body = nullptr;
    Load([&](Scene& s) {
        auto& car = MakeCar(s);
        car.AddComponent<Game::DeathZoneCollision>();
        body = car.GetComponent<Physics::Rigidbody>();
        Zone(s, "DeathZone", {0, 0, 8});
        Zone(s, "Untagged", {0, 0, -8});
    });
    // At 10 m/s for 90 frames (1.5 s) the 4 m long car goes from z = 0 to 15. It overlaps the zone
    // while its centre is between 5 and 11, some 36 frames, and all of those must make one event.
    body->SetVelocity({0, 0, 10});
    engine.RunFrames(90);  // through the zone and out beyond it
    EXPECT_EQ(entries, 1);
    body->SetVelocity({0, 0, -10});
    engine.RunFrames(60);  // back through it, then through the untagged trigger
    EXPECT_EQ(entries, 2);
    engine.RunFrames(60);
    EXPECT_EQ(entries, 2) << "a trigger without the tag sends nothing";
}

// Hits are mostly delivered by calling the prop directly, and the particle system emits only its
// burst, so the alive count after a hit is exactly 5 and falls to 0 once the 0.1 s lifetime is
// over.
class PropTest : public HazardsTest {
protected:
    void MakeProp(float clipSeconds) {
        Load([&](Scene& s) {
            car = &MakeCar(s, {0, 0, -10});
            auto& o = s.CreateObject("Bin");
            o.AddComponent<Physics::BoxCollider>();
            source = &o.AddComponent<Audio::SoundSource>();
            particles = &o.AddComponent<Render::ParticleSystem>();
            particles->Rate = 0.0f;
            particles->Burst = 5;
            particles->Loop = false;
            particles->Duration = 0.05f;
            particles->Lifetime = 0.1f;
            prop = &o.AddComponent<Game::CollidableObject>();
            auto clip = [&](const char* name) {
                // At 1000 samples a second, clipSeconds * 1000 samples last clipSeconds: 0.1 gives
                // 100 samples. They are all zero, so the clips are silent.
                return std::make_shared<Audio::AudioClip>(name, 1000, std::vector<float>(static_cast<size_t>(clipSeconds * 1000)));
            };
            prop->_sounds = {clip("first"), clip("second"), clip("third")};
        });
        engine.RunFrame();
    }
    void Hit() {
        Physics::Collision hit;
        hit.OtherObject = car;
        hit.Other = car->GetComponent<Physics::BoxCollider>();
        prop->OnCollisionEntered(hit);
    }
    SceneObject* car = nullptr;
    Audio::SoundSource* source = nullptr;
    Render::ParticleSystem* particles = nullptr;
    Game::CollidableObject* prop = nullptr;
};

TEST_F(PropTest, HitsDuringASoundRestartTheParticlesButPlayNoSecondSound) {
    MakeProp(1.0f);
    Hit();
    EXPECT_EQ(particles->AliveCount(), 5);
    EXPECT_EQ(source->Clip->Name(), "first");
    engine.RunFrames(12);  // 0.2 s: the burst is gone, the clip plays on
    EXPECT_EQ(particles->AliveCount(), 0);
    Hit();
    EXPECT_EQ(particles->AliveCount(), 5) << "the particles restart";
    // The index names the clip the next sound will use: 1 after the first hit, and still 1 since
    // this one played nothing.
    EXPECT_EQ(prop->_soundIndex, 1) << "no second sound while the first plays";
    EXPECT_TRUE(prop->_isPlayingSound);
}

TEST_F(PropTest, HitsAfterTheSoundEndedPlayTheNextClip) {
    MakeProp(1.0f);
    Hit();
    engine.RunFrames(120);
    EXPECT_FALSE(prop->_isPlayingSound);
    Hit();
    EXPECT_EQ(source->Clip->Name(), "second");
    EXPECT_EQ(prop->_soundIndex, 2);
    // Past the end of the list the prop stays quiet instead of reading beyond it.
    engine.RunFrames(120);
    Hit();
    engine.RunFrames(120);
    Hit();
    // The third hit played the last clip and moved the index to 3, the size of the list. The
    // fourth finds no clip there, leaves the index alone and marks no sound as playing.
    EXPECT_EQ(prop->_soundIndex, 3);
    EXPECT_FALSE(prop->_isPlayingSound);
}

TEST_F(PropTest, OnlyAHitCarLeavingTheSphereRemovesTheProp) {
    MakeProp(0.1f);
    auto* carCollider = car->GetComponent<Physics::BoxCollider>();
    prop->OnTriggerExited(*carCollider);
    engine.RunFrame();
    ASSERT_NE(Engine::SceneManager::Active()->FindPath("Bin"), nullptr) << "leaving without a hit keeps it";
    Hit();
    engine.RunFrames(30);
    EXPECT_NE(Engine::SceneManager::Active()->FindPath("Bin"), nullptr) << "hit, the car still near";
    // Driven out of the 100 m sphere, through the physics world.
    car->GetComponent<Physics::Rigidbody>()->SetVelocity({0, 0, -60});
    // 60 m/s for 2.5 s is 150 m, from z = -10 to -160, while the sphere around the prop is left
    // after a little over 90 m. Both the hit and this exit are needed for the removal.
    engine.RunFrames(150);
    EXPECT_EQ(Engine::SceneManager::Active()->FindPath("Bin"), nullptr);
}

// Level 9 runs along the quay: a car driven into the water comes back at the last checkpoint
// it passed, upright and at rest, and the level's clock runs on.
class DeathZoneResetTest : public HazardsTest {
protected:
    void SetUp() override {
        HazardsTest::SetUp();
        // Set before loading, since the scene is read from this folder; TearDown resets it so that
        // it does not reach other tests.
        Engine::Paths::SetContentDirOverride(TORVIK_TEST_CONTENT_DIR);
        engine.AddSystem<Input::InputDevices>(nullptr);
        SavedState::SetString("CurrentScene", "Levels");
        // Zero-based, so 8 is Level 9.
        SavedState::SetInt("LevelID", 8);
        ASSERT_TRUE(Engine::SceneManager::LoadImmediately("City"));
        engine.RunFrames(5);
        car = Vehicle::VehicleController::FirstActive();
        ASSERT_NE(car, nullptr);
    }
    void TearDown() override {
        Engine::Paths::Reset();
        HazardsTest::TearDown();
    }
    /// Drops the car into the water, tipped and moving, and waits for the reset.
    void DriveIntoTheWater() {
        auto* water = Engine::SceneManager::Active()->FindPath("Levels/Level 9/Hazards/Water 1");
        ASSERT_NE(water, nullptr);
        auto* body = car->GetComponent<Physics::Rigidbody>();
        // The car is placed by hand, rolled 170 degrees so that it is nearly on its roof, and
        // moving at about 5.8 m/s; ending upright then shows that the reset turned it.
        body->MovePosition(water->GetTransform().Position() + Vec3(0, 0.8f, 0));
        body->MoveRotation(Engine::QuatFromEuler({0, 40, 170}));
        body->SetVelocity({5, 0, -3});
        // Early enough to catch the fade on its way. The 60 frames further down cover the rest of
        // it, and 30 more let the car settle.
        engine.RunFrames(8);
        ASSERT_GE(entries, 1);
        auto* fade = Engine::SceneManager::Active()->FindPath("Driving HUD/Respawn Fade")->GetComponent<UI::UIGroup>();
        EXPECT_GT(fade->Alpha, 0.0f) << "the screen fades out first";
        engine.RunFrames(60);
        EXPECT_FLOAT_EQ(fade->Alpha, 0.0f) << "and in again";
        engine.RunFrames(30);
    }
    // Height is left out of the distance, so a place marked above or below the car's resting
    // height still matches. An up vector with y over 0.99 is within about 8 degrees of vertical.
    void ExpectAtRestUprightNear(const Vec3& place) {
        const Vec3 p = car->GetTransform().Position();
        EXPECT_LT(glm::length(Vec3(p.x - place.x, 0, p.z - place.z)), 1.0f) << p.x << ", " << p.z;
        const Vec3 up = car->GetTransform().Rotation() * Vec3(0, 1, 0);
        EXPECT_GT(up.y, 0.99f) << "upright";
        EXPECT_LT(glm::length(car->GetComponent<Physics::Rigidbody>()->Velocity()), 0.5f) << "at rest";
    }
    Vehicle::VehicleController* car = nullptr;
};

TEST_F(DeathZoneResetTest, BeforeTheFirstCheckpointTheCarGoesBackToTheStart) {
    const Vec3 start = Engine::SceneManager::Active()->FindPath("Levels/Level 9/Spawn Point")->GetTransform().Position();
    auto* manager = Engine::SceneManager::Active()->FindFirst<Vehicle::LevelManager>();
    // The helper runs 98 frames, about 1.6 s, so gaining more than 1 s means that the reset
    // neither stopped nor restarted the clock.
    const float before = manager->ElapsedTime();
    DriveIntoTheWater();
    ExpectAtRestUprightNear(start);
    EXPECT_GT(manager->ElapsedTime(), before + 1.0f) << "the clock ran on";
    EXPECT_EQ(manager->Result(), Vehicle::LevelResult::Running);
}

TEST_F(DeathZoneResetTest, AfterACheckpointTheCarGoesBackToTheLastOnePassed) {
    auto* route = Engine::SceneManager::Active()->FindFirst<Game::CheckpointManager>();
    route->NextCheckpoint();
    route->NextCheckpoint();
    engine.RunFrame();
    // Two gates passed make index 2 the next one to reach, so the last one passed is at index 1.
    const Vec3 second = route->checkpoints[1].Get()->GetTransform().Position();
    DriveIntoTheWater();
    ExpectAtRestUprightNear(second);
    EXPECT_EQ(route->currentCheckpoint, 2) << "the route is where it was";
}

// Level 9 is a delivery: with the trailer hooked, the water puts the car back at the last gate
// with the trailer behind it, upright, at rest and still hooked.
TEST_F(DeathZoneResetTest, AHookedTrailerComesBackWithTheCar) {
    auto* scene = Engine::SceneManager::Active();
    auto* trailer = scene->FindFirst<Vehicle::TrailerConnection>();
    ASSERT_NE(trailer, nullptr);
    auto* route = scene->FindFirst<Game::CheckpointManager>();
    // Back the car's hitch onto the coupling, as the player does.
    const Vec3 coupling = trailer->Object().FindChild("Coupling")->GetTransform().Position();
    const Quat heading = trailer->GetTransform().Rotation();
    const Vec3 hitch = car->Object().FindChild("Hitch")->GetTransform().LocalPosition();
    auto* body = car->GetComponent<Physics::Rigidbody>();
    // Puts the car's origin where its hitch falls on the coupling. With heading 0 and a hitch at z
    // = -2, the car goes 2 m ahead of the coupling. The height is left out here and kept from the
    // car.
    const Vec3 at = coupling - heading * Vec3(hitch.x, 0, hitch.z);
    body->MovePosition({at.x, car->GetTransform().Position().y, at.z});
    body->MoveRotation(heading);
    engine.RunFrames(10);
    ASSERT_TRUE(trailer->IsConnected());
    // Hooking took the index from 0 to 1, so the NextCheckpoint below passes entry 1, the first
    // gate, and that is where the reset must return.
    EXPECT_EQ(route->currentCheckpoint, 1) << "hooking up is the chain's first step";
    route->NextCheckpoint();  // and through the first gate
    engine.RunFrame();
    const Vec3 gate = route->checkpoints[1].Get()->GetTransform().Position();

    DriveIntoTheWater();
    ExpectAtRestUprightNear(gate);
    EXPECT_TRUE(trailer->IsConnected()) << "still hooked";
    auto* load = trailer->GetComponent<Physics::Rigidbody>();
    EXPECT_GT((trailer->GetTransform().Rotation() * Vec3(0, 1, 0)).y, 0.99f) << "the trailer upright";
    EXPECT_LT(glm::length(load->Velocity()), 0.5f) << "the trailer at rest";
    const Vec3 hitchNow = car->Object().FindChild("Hitch")->GetTransform().Position();
    const Vec3 couplingNow = trailer->Object().FindChild("Coupling")->GetTransform().Position();
    EXPECT_LT(glm::length(hitchNow - couplingNow), 0.25f) << "on the hitch";
    // The way from car to trailer measured along the car's nose: below -3 means more than 3 m
    // behind, so a trailer put back beside or ahead of the car fails.
    EXPECT_LT(glm::dot(trailer->GetTransform().Position() - car->GetTransform().Position(), car->GetTransform().Forward()), -3.0f)
        << "behind the car";
    EXPECT_EQ(route->currentCheckpoint, 2);
}

}  // namespace
}  // namespace TorvikTest
