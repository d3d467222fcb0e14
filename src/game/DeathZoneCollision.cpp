/*
 * Passes a tagged trigger entry on as a gameplay event and leaves the reaction to that event's
 * listeners.
 */
#include "game/DeathZoneCollision.h"

#include "core/GameplayEvents.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"


namespace Torvik::Game {

void DeathZoneCollision::OnTriggerEntered(Physics::Collider& other) {
    if (other.Object().CompareTag(_deathZoneTag)) GameplayEvents::SendDeathZoneEnter();
}

}  // namespace Torvik::Game
