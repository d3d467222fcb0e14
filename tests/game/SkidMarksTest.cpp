// Tyre marks of the real car: a wheel that slides past the start threshold lays a trail (and,
// on a road, smoke) and plays the skid sound; between the thresholds the skid goes on as it
// was; at or below the stop threshold the sound stops and the trail stays where it was laid.
#include "GameFixture.h"

#include "game/SkidMarks.h"
#include "platform/audio/SoundSource.h"
#include "platform/engine/Template.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/TrailRenderer.h"

namespace TorvikTest {
namespace {

class SkidMarksTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Engine::Paths::SetContentDirOverride(TORVIK_TEST_CONTENT_DIR);
        engine.AddSystem<Physics::PhysicsWorld>();
        // One physics step a frame, so each frame's slide is the one the wheels report.
        static_cast<Engine::SimulatedClock&>(engine.GetClock()).SetFrameStep(Engine::Time::FixedStep);
    }
    void TearDown() override {
        static_cast<Engine::SimulatedClock&>(engine.GetClock()).SetFrameStep(1.0 / 60.0);
        Engine::Paths::Reset();
        GameTest::TearDown();
    }
    /// The first car of the catalogue, at rest on a ground that is a road or not.
    void Build(bool road) {
        Load([&](Scene& s) {
            auto& ground = s.CreateObject("Ground");
            if (road) ground.SetTag("Road");
            ground.GetTransform().SetPosition({0, -0.5f, 0});
            ground.AddComponent<Physics::BoxCollider>().SetSize({1000, 1, 1000});
        });
        const auto* hatchback = Engine::Template::Get("Prefabs/Cars/01_Hatchback");
        ASSERT_NE(hatchback, nullptr);
        car = &hatchback->Instantiate({0, 0.6f, 0}, Quat(1, 0, 0, 0));
        body = car->GetComponent<Physics::Rigidbody>();
        wheels = car->GetComponentsInChildren<Game::SkidMarks>();
        ASSERT_EQ(wheels.size(), 4u);
        engine.RunFrames(60);  // settled on its springs
        for (auto* w : wheels) ASSERT_TRUE(w->CorrespondingCollider->IsGrounded());
    }
    /// Slides the car sideways so that every wheel reports `slip` (radians) for `frames` frames.
    void Slide(float slip, int frames = 5) {
        for (int i = 0; i < frames; ++i) {
            // Standing still, the slip angle is atan(sideways speed / 0.5 m/s).
            body->SetVelocity({0.5f * std::tan(slip), 0, 0});
            body->SetAngularVelocity(Vec3(0.0f));
            engine.RunFrame();
        }
        for (auto* w : wheels) {
            Physics::WheelHit hit;
            ASSERT_TRUE(w->CorrespondingCollider->GetGroundHit(hit));
            ASSERT_NEAR(std::abs(hit.SidewaysSlip), slip, 0.004f) << "the slide the test meant";
        }
    }
    int Skidding() const {
        return static_cast<int>(std::count_if(wheels.begin(), wheels.end(), [](auto* w) { return w->skiding; }));
    }
    int Smoking() const {
        return static_cast<int>(std::count_if(wheels.begin(), wheels.end(), [](auto* w) { return w->road.Get() != nullptr; }));
    }
    int SoundsPlaying() const {
        int n = 0;
        for (auto* w : wheels) n += w->skidSound && w->skidSound->IsPlaying();
        return n;
    }
    static int Trails() { return static_cast<int>(Render::TrailRenderer::All().size()); }

    SceneObject* car = nullptr;
    Physics::Rigidbody* body = nullptr;
    std::vector<Game::SkidMarks*> wheels;
};

