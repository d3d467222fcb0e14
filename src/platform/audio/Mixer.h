#pragma once
// Our own mixer: every playing sound is a voice read from its clip at its own
// rate × pitch (linear interpolation), scaled by its volume and pan, summed and
// scaled by the master volume. The audio device's callback calls Mix on its
// thread; every other call comes from the main thread. All calls are thread-safe.

#include "platform/audio/AudioClip.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace Torvik::Audio {

struct VoiceSettings {
    float Volume = 1.0f;
    float Pitch = 1.0f;
    /// -1 left, 0 centre, 1 right.
    float Pan = 0.0f;
    bool Loop = false;
};

class Mixer {
public:
    /// Starts a voice at `startSeconds` into the clip; returns its id (never 0).
    int Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings, double startSeconds = 0.0);
    void Stop(int voice);
    void StopAll();
    /// Changes a playing voice; nothing when it has ended.
    void Update(int voice, const VoiceSettings& settings);
    bool IsPlaying(int voice) const;
    int VoiceCount() const;

    void SetMasterVolume(float volume) { _master = volume; }
    float MasterVolume() const { return _master; }
    /// Paused: silence, and voices keep their place.
    void SetPaused(bool paused) { _paused = paused; }
    bool Paused() const { return _paused; }

    /// Writes `frames` frames of interleaved float samples (`channels` per frame) at `outputRate`.
    void Mix(float* out, int frames, int channels, int outputRate);

private:
    struct Voice {
        int Id = 0;
        std::shared_ptr<const AudioClip> Clip;
        VoiceSettings Settings;
        double Position = 0.0;  // in clip samples
    };
    mutable std::mutex _mutex;
    std::vector<Voice> _voices;
    int _nextId = 0;
    std::atomic<float> _master{1.0f};
    std::atomic<bool> _paused{false};
};

}  // namespace Torvik::Audio
