#pragma once
// Sound output: opens the audio device (SDL_mixer) and feeds it from our mixer.
// Without a sound card it falls back to SDL's "dummy" driver and goes on; in a
// headless run it opens nothing. Either way sound sources keep their play state
// and time, so game logic (is playing, length) behaves the same.
//
//   engine.AddSystem<Audio::AudioSystem>();   // after input and UI; headless: no device
//
// Global pause (full-screen ads pause all sound) freezes every source where it is;
// the master volume scales everything.

#include "platform/audio/Mixer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"

#include <memory>

namespace Torvik::Audio {

class AudioSystem : public Engine::System {
public:
    /// openDevice: false in headless runs (the default follows Application::IsHeadless()).
    explicit AudioSystem(bool openDevice);
    AudioSystem();
    ~AudioSystem() override;

    /// True when sound reaches a device (possibly SDL's dummy one).
    bool HasDevice() const { return _device; }
    /// SDL's audio driver in use, or empty.
    const std::string& Driver() const { return _driver; }

    void SetPaused(bool paused);
    bool Paused() const { return _mixer.Paused(); }
    void SetMasterVolume(float volume);
    float MasterVolume() const { return _mixer.MasterVolume(); }

    /// A fire-and-forget sound at a world position, its volume falling with the distance to the listener.
    void PlayAtPoint(std::shared_ptr<const AudioClip> clip, const Engine::Vec3& position, float volume = 1.0f);

    /// The mixer voices play through (0 ids and no voices without a device).
    int StartVoice(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings, double startSeconds);
    void UpdateVoice(int voice, const VoiceSettings& settings);
    void StopVoice(int voice);
    Mixer& GetMixer() { return _mixer; }

    void SceneUnloading(Engine::Scene& scene) override;

    /// Where the listener is: the active scene's AudioListener, else the object tagged "MainCamera", else the origin.
    static Engine::Vec3 ListenerPosition();
    /// Volume factor at a distance: 1 within minDistance, minDistance / d beyond, 0 past maxDistance.
    static float Attenuation(float distance, float minDistance, float maxDistance);

    static constexpr float DefaultMinDistance = 5.0f;
    static constexpr float DefaultMaxDistance = 200.0f;

private:
    bool OpenDevice();
    static void Callback(void* self, unsigned char* stream, int length);

    Mixer _mixer;
    bool _device = false;
    std::string _driver;
    int _rate = 0;
    int _channels = 2;
    std::vector<float> _scratch;
};

}  // namespace Torvik::Audio
