#pragma once
// A sound: mono float samples at a sample rate. The game's sounds are made at
// start-up (AudioClips::Get("engine")); WAV files under content/ load the same way
// (AudioClips::Get("sounds/horn.wav")).
//
// Built-in clips: "engine" (1 s seamless loop, a 50 Hz hum to pitch-shift with speed),
// "skid" (1 s loop), "crash", "coin", "checkpoint" (a rising chime), "ambience"
// (4 s city-noise loop) and "click" (UI).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Torvik::Audio {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples)
        : _name(std::move(name)), _rate(sampleRate), _samples(std::move(samples)) {}

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _rate; }
    const std::vector<float>& Samples() const { return _samples; }
    int SampleCount() const { return static_cast<int>(_samples.size()); }
    /// Seconds at pitch 1.
    float Length() const { return _rate > 0 ? static_cast<float>(_samples.size()) / _rate : 0.0f; }

private:
    std::string _name;
    int _rate;
    std::vector<float> _samples;
};

class AudioClips {
public:
    /// A built-in clip by name, or a WAV file (absolute, or under the content folder); made or
    /// loaded once. Null (and a warning) when neither.
    static std::shared_ptr<const AudioClip> Get(std::string_view nameOrPath);
    static std::vector<std::string> BuiltInNames();
    /// Reads a WAV file into a mono float clip; null (and a warning) when it cannot.
    static std::shared_ptr<const AudioClip> LoadWav(const std::string& path);
    static constexpr int SynthRate = 22050;
};

/// Makes a built-in clip; null for an unknown name.
std::shared_ptr<const AudioClip> SynthesizeClip(std::string_view name);

}  // namespace Torvik::Audio
