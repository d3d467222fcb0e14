#pragma once
// The way a level is driven: waypoints from the spawn point through the checkpoints to the
// finish bay, for the autopilot (scene data). A waypoint listed in "reverse" is reached
// backwards with the car's hitch: the coupling of a trailer to hook up.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <vector>

namespace Torvik::Game {

class AutopilotRoute : public Engine::Component {
public:
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    std::vector<Engine::Vec3> Waypoints;
    /// Per waypoint: reached in reverse, hitch first.
    std::vector<bool> Reverse;
};

}  // namespace Torvik::Game
