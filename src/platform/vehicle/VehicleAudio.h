#pragma once
// The engine sound: pitch and volume rise with the car's speed and throttle. Plays through a
// SoundSource on the same object (looped). Disable the component to silence the car, as the
// garage does for the cars on show; it stops the sound.
//
// Content: "clip": "engine" (used when the source has none)
//          "idlePitch": 0.8  "maxPitch": 2.0  "idleVolume": 0.35  "maxVolume": 0.9

#include "platform/engine/Component.h"

#include <string>

namespace Torvik::Audio {
class SoundSource;
}

namespace Torvik::Vehicle {

class VehicleController;

class VehicleAudio : public Engine::Component {
public:
    /// What the sound should be now (also without an audio module).
    float Pitch() const { return _pitch; }
    float Volume() const { return _volume; }

    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    void Compute();

    std::string _clip = "engine";
    float _idlePitch = 0.8f, _maxPitch = 2.0f;
    float _idleVolume = 0.35f, _maxVolume = 0.9f;
    float _pitch = 0.8f, _volume = 0.35f;
    VehicleController* _car = nullptr;
    Audio::SoundSource* _source = nullptr;
};

}  // namespace Torvik::Vehicle
