// Particle emitters: burst and rate, lifetimes, a fixed pool, world against local space, the
// colour over life in shared materials, the quality level's share of the pool.
#include "platform/render/GraphicsQuality.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

#include <gtest/gtest.h>

#include <set>

using namespace Torvik::Engine;
using namespace Torvik::Render;

namespace {

// Runs real emitters inside a simulated engine and counts or locates what they leave alive after a
// known number of frames. Each test builds its emitter through Make, runs one frame, and then
// plays and steps it, so durations turn into frame counts at 60 a second. Particles are watched
// from outside, as active child objects of the pool's holder and through the emitter's own
// counters. The quality level outlives a test, so the teardown puts it back.
class Particles : public ::testing::Test {
protected:
    ParticleSystem& Make(const std::function<void(ParticleSystem&)>& set) {
        ParticleSystem* made = nullptr;
        // The lambda holds references to made and set, which live only as long as this call, so
        // the scene has to be built before Make returns.
        SceneManager::Register("P", [&](Scene& s) {
            auto& o = s.CreateObject("Emitter");
            made = &o.AddComponent<ParticleSystem>();
            set(*made);
        });
        EXPECT_TRUE(SceneManager::LoadImmediately("P"));
        return *made;
    }
    /// Positions of the live particles (the pool's active objects).
    static std::vector<Vec3> Live(const char* holder) {
        // A dead particle stays in the pool as an inactive child, so the active flag is what tells
        // live from dead.
        std::vector<Vec3> at;
        for (auto* o : SceneManager::Active()->FindPath(holder)->Children())
            if (o->ActiveSelf()) at.push_back(o->GetTransform().Position());
        return at;
    }
    void TearDown() override { GraphicsQuality::SetLevel(2, false); }
    Engine engine;  // 60 frames a second, simulated
};

TEST_F(Particles, ABurstLivesItsLifetimeTheRateRefillsAFixedPool) {
    auto& p = Make([](ParticleSystem& p) {
        p.Burst = 8;
        p.Rate = 30.0f;
        p.Lifetime = 0.5f;
        p.MaxParticles = 20;
        p.Loop = false;
        p.Duration = 2.0f;
    });
    engine.RunFrame();
    EXPECT_EQ(p.Capacity(), 20);
    // One frame has passed and nothing plays yet: with these settings, emission waits for Play.
    EXPECT_FALSE(p.IsPlaying());
    p.Play();
    EXPECT_EQ(p.AliveCount(), 8);
    engine.RunFrames(15);  // 0.25 s: the burst lives on, the rate adds about 7
    EXPECT_GE(p.AliveCount(), 14);
    EXPECT_LE(p.AliveCount(), 16);
    // 75 frames are 1.25 s, so the burst died at 0.5 s; 30 a second times 0.5 s leaves about 15
    // alive.
    engine.RunFrames(60);  // the rate alone, 30 a second for half a second
    EXPECT_GE(p.AliveCount(), 14);
    EXPECT_LE(p.AliveCount(), 16);
    p.Burst = 50;
    p.Play();
    // About 15 are alive and 50 more are asked for, but the pool caps the total at 20.
    EXPECT_EQ(p.AliveCount(), 20) << "the pool is full: no more";
    EXPECT_EQ(static_cast<int>(Live("Emitter Particles").size()), 20);
    engine.RunFrames(130);  // past the duration
    EXPECT_FALSE(p.IsEmitting());
    // 31 frames outlast the 0.5 s lifetime, so even the last particle emitted has expired.
    engine.RunFrames(31);
    EXPECT_EQ(p.AliveCount(), 0);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_TRUE(Live("Emitter Particles").empty());
}

TEST_F(Particles, StopEndsEmittingLiveParticlesFinish) {
    auto& p = Make([](ParticleSystem& p) {
        p.Rate = 60.0f;
        p.Lifetime = 1.0f;
    });
    engine.RunFrame();
    p.Play();
    engine.RunFrames(30);
    const int alive = p.AliveCount();
    ASSERT_GT(alive, 20);
    p.Stop();
    // The oldest particle is about 40 frames old here, short of its 60, so the count must hold
    // exactly.
    engine.RunFrames(10);
    EXPECT_EQ(p.AliveCount(), alive) << "none added, none killed early";
    EXPECT_TRUE(p.IsPlaying());
    engine.RunFrames(60);
    EXPECT_FALSE(p.IsPlaying());
}

TEST_F(Particles, WorldSpaceStaysBehindAMovingEmitterLocalSpaceMovesWithIt) {
    for (bool world : {true, false}) {
        SCOPED_TRACE(world ? "world" : "local");
        auto& p = Make([&](ParticleSystem& p) {
            p.WorldSpace = world;
            p.Burst = 5;
            p.Rate = 0.0f;
            // With no speed of their own, the particles can only change place by following the
            // emitter.
            p.Speed = {0.0f, 0.0f};
            p.Lifetime = 5.0f;
        });
        engine.RunFrame();
        p.Play();
        engine.RunFrame();
        p.GetTransform().SetPosition({10, 0, 0});
        engine.RunFrame();
        // World-space particles hang under a separate holder, local ones under the emitter itself.
        const auto live = Live(world ? "Emitter Particles" : "Emitter");
        ASSERT_EQ(live.size(), 5u);
        for (const auto& at : live) EXPECT_NEAR(at.x, world ? 0.0f : 10.0f, 1e-4f);
    }
}

TEST_F(Particles, ColourOverLifeUsesAFewSharedMaterials) {
    auto& p = Make([](ParticleSystem& p) {
        p.Burst = 10;
        p.Rate = 0.0f;
        p.Lifetime = 1.0f;
        p.StartColor = {1, 0, 0, 1};
        p.EndColor = {0, 0, 1, 0};
    });
    engine.RunFrame();
    p.Play();
    std::set<const Material*> used;
    // Both start values fail the checks below, so a run that never saw a live particle cannot
    // pass.
    float firstRed = -1.0f, lastRed = 2.0f;
    // 58 frames stay just inside the 60-frame lifetime, so the last sample is nearly all blue.
    for (int frame = 0; frame < 58; ++frame) {
        engine.RunFrame();
        for (auto* o : SceneManager::Active()->FindPath("Emitter Particles")->Children()) {
            if (!o->ActiveSelf()) continue;
            auto* m = o->GetComponent<MeshRenderer>()->SharedMaterial();
            used.insert(m);
            if (frame == 0) firstRed = m->Color().x;
            lastRed = m->Color().x;
            EXPECT_TRUE(m->Transparent());
        }
    }
    EXPECT_LE(static_cast<int>(used.size()), ParticleSystem::ColorSteps) << "particles share their step's material";
    EXPECT_GE(used.size(), 4u);
    EXPECT_GT(firstRed, 0.8f);
    EXPECT_LT(lastRed, 0.2f);
}

TEST_F(Particles, TheLowestQualityLevelUsesAQuarterOfThePool) {
    // Set before the emitter exists, so its pool is sized at this level: a quarter of 40 is 10.
    GraphicsQuality::SetLevel(0, false);
    auto& p = Make([](ParticleSystem& p) { p.MaxParticles = 40; });
    engine.RunFrame();
    EXPECT_EQ(p.Capacity(), 10);
}

}  // namespace
