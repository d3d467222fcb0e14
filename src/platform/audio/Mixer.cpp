/*
 * Keeps the list of playing voices and sums them into the output buffer. One mutex guards the
 * list, so a call from the main thread waits while Mix runs. A voice's shared pointer keeps its
 * clip alive until the voice is stopped or Mix finds that it ended.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace Torvik::Audio {

int Mixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings, double startSeconds) {
    std::lock_guard lock(_mutex);
    Voice v;
    v.Id = ++_nextId;
    v.Clip = std::move(clip);
    v.Settings = settings;
    // Position counts clip samples, not output frames: 2 s into a 22050 Hz clip is 44100. A start
    // past the end is sorted out in Mix, which wraps a loop and ends any other voice.
    v.Position = v.Clip ? std::max(0.0, startSeconds) * v.Clip->SampleRate() : 0.0;
    _voices.push_back(std::move(v));
    return _nextId;
}

void Mixer::Stop(int voice) {
    std::lock_guard lock(_mutex);
    std::erase_if(_voices, [voice](const Voice& v) { return v.Id == voice; });
}

void Mixer::StopAll() {
    std::lock_guard lock(_mutex);
    _voices.clear();
}

void Mixer::Update(int voice, const VoiceSettings& settings) {
    std::lock_guard lock(_mutex);
    for (auto& v : _voices)
        if (v.Id == voice) v.Settings = settings;
}

bool Mixer::IsPlaying(int voice) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_voices.begin(), _voices.end(), [voice](const Voice& v) { return v.Id == voice; });
}

int Mixer::VoiceCount() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(_voices.size());
}

void Mixer::Mix(float* out, int frames, int channels, int outputRate) {
    // Cleared before the pause check, so a paused mixer yields silence rather than old data;
    // voices then add to it.
    std::fill(out, out + static_cast<size_t>(frames) * channels, 0.0f);
    if (_paused || outputRate <= 0 || channels <= 0) return;
    const float master = _master;
    std::lock_guard lock(_mutex);
    for (auto& v : _voices) {
        const auto& s = v.Clip->Samples();
        const double n = static_cast<double>(s.size());
        if (n == 0) {
            // A negative position marks a voice for removal after the loop; erasing here would
            // invalidate the iteration.
            v.Position = -1;
            continue;
        }
        // Clip samples per output frame: a 22050 Hz clip on a 44100 Hz device at pitch 1.5 steps
        // 0.75. Pitch 0 holds the voice in place.
        const double step = static_cast<double>(v.Clip->SampleRate()) / outputRate * std::max(0.0f, v.Settings.Pitch);
        const float pan = std::clamp(v.Settings.Pan, -1.0f, 1.0f);
        const float gain = v.Settings.Volume * master;
        // Panning only lowers the far side: pan 0.5 gives left 0.5 and right 1, and the centre
        // keeps both at full gain.
        const float left = gain * std::min(1.0f, 1.0f - pan), right = gain * std::min(1.0f, 1.0f + pan);
        for (int f = 0; f < frames; ++f) {
            if (v.Position >= n) {
                if (!v.Settings.Loop) {
                    v.Position = -1;  // ended
                    break;
                }
                // Keeps the overshoot, so a loop stays in time: 100.5 in a 100-sample clip
                // continues at 0.5.
                v.Position = std::fmod(v.Position, n);
            }
            size_t i0 = static_cast<size_t>(v.Position);
            // The last sample blends into the first in a loop, which avoids a jump at the seam;
            // otherwise it blends with itself.
            size_t i1 = i0 + 1 < s.size() ? i0 + 1 : (v.Settings.Loop ? 0 : i0);
            float t = static_cast<float>(v.Position - static_cast<double>(i0));
            float sample = s[i0] + (s[i1] - s[i0]) * t;
            float* frame = out + static_cast<size_t>(f) * channels;
            if (channels == 1) frame[0] += sample * gain;
            else {
                // With more than two channels only the first two get sound.
                frame[0] += sample * left;
                frame[1] += sample * right;
            }
            v.Position += step;
        }
    }
    std::erase_if(_voices, [](const Voice& v) { return v.Position < 0; });
}

}  // namespace Torvik::Audio
