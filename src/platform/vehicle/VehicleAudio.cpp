/*
 * Blends the car's speed and throttle into one value from 0 to 1 and derives pitch and volume from
 * it, on enabling and at each update. The numbers are computed in every build; only with
 * TORVIK_VEHICLE_AUDIO do they reach a sound source.
 */
#include "platform/vehicle/VehicleAudio.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/vehicle/VehicleController.h"

#ifdef TORVIK_VEHICLE_AUDIO
#include "platform/audio/SoundSource.h"
#endif

#include <algorithm>
#include <cmath>

namespace Torvik::Vehicle {

void VehicleAudio::Compute() {
    if (!_car) _car = Object().GetComponentInParent<VehicleController>();
    float speed = _car ? _car->SpeedKmh() / std::max(1.0f, _car->MaxSpeed()) : 0.0f;
    float throttle = _car ? std::abs(_car->ThrottleInput()) : 0.0f;
    // Speed weighs 85 % and throttle 15 %: full throttle at 60 of 120 km/h gives 0.425 + 0.15 =
    // 0.575, so the default pitch is 0.8 + 1.2 * 0.575 = 1.49.
    float t = std::clamp(speed * 0.85f + throttle * 0.15f, 0.0f, 1.0f);
    _pitch = _idlePitch + (_maxPitch - _idlePitch) * t;
    _volume = _idleVolume + (_maxVolume - _idleVolume) * t;
}

void VehicleAudio::OnEnabled() {
    Compute();
#ifdef TORVIK_VEHICLE_AUDIO
    _source = GetComponent<Audio::SoundSource>();
    if (!_source) return;
    // A clip already on the source wins over the configured one.
    if (!_source->Clip) _source->SetClip(_clip);
    _source->Loop = true;
    _source->SetPitch(_pitch);
    _source->Volume = _volume;
    if (!_source->IsPlaying()) _source->Play();
#endif
}

void VehicleAudio::OnDisabled() {
#ifdef TORVIK_VEHICLE_AUDIO
    if (_source) _source->Stop();
#endif
}

void VehicleAudio::OnUpdate() {
    Compute();
#ifdef TORVIK_VEHICLE_AUDIO
    if (!_source) return;
    _source->SetPitch(_pitch);
    _source->Volume = _volume;
#endif
}

void VehicleAudio::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    _clip = f.value("clip", _clip);
    _idlePitch = f.value("idlePitch", _idlePitch);
    _maxPitch = f.value("maxPitch", _maxPitch);
    _idleVolume = f.value("idleVolume", _idleVolume);
    _maxVolume = f.value("maxVolume", _maxVolume);
}

}  // namespace Torvik::Vehicle
