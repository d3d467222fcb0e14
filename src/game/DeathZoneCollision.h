#pragma once
// On the car: reports each entry into a zone tagged "DeathZone" on the gameplay hub.
//
// Content: {"type": "DeathZoneCollision"}

#include "platform/engine/Component.h"

#include <string_view>

namespace Torvik::Game {

class DeathZoneCollision : public Engine::Component {
public:
    static constexpr std::string_view _deathZoneTag = "DeathZone";

    void OnTriggerEntered(Physics::Collider& other) override;
};

}  // namespace Torvik::Game
