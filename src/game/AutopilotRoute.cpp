/*
 * Loads a route from scene data, expanding the list of reverse indexes into one flag per waypoint.
 */
#include "game/AutopilotRoute.h"

#include "platform/engine/Template.h"

namespace Torvik::Game {

void AutopilotRoute::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    Waypoints.clear();
    if (f.contains("waypoints"))
        for (const auto& w : f["waypoints"]) Waypoints.push_back(Engine::JsonVec3(w));
    Reverse.assign(Waypoints.size(), false);
    // With four waypoints, [3, 4, -1] marks only the last one.
    if (f.contains("reverse"))
        for (const auto& i : f["reverse"])
            if (i.is_number_integer() && i.get<int>() >= 0 && i.get<size_t>() < Reverse.size()) Reverse[i.get<size_t>()] = true;
}

}  // namespace Torvik::Game
