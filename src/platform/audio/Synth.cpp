// The game's sounds, made from sine waves and filtered noise at start-up so no
// sound files ship with the game. Loops are seamless: tones have whole cycles in
// the loop and noise is cross-faded over its own start.

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Torvik::Audio {

namespace {

constexpr int Rate = AudioClips::SynthRate;
constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;

// A small fixed-seed generator: the same sounds every run.
struct Noise {
    std::uint32_t State = 0x12345678u;
    float Next() {
        State ^= State << 13;
        State ^= State >> 17;
        State ^= State << 5;
        return static_cast<float>(State) / 2147483648.0f - 1.0f;
    }
};

int Samples(float seconds) { return static_cast<int>(std::lround(seconds * Rate)); }
float TimeOf(int i) { return static_cast<float>(i) / Rate; }

void Normalize(std::vector<float>& s, float peak) {
    float m = 0.0f;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m > 0.0f)
        for (float& v : s) v *= peak / m;
}

// Noise through a one-pole low-pass (cutoff in Hz), `count` samples long, whose end runs into its start.
std::vector<float> LoopingNoise(int count, float cutoff, std::uint32_t seed) {
    const int fade = std::min(count / 4, Rate / 10);
    Noise n{seed};
    float a = 1.0f - std::exp(-TwoPi * cutoff / Rate);
    std::vector<float> raw(count + fade);
    float y = 0.0f;
    for (int i = 0; i < Rate / 20; ++i) y += a * (n.Next() - y);  // settle the filter
    for (auto& v : raw) v = (y += a * (n.Next() - y));
    std::vector<float> out(raw.begin(), raw.begin() + count);
    for (int i = 0; i < fade; ++i) {
        float t = static_cast<float>(i) / fade;
        out[i] = raw[i] * t + raw[count + i] * (1.0f - t);
    }
    return out;
}

std::vector<float> Engine() {
    // 50 Hz with harmonics, throbbing at 25 Hz like cylinders firing: 1 s holds whole cycles of both.
    std::vector<float> s(Samples(1.0f));
    auto noise = LoopingNoise(static_cast<int>(s.size()), 400.0f, 7);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(static_cast<int>(i));
        float v = 0.0f;
        for (int k = 1; k <= 6; ++k) v += std::sin(TwoPi * 50.0f * k * t) / k;
        float throb = 0.75f + 0.25f * std::sin(TwoPi * 25.0f * t);
        s[i] = v * throb + 0.6f * noise[i];
    }
    Normalize(s, 0.8f);
    return s;
}

std::vector<float> Skid() {
    // A squeal of 1100 Hz wobbling 6 times a second (whole cycles in 1 s) over hiss.
    std::vector<float> s(Samples(1.0f));
    auto hiss = LoopingNoise(static_cast<int>(s.size()), 3000.0f, 11);
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(static_cast<int>(i));
        float f = 1100.0f + 40.0f * std::sin(TwoPi * 6.0f * t);
        s[i] = 0.5f * std::sin(phase) + 0.2f * std::sin(2.0f * phase) + 0.8f * hiss[i];
        phase += TwoPi * f / Rate;
    }
    Normalize(s, 0.7f);
    return s;
}

std::vector<float> Crash() {
    std::vector<float> s(Samples(0.9f));
    Noise n{23};
    float lp = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(static_cast<int>(i));
        lp += 0.35f * (n.Next() - lp);
        float bang = lp * std::exp(-t / 0.15f);
        float thump = std::sin(TwoPi * 60.0f * t) * std::exp(-t / 0.1f);
        float metal = (std::sin(TwoPi * 420.0f * t) + 0.6f * std::sin(TwoPi * 913.0f * t)) * std::exp(-t / 0.25f);
        s[i] = bang + 0.8f * thump + 0.25f * metal;
    }
    Normalize(s, 0.9f);
    return s;
}

std::vector<float> Coin() {
    // Two bright notes, B5 then E6.
    std::vector<float> s(Samples(0.35f));
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(static_cast<int>(i));
        float f = t < 0.08f ? 987.8f : 1318.5f;
        float v = std::sin(TwoPi * f * t) + std::sin(3.0f * TwoPi * f * t) / 3.0f + std::sin(5.0f * TwoPi * f * t) / 5.0f;
        float env = t < 0.08f ? 1.0f : std::exp(-(t - 0.08f) / 0.09f);
        s[i] = v * env;
    }
    Normalize(s, 0.6f);
    return s;
}

std::vector<float> Checkpoint() {
    // C6, E6, G6 one after another, ringing on.
    std::vector<float> s(Samples(0.9f));
    const float notes[] = {1046.5f, 1318.5f, 1568.0f};
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(static_cast<int>(i));
        float v = 0.0f;
        for (int k = 0; k < 3; ++k) {
            float start = 0.12f * k;
            if (t < start) continue;
            float u = t - start;
            float attack = std::min(1.0f, u / 0.005f);
            v += attack * std::exp(-u / 0.3f) * (std::sin(TwoPi * notes[k] * u) + 0.3f * std::sin(2 * TwoPi * notes[k] * u));
        }
        s[i] = v;
    }
    Normalize(s, 0.6f);
    return s;
}

std::vector<float> Ambience() {
    // Distant traffic: deep rumble and a softer hiss, 4 s.
    int count = Samples(4.0f);
    auto rumble = LoopingNoise(count, 150.0f, 31);
    auto hiss = LoopingNoise(count, 1200.0f, 37);
    std::vector<float> s(count);
    for (int i = 0; i < count; ++i) {
        float t = TimeOf(i);
        float swell = 0.8f + 0.2f * std::sin(TwoPi * 0.25f * t);  // one swell per loop
        s[i] = swell * (rumble[i] * 1.5f + hiss[i] * 0.2f);
    }
    Normalize(s, 0.5f);
    return s;
}

std::vector<float> Click() {
    std::vector<float> s(Samples(0.04f));
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(static_cast<int>(i));
        s[i] = std::sin(TwoPi * 2000.0f * t) * std::exp(-t / 0.006f);
    }
    Normalize(s, 0.5f);
    return s;
}

}  // namespace

std::vector<std::string> AudioClips::BuiltInNames() {
    return {"engine", "skid", "crash", "coin", "checkpoint", "ambience", "click"};
}

std::shared_ptr<const AudioClip> SynthesizeClip(std::string_view name) {
    std::vector<float> s;
    if (name == "engine") s = Engine();
    else if (name == "skid") s = Skid();
    else if (name == "crash") s = Crash();
    else if (name == "coin") s = Coin();
    else if (name == "checkpoint") s = Checkpoint();
    else if (name == "ambience") s = Ambience();
    else if (name == "click") s = Click();
    else return nullptr;
    return std::make_shared<AudioClip>(std::string(name), Rate, std::move(s));
}

}  // namespace Torvik::Audio
