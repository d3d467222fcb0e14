/*
 * Connects the mixer to SDL_mixer: the device's audio thread calls Callback, which has the mixer
 * fill a float buffer and converts it to 16-bit output. The main thread starts, updates and stops
 * voices through thin wrappers that treat id 0 as no voice. Without a device StartVoice returns 0,
 * so callers need no special case. Distance to the listener becomes plain volume here, before a
 * voice reaches the mixer.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/SoundSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/LeakReports.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstdint>

namespace Torvik::Audio {

using Engine::Log;

AudioSystem::AudioSystem() : AudioSystem(!Engine::Application::IsHeadless()) {}

AudioSystem::AudioSystem(bool openDevice) {
    if (openDevice) _device = OpenDevice();
}

AudioSystem::~AudioSystem() {
    if (!_device) return;
    // The hook goes first, so the audio thread no longer calls into this object while the device
    // closes and the members are destroyed.
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioSystem::OpenDevice() {
    auto open = [] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
        // SDL counts subsystem starts, so a failed open gives back its own before the second
        // attempt.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    };
    if (!open()) {
        // No sound card (CI, containers): SDL's dummy driver consumes the sound at the real rate.
        Log::Warning("No audio device ({}); sound goes to SDL's dummy driver.", SDL_GetError());
        // SDL reads this variable when the audio subsystem starts, so it has to be set before
        // open() runs again.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!open()) {
            Log::Warning("Audio is off: even the dummy driver failed ({}).", SDL_GetError());
            return false;
        }
    }
    Uint16 format = 0;
    // The device may settle on another rate or channel count than requested; Callback relies on
    // the actual ones, so they are stored before the hook is set.
    Mix_QuerySpec(&_rate, &format, &_channels);
    if (format != AUDIO_S16SYS) {
        Log::Warning("The audio device wants format {:#x}; sound is off.", format);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    _driver = driver ? driver : "";
    Engine::KeepLoadedLibrariesForLeakReports();  // the audio back-end is loaded now
    Mix_HookMusic(&AudioSystem::Callback, this);
    Log::Info("Audio: {} Hz, {} channels, driver {}.", _rate, _channels, _driver);
    return true;
}

void AudioSystem::Callback(void* self, unsigned char* stream, int length) {
    auto& system = *static_cast<AudioSystem*>(self);
    int channels = std::max(1, system._channels);
    // Two bytes per sample: 4096 bytes in stereo are 1024 frames, or 2048 floats in scratch.
    int frames = length / (2 * channels);
    auto& scratch = system._scratch;  // only the audio thread touches it
    scratch.resize(static_cast<size_t>(frames) * channels);
    system._mixer.Mix(scratch.data(), frames, channels, system._rate);
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    // Voices add up and may pass 1.0; without the clamp a sum of 1.5 would not fit 16 bits.
    // Clamped, it becomes 32767.
    for (size_t i = 0; i < scratch.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(scratch[i], -1.0f, 1.0f) * 32767.0f);
}

void AudioSystem::SetPaused(bool paused) { _mixer.SetPaused(paused); }
void AudioSystem::SetMasterVolume(float volume) { _mixer.SetMasterVolume(std::clamp(volume, 0.0f, 1.0f)); }

int AudioSystem::StartVoice(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings, double start) {
    if (!_device || !clip) return 0;
    return _mixer.Play(std::move(clip), settings, start);
}

void AudioSystem::UpdateVoice(int voice, const VoiceSettings& settings) {
    if (voice) _mixer.Update(voice, settings);
}

void AudioSystem::StopVoice(int voice) {
    if (voice) _mixer.Stop(voice);
}

void AudioSystem::PlayAtPoint(std::shared_ptr<const AudioClip> clip, const Engine::Vec3& position, float volume) {
    if (!clip) return;
    float d = glm::length(position - ListenerPosition());
    // Worked out once, at the start: at distance 20 with volume 0.8 the gain is 0.8 × 5 / 20 =
    // 0.2, and it stays so if the listener moves. Past 200 no voice is started.
    float gain = volume * Attenuation(d, DefaultMinDistance, DefaultMaxDistance);
    if (gain <= 0.0f) return;
    StartVoice(std::move(clip), VoiceSettings{gain, 1.0f, 0.0f, false}, 0.0);
}

void AudioSystem::SceneUnloading(Engine::Scene&) {}

Engine::Vec3 AudioSystem::ListenerPosition() {
    Engine::Scene* scene = Engine::SceneManager::Active();
    if (!scene) return Engine::Vec3(0.0f);
    if (auto* listener = scene->FindFirst<AudioListener>()) return listener->GetTransform().Position();
    if (auto* camera = scene->FindWithTag("MainCamera")) return camera->GetTransform().Position();
    return Engine::Vec3(0.0f);
}

float AudioSystem::Attenuation(float distance, float minDistance, float maxDistance) {
    if (distance > maxDistance) return 0.0f;
    // A minDistance of zero or less means full volume up to maxDistance. At the default limits the
    // factor has fallen to 5 / 200 = 0.025 at distance 200 and drops to 0 just beyond.
    if (distance <= minDistance || minDistance <= 0.0f) return 1.0f;
    return minDistance / distance;
}

}  // namespace Torvik::Audio
