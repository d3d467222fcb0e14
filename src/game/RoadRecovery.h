#pragma once
// Keeps the car in the city: a car that has fallen below the streets or ended up far from
// every road (beyond the edge, stranded on something) is put back, at rest, on the right-hand
// lane of the nearest road, heading the way of that road closest to its own heading.
//
// Content: "roads": [x or z of each centre line; roads run both ways]
//          "roadEnd": 124 (the roads stop at +-roadEnd, the outermost centre lines)
//          "lane": 2  "fallHeight": -5  "maxDistance": 35 (more than half the spacing of the roads, so
//          no place inside the grid, a parking lot or a park, counts as lost)  "spawnHeight": 0.6

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <vector>

namespace Torvik::Vehicle {
class VehicleController;
}

namespace Torvik::Game {

class RoadRecovery : public Engine::Component {
public:
    struct Place {
        Engine::Vec3 Position;
        float Heading = 0.0f;  ///< degrees, clockwise from north
        float Distance = 0.0f; ///< from the point asked about to the nearest centre line
    };
    /// Where a car at `position` heading `heading` would be put back.
    Place NearestLane(const Engine::Vec3& position, float heading) const;

    void OnFixedStep() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    std::vector<float> roads;
    float roadEnd = 124.0f;
    float lane = 2.0f;
    float fallHeight = -5.0f;
    float maxDistance = 35.0f;
    float spawnHeight = 0.6f;

private:
    Engine::ComponentRef<Vehicle::VehicleController> _car;
};

}  // namespace Torvik::Game
