/*
 * Runs a play clock per source alongside the mixer voice that makes the sound. Play starts both,
 * OnUpdate advances the clock and passes current settings to the voice, and Stop ends both. The
 * clock alone decides when the source has finished, so it works with _voice at 0.
 */
#include "platform/audio/SoundSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>

namespace Torvik::Audio {

namespace {
AudioSystem* System() {
    auto* e = Engine::Engine::TryCurrent();
    return e ? e->FindSystem<AudioSystem>() : nullptr;
}
}  // namespace

void SoundSource::SetPitch(float pitch) { _pitch = std::clamp(pitch, 0.05f, 4.0f); }

void SoundSource::SetClip(std::string_view nameOrPath) { Clip = AudioClips::Get(nameOrPath); }

VoiceSettings SoundSource::Settings() const {
    float gain = Volume;
    if (SpatialBlend > 0.0f) {
        float d = glm::length(GetTransform().Position() - AudioSystem::ListenerPosition());
        float a = AudioSystem::Attenuation(d, MinDistance, MaxDistance);
        // Blends between flat and faded: attenuation 0.25 at SpatialBlend 0.5 gives 1 - 0.75 × 0.5
        // = 0.625 of Volume.
        gain *= 1.0f + (a - 1.0f) * std::clamp(SpatialBlend, 0.0f, 1.0f);
    }
    return VoiceSettings{gain, _pitch, 0.0f, Loop};
}

void SoundSource::Play() {
    // Must come before _voice is overwritten, or the old voice would play on with nothing holding
    // its id.
    StopVoice();
    _playing = Clip != nullptr && Clip->SampleCount() > 0;
    _time = 0.0;
    if (!_playing) return;
    if (auto* s = System()) _voice = s->StartVoice(Clip, Settings(), 0.0);
}

void SoundSource::Stop() {
    _playing = false;
    _time = 0.0;
    StopVoice();
}

void SoundSource::StopVoice() {
    if (!_voice) return;
    if (auto* s = System()) s->StopVoice(_voice);
    // Clearing the id makes a second call do nothing, as when OnDestroyed follows Stop.
    _voice = 0;
}

void SoundSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    // The id is dropped, so Stop does not reach this sound. It takes the current pitch but neither
    // loops nor fades with distance.
    if (auto* s = System(); s && clip) s->StartVoice(std::move(clip), VoiceSettings{Volume * volumeScale, _pitch}, 0.0);
}

void SoundSource::PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, const Engine::Vec3& position, float volume) {
    if (auto* s = System()) s->PlayAtPoint(std::move(clip), position, volume);
}

void SoundSource::OnStart() {
    if (PlayOnStart) Play();
}

void SoundSource::OnUpdate() {
    if (!_playing) return;
    AudioSystem* s = System();
    if (s && s->Paused()) return;
    // Unscaled time, so slow motion does not slow the clock: half a second at pitch 2 adds one
    // second.
    _time += static_cast<double>(Engine::Time::UnscaledDeltaTime()) * _pitch;
    double length = Clip->Length();
    if (_time >= length) {
        if (!Loop) {
            Stop();
            return;
        }
        // Carries the remainder over: 1.02 s in a 1 s loop becomes 0.02 s.
        _time = std::fmod(_time, length);
    }
    // Sent on each update so that changes to volume, pitch, looping or distance are heard while
    // playing; the mixer ignores an id that has ended.
    if (s && _voice) s->UpdateVoice(_voice, Settings());
}

void SoundSource::OnDisabled() { Stop(); }

void SoundSource::OnDestroyed() { StopVoice(); }

void SoundSource::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    if (f.contains("clip")) SetClip(f["clip"].get<std::string>());
    // Fields left out keep their present values. The two distances are taken as given, while
    // volume, pitch and blend are clamped.
    Loop = f.value("loop", Loop);
    PlayOnStart = f.value("playOnStart", PlayOnStart);
    Volume = std::clamp(f.value("volume", Volume), 0.0f, 1.0f);
    SetPitch(f.value("pitch", _pitch));
    SpatialBlend = std::clamp(f.value("spatialBlend", SpatialBlend), 0.0f, 1.0f);
    MinDistance = f.value("minDistance", MinDistance);
    MaxDistance = f.value("maxDistance", MaxDistance);
}

}  // namespace Torvik::Audio
