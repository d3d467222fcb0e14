/*
 * Spins the marker each frame and, when an object tagged "Player" enters its trigger, plays the
 * sound and spawns the effect. Either may be unset and is then skipped. Collect leaves the marker
 * itself in place.
 */
#include "game/levels/LvlsPoint.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"

namespace Torvik::Game {

void LvlsPoint::OnUpdate() {
    // Scaling by the frame time keeps the spin independent of the frame rate, and the world's y
    // axis keeps it upright on a tilted marker.
    if (rotate) GetTransform().Rotate({0.0f, rotationSpeed * Engine::Time::DeltaTime(), 0.0f}, /*inWorld=*/true);
}

void LvlsPoint::OnTriggerEntered(Physics::Collider& other) {
    if (other.Object().CompareTag("Player")) Collect();
}

void LvlsPoint::Collect() {
    const Engine::Vec3 at = GetTransform().Position();
    if (collectSound) Audio::SoundSource::PlayClipAtPoint(collectSound, at);
    // The identity rotation, so the effect does not take on the marker's current turn.
    if (collectEffect) collectEffect->Instantiate(at, Engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void LvlsPoint::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    rotate = f.value("rotate", rotate);
    rotationSpeed = f.value("rotationSpeed", rotationSpeed);
    if (f.contains("collectSound")) collectSound = Audio::AudioClips::Get(f["collectSound"].get<std::string>());
    if (f.contains("collectEffect")) collectEffect = Engine::Template::Get(f["collectEffect"].get<std::string>());
}

}  // namespace Torvik::Game