TEST_F(SkidMarksTest, StartsAboveTheUpperThresholdHoldsBetweenAndStopsAtTheLower) {
    Build(true);
    const float on = wheels[0]->onSlip, off = wheels[0]->offSlip;
    ASSERT_FLOAT_EQ(on, 0.12f) << "the car's tuning";
    ASSERT_FLOAT_EQ(off, 0.03f);
    ASSERT_EQ(Trails(), 0);

    Slide(on - 0.02f);
    EXPECT_EQ(Skidding(), 0) << "under the start threshold";
    EXPECT_EQ(Trails(), 0);

    Slide(on + 0.03f);
    EXPECT_EQ(Skidding(), 4);
    EXPECT_EQ(Trails(), 4) << "one trail a wheel";
    EXPECT_EQ(Smoking(), 4) << "smoke on a road";
    EXPECT_EQ(SoundsPlaying(), 2) << "the rear wheels carry the sound";
    for (auto* w : wheels) EXPECT_EQ(w->skid.Get()->Parent(), &w->Object()) << "the trail rides with its wheel";

    Slide((on + off) / 2, 20);
    EXPECT_EQ(Skidding(), 4) << "between the thresholds the skid goes on";
    EXPECT_EQ(Trails(), 4) << "no new trail";
    EXPECT_EQ(SoundsPlaying(), 2);

    Slide(off);
    EXPECT_EQ(Skidding(), 0) << "at the stop threshold";
    EXPECT_EQ(SoundsPlaying(), 0);
    EXPECT_EQ(Smoking(), 0);
    ASSERT_EQ(Trails(), 4) << "the marks stay";
    for (auto* t : Render::TrailRenderer::All()) EXPECT_EQ(t->Object().Parent(), nullptr) << "left in the world";

    Slide(on + 0.03f);
    EXPECT_EQ(Trails(), 8) << "a new skid lays new marks";
}

TEST_F(SkidMarksTest, OffTheRoadOnlyTheTrailIsLaid) {
    Build(false);
    Slide(wheels[0]->onSlip + 0.03f);
    EXPECT_EQ(Skidding(), 4);
    EXPECT_EQ(Trails(), 4);
    EXPECT_EQ(Smoking(), 0);
}

// A minute of drifting is one skid a wheel whose trails keep a fixed number of points: the
// oldest marks give way, the mesh does not grow.
TEST_F(SkidMarksTest, AMinuteLongDriftKeepsItsTrailsBounded) {
    Build(true);
    const float slip = 0.3f;
    const float forward = 8.0f;  // m/s, with the sideways speed that makes the slip
    size_t mostVertices = 0;
    int frames = 0;
    for (; frames * Engine::Time::FixedStep < 60.0f; ++frames) {
        body->SetVelocity({forward * std::tan(slip), 0, forward});
        body->SetAngularVelocity(Vec3(0.0f));
        engine.RunFrame();
        size_t vertices = 0;
        for (auto* t : Render::TrailRenderer::All()) {
            EXPECT_LE(t->PointCount(), t->MaxPoints);
            vertices += t->GetMesh()->Positions.size();
        }
        mostVertices = std::max(mostVertices, vertices);
        if (HasFailure()) break;
    }
    EXPECT_GT(car->GetTransform().Position().z, 400.0f) << "it did drive a long way";
    EXPECT_EQ(Skidding(), 4) << "one skid all along";
    ASSERT_EQ(Trails(), 4);
    const int maxPoints = Render::TrailRenderer::All()[0]->MaxPoints;
    EXPECT_EQ(maxPoints, 160) << "the skid mark's tuning";
    EXPECT_LE(mostVertices, 4u * 2u * static_cast<size_t>(maxPoints));
    for (auto* t : Render::TrailRenderer::All()) {
        EXPECT_EQ(t->PointCount(), maxPoints) << "the ring is full, and no more";
        // On the ground (its top at 0), just above it, where the road does not hide them.
        for (const Vec3& p : t->GetMesh()->Positions) {
            EXPECT_GT(p.y, 0.005f);
            EXPECT_LT(p.y, 0.03f);
        }
    }
}

}  // namespace
}  // namespace TorvikTest
