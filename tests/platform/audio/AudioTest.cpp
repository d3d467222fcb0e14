// Sound without a device: sources keep their play state and time, the mixer
// reads clips at their pitch and volume, and the built-in clips are sound.
#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Torvik;
using Audio::SoundSource;

namespace {

class Sources : public ::testing::Test {
protected:
    Sources() : audio(engine.AddSystem<Audio::AudioSystem>(/*openDevice=*/false)) {
        Engine::SceneManager::Register("Sound", [this](Engine::Scene& s) {
            source = &s.CreateObject("Horn").AddComponent<SoundSource>();
        });
        Engine::SceneManager::LoadImmediately("Sound");
        engine.RunFrame();
    }
    Engine::Engine engine;  // 1/60 s per frame
    Audio::AudioSystem& audio;
    SoundSource* source = nullptr;
};

TEST_F(Sources, OneShotPlaysForItsLengthThenStops) {
    source->SetClip("coin");
    ASSERT_NEAR(source->ClipLength(), 0.35f, 1e-3);
    EXPECT_FALSE(audio.HasDevice());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    engine.RunFrames(20);  // 1/3 s
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 20 / 60.0f, 1e-4);
    engine.RunFrames(2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
}

TEST_F(Sources, LoopWrapsPitchSpeedsUpAndStopEndsIt) {
    source->SetClip("engine");  // 1 s
    source->Loop = true;
    source->SetPitch(2.0f);
    source->Play();
    engine.RunFrames(45);  // 0.75 s real, 1.5 s of clip
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.5f, 1e-3);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    engine.RunFrame();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(Sources, GlobalPauseFreezesTimeAndDeactivationStops) {
    source->SetClip("checkpoint");
    source->Play();
    engine.RunFrames(6);
    float before = source->Time();
    audio.SetPaused(true);
    engine.RunFrames(120);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Time(), before);
    audio.SetPaused(false);
    engine.RunFrames(6);
    EXPECT_NEAR(source->Time(), before + 0.1f, 1e-4);
    source->Object().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
}

TEST(SourceWithoutSystem, StillTracksItsTime) {
    Engine::Engine engine;
    SoundSource* source = nullptr;
    Engine::SceneManager::Register("Bare", [&](Engine::Scene& s) {
        source = &s.CreateObject("S").AddComponent<SoundSource>();
        source->SetClip("click");
        source->PlayOnStart = true;
    });
    Engine::SceneManager::LoadImmediately("Bare");
    engine.RunFrame();
    EXPECT_TRUE(source->IsPlaying());
    engine.RunFrames(3);  // 50 ms > the 40 ms click
    EXPECT_FALSE(source->IsPlaying());
}

std::shared_ptr<const Audio::AudioClip> Constant(int samples, float value) {
    return std::make_shared<Audio::AudioClip>("test", 100, std::vector<float>(samples, value));
}

TEST(Mixer, VolumeMasterPanPitchAndEnd) {
    Audio::Mixer mixer;
    mixer.SetMasterVolume(0.5f);
    int voice = mixer.Play(Constant(10, 0.8f), {.Volume = 0.5f, .Pitch = 2.0f, .Pan = 1.0f});
    std::vector<float> out(2 * 8);
    mixer.Mix(out.data(), 8, 2, 100);
    // Pitch 2 reads the 10 samples in 5 frames; then the voice is over.
    for (int f = 0; f < 5; ++f) {
        EXPECT_FLOAT_EQ(out[2 * f], 0.0f) << f;            // panned hard right
        EXPECT_FLOAT_EQ(out[2 * f + 1], 0.2f) << f;        // 0.8 × 0.5 × 0.5
    }
    EXPECT_FLOAT_EQ(out[2 * 6 + 1], 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(Mixer, LoopsAndPauseHoldsThePlace) {
    Audio::Mixer mixer;
    std::vector<float> ramp{0.0f, 0.25f, 0.5f, 0.75f};
    int voice = mixer.Play(std::make_shared<Audio::AudioClip>("ramp", 100, ramp), {.Loop = true});
    std::vector<float> out(6);
    mixer.Mix(out.data(), 3, 1, 100);
    mixer.SetPaused(true);
    std::vector<float> silent(6, 1.0f);
    mixer.Mix(silent.data(), 6, 1, 100);
    EXPECT_EQ(silent, std::vector<float>(6, 0.0f));
    mixer.SetPaused(false);
    mixer.Mix(out.data() + 3, 3, 1, 100);
    EXPECT_EQ(out, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 0.0f, 0.25f}));
    EXPECT_TRUE(mixer.IsPlaying(voice));
    // Half speed interpolates between samples.
    mixer.Update(voice, {.Pitch = 0.5f, .Loop = true});
    mixer.Mix(out.data(), 2, 1, 100);
    EXPECT_FLOAT_EQ(out[1] - out[0], 0.125f);
}

TEST(Attenuation, FallsWithDistance) {
    using Audio::AudioSystem;
    EXPECT_EQ(AudioSystem::Attenuation(2, 5, 200), 1.0f);
    EXPECT_EQ(AudioSystem::Attenuation(10, 5, 200), 0.5f);
    EXPECT_EQ(AudioSystem::Attenuation(100, 5, 200), 0.05f);
    EXPECT_EQ(AudioSystem::Attenuation(201, 5, 200), 0.0f);
}

TEST(BuiltInClips, AreThereInRangeAndLoopsJoinUp) {
    for (const auto& name : Audio::AudioClips::BuiltInNames()) {
        auto clip = Audio::AudioClips::Get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->Length(), 0.03f) << name;
        float peak = 0.0f, energy = 0.0f;
        for (float v : clip->Samples()) {
            peak = std::max(peak, std::fabs(v));
            energy += v * v;
        }
        EXPECT_LE(peak, 1.0f) << name;
        EXPECT_GT(energy / clip->SampleCount(), 1e-4f) << name << " is silent";
    }
    EXPECT_EQ(Audio::AudioClips::Get("engine"), Audio::AudioClips::Get("engine"));  // made once
    // A loop's last sample runs on into its first as neighbouring samples do.
    for (const char* name : {"engine", "skid", "ambience"}) {
        const auto& s = Audio::AudioClips::Get(name)->Samples();
        float largestStep = 0.0f;
        for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), largestStep) << name;
    }
    EXPECT_EQ(Audio::AudioClips::Get("no-such-sound"), nullptr);
}

}  // namespace
