/*
 * Compares the car's place with a grid of straight roads on each physics step and moves a lost car
 * back to a lane. NearestLane does the geometry and changes nothing; OnFixedStep decides whether
 * its answer is used. The car is looked up when first needed, and again once the held reference
 * has gone empty.
 */
#include "game/RoadRecovery.h"

#include "game/InstantiateCar.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Torvik::Game {

using Engine::Vec3;

RoadRecovery::Place RoadRecovery::NearestLane(const Vec3& p, float heading) const {
    Place best;
    best.Distance = std::numeric_limits<float>::max();
    for (float c : roads) {
        // A road along z at x = c (north and south), and one along x at z = c (east and west).
        const Vec3 onNorthSouth{c, 0.0f, std::clamp(p.z, -roadEnd, roadEnd)};
        // Clamping gives the nearest point on a road that ends: with roadEnd 124, a car at x = 200
        // is measured from x = 124.
        const Vec3 onEastWest{std::clamp(p.x, -roadEnd, roadEnd), 0.0f, c};
        for (const auto& [point, along] : {std::pair{onNorthSouth, 0.0f}, std::pair{onEastWest, 90.0f}}) {
            const float d = std::hypot(p.x - point.x, p.z - point.z);
            if (d >= best.Distance) continue;
            best.Distance = d;
            // Of the road's two directions, the one nearer the car's own heading.
            const float back = along + 180.0f;
            // A car heading 200 is 160 degrees off a road along 0, so it gets 180.
            best.Heading = std::abs(Engine::DeltaAngle(heading, along)) <= 90.0f ? along : back;
            const float r = glm::radians(best.Heading);
            // Heading 0 gives (1, 0, 0) and heading 90 gives (0, 0, -1), so with lane 2 a
            // northbound car on the road at x = 0 is put at x = 2.
            const Vec3 right{std::cos(r), 0.0f, -std::sin(r)};
            best.Position = point + right * lane;
        }
    }
    best.Position.y = spawnHeight;
    return best;
}

void RoadRecovery::OnFixedStep() {
    auto* car = _car.Get();
    if (!car) {
        // The player's car, not the first controller the scene happens to hold.
        _car = InstantiateCar::SpawnedCar();
        car = _car.Get();
        if (!car) return;
    }
    // Without roads NearestLane would return its starting distance, the largest float, and the car
    // would be taken for lost.
    if (roads.empty() || car->Object().IsDestroyPending()) return;
    auto& t = car->GetTransform();
    const Vec3 at = t.Position();
    const Place place = NearestLane(at, t.EulerAngles().y);
    if (at.y >= fallHeight && place.Distance <= maxDistance) return;
    Engine::Log::Info("The car was lost at ({:.1f}, {:.1f}, {:.1f}); put back on the road at ({:.1f}, {:.1f}).", at.x,
                      at.y, at.z, place.Position.x, place.Position.z);
    t.SetPosition(place.Position);
    t.SetEulerAngles({0.0f, place.Heading, 0.0f});
    if (auto* body = car->GetComponent<Physics::Rigidbody>()) {
        // Both velocities are cleared, or a car that was falling would carry its speed into the
        // new place.
        body->SetVelocity(Vec3(0.0f));
        body->SetAngularVelocity(Vec3(0.0f));
    }
}

void RoadRecovery::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    if (f.contains("roads") && f["roads"].is_array()) roads = f["roads"].get<std::vector<float>>();
    roadEnd = f.value("roadEnd", roadEnd);
    lane = f.value("lane", lane);
    fallHeight = f.value("fallHeight", fallHeight);
    maxDistance = f.value("maxDistance", maxDistance);
    spawnHeight = f.value("spawnHeight", spawnHeight);
}

}  // namespace Torvik::Game
