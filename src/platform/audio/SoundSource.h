#pragma once
// A sound played from a scene object. It keeps its own play time (real time ×
// pitch, frozen while the audio system is paused), so IsPlaying and Time work
// the same with or without an audio device. Deactivating the object stops it.
//
// Content: {"type":"SoundSource","clip":"engine","loop":true,"volume":1,"pitch":1,
//           "playOnStart":false,"spatialBlend":0,"minDistance":5,"maxDistance":200}
// "clip" is a built-in name (AudioClip.h) or a .wav file under content/. spatialBlend 0 is
// flat; 1 fades fully with the distance to the listener (AudioSystem::Attenuation).

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <memory>

namespace Torvik::Audio {

class SoundSource : public Engine::Component {
public:
    std::shared_ptr<const AudioClip> Clip;
    bool Loop = false;
    bool PlayOnStart = false;
    float Volume = 1.0f;
    float SpatialBlend = 0.0f;
    float MinDistance = 5.0f;
    float MaxDistance = 200.0f;

    float Pitch() const { return _pitch; }
    /// Clamped to 0.05..4.
    void SetPitch(float pitch);
    /// Sets the clip by built-in name or file (see AudioClips::Get).
    void SetClip(std::string_view nameOrPath);

    /// Plays the clip from its start (restarts when playing).
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    /// Seconds into the clip.
    float Time() const { return static_cast<float>(_time); }
    /// Length of the clip in seconds at pitch 1 (0 without one).
    float ClipLength() const { return Clip ? Clip->Length() : 0.0f; }
    /// Another sound over whatever plays, at Volume × volumeScale; it is not tracked.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    /// A fire-and-forget sound at a world position (AudioSystem::PlayAtPoint).
    static void PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, const Engine::Vec3& position,
                                float volume = 1.0f);

    void OnStart() override;
    void OnUpdate() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    VoiceSettings Settings() const;
    void StopVoice();

    float _pitch = 1.0f;
    bool _playing = false;
    double _time = 0.0;
    int _voice = 0;
};

/// Marks the object whose position sounds are heard from (the camera, usually).
class AudioListener : public Engine::Component {};

}  // namespace Torvik::Audio
