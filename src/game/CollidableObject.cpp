/*
 * Turns a hit by the tagged object into effects and a later removal. A collision sets
 * _wasCollision, restarts the particles and, if no clip is running, starts the sound routine.
 * Leaving the trigger sphere destroys the prop only once that flag is set, so passing by without a
 * touch leaves it standing.
 */
#include "game/CollidableObject.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"

#include <nlohmann/json.hpp>

namespace Torvik::Game {

void CollidableObject::OnStart() {
    _soundSource = GetComponent<Audio::SoundSource>();
    _particles = GetComponent<Render::ParticleSystem>();
    _sphereCollider = &Object().AddComponent<Physics::SphereCollider>();
    _sphereCollider->SetRadius(static_cast<float>(SphereRadius));
    _sphereCollider->SetTrigger(true);
}

void CollidableObject::OnCollisionEntered(const Physics::Collision& collision) {
    if (!collision.OtherObject || !collision.OtherObject->CompareTag(CollideTag)) return;
    _wasCollision = true;
    PlayEffects();
}

void CollidableObject::PlayEffects() {
    if (_particles) _particles->Play();
    Engine::Log::Info("CollidableObject {}: sound playing {}", Object().Name(), _isPlayingSound);
    if (!_isPlayingSound) StartRoutine(PlaySound());
}

// Clips play once each, in list order. With two clips, the third hit finds _soundIndex at 2 and
// ends without raising _isPlayingSound.
Engine::Routine CollidableObject::PlaySound() {
    // A prop that has played every clip of its list stays quiet rather than read past it.
    if (!_soundSource || _soundIndex >= static_cast<int>(_sounds.size())) co_return;
    _soundSource->Clip = _sounds[_soundIndex];
    ++_soundIndex;
    _soundSource->Play();
    _isPlayingSound = true;
    // The flag stays up for the clip's length, so PlayEffects cannot start another clip over it.
    co_await Engine::WaitGameSeconds{_soundSource->ClipLength()};
    _isPlayingSound = false;
}

void CollidableObject::OnTriggerExited(Physics::Collider& other) {
    if (!other.Object().CompareTag(CollideTag) || !_wasCollision) return;
    Engine::SceneObject::Destroy(&Object());
}

void CollidableObject::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    // Without the key the present list is kept; an empty list in the content clears it.
    if (!f.contains("_sounds")) return;
    _sounds.clear();
    for (const auto& name : f["_sounds"]) _sounds.push_back(Audio::AudioClips::Get(name.get<std::string>()));
}

}  // namespace Torvik::Game
