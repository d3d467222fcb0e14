#pragma once
// Drives the level like a player on a game controller: it only moves the virtual
// stick (the input system turns it into throttle and steering), following the
// active level's route. When the level ends it quits the program two seconds later:
// exit code 0 when passed, 3 when failed. A level with no route to follow is a content
// error: it quits with exit code 2 rather than wait for ever. A waypoint of the route marked
// reverse is a trailer's coupling: it backs the car's hitch onto it, slowly, and goes on once
// the trailer is hooked.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <vector>

namespace Torvik::Vehicle {
class VehicleController;
class LevelManager;
class TrailerConnection;
}  // namespace Torvik::Vehicle

namespace Torvik::Game {

class Autopilot : public Engine::Component {
public:
    static constexpr int ExitPassed = 0;
    static constexpr int ExitFailed = 3;
    static constexpr int ExitNoRoute = 2;

    void OnUpdate() override;
    void OnDisabled() override;

    /// Steering for a heading error in degrees (positive: the target is to the right).
    static float SteerFor(float headingErrorDegrees);

    float CruiseKmh = 32.0f;
    float TurnKmh = 14.0f;
    float ApproachKmh = 9.0f;
    float ReverseKmh = 8.0f;
    bool QuitWhenDone = true;

private:
    bool Find();
    void Drive(Vehicle::VehicleController& car, float dt);
    /// Backs the hitch onto `coupling`; true once it is there or the trailer is hooked.
    bool BackOnto(Vehicle::VehicleController& car, const Engine::Vec3& coupling);
    bool ReverseAt(size_t i) const { return i < _reverse.size() && _reverse[i]; }
    /// The car comes to a stop there: the bay, or before a reverse.
    bool StopAt(size_t i) const { return i + 1 >= _route.size() || ReverseAt(i + 1); }

    // A car or level destroyed under us (a scene change) must not be read.
    Engine::ComponentRef<Vehicle::VehicleController> _car;
    Engine::ComponentRef<Vehicle::LevelManager> _manager;
    std::vector<Engine::Vec3> _route;
    std::vector<bool> _reverse;
    Engine::ComponentRef<Vehicle::TrailerConnection> _trailer;
    size_t _next = 1;
    float _stuckFor = 0.0f;
    float _reverseFor = 0.0f;
    double _endedAt = -1.0;
    double _searchingSince = -1.0;
    double _trailerSearchedAt = -1.0;
};

}  // namespace Torvik::Game
