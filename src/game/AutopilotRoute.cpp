#include "game/AutopilotRoute.h"

#include "platform/engine/Template.h"

namespace Torvik::Game {

void AutopilotRoute::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    Waypoints.clear();
    if (f.contains("waypoints"))
        for (const auto& w : f["waypoints"]) Waypoints.push_back(Engine::JsonVec3(w));
}

}  // namespace Torvik::Game
