#pragma once
// The finish area: the car that comes to be inside it passes the level, which opens the
// level-finished window and cuts the car's drive. "Inside" means the car's centre lies within
// the area's trigger box (the inner part of the bay), so clipping a corner of the bay does not
// count. A level that has already ended (the clock ran out, too many touches) is not passed by
// rolling in afterwards: one result per attempt.
// In a delivery level (_trailer set) it is the trailer that must come to be inside, hooked to
// the car: a car that leaves its load behind, or parks itself in the bay, has not delivered.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjectRef.h"

namespace Torvik::Vehicle {
class LevelManager;
class TrailerConnection;
class VehicleController;
}  // namespace Torvik::Vehicle

namespace Torvik::Game {

class Finish : public Engine::Component {
public:
    void OnTriggerEntered(Physics::Collider& other) override;
    void OnTriggerExited(Physics::Collider& other) override;
    void OnFixedStep() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    Engine::ObjectRef _finishWindow;
    /// The level that records the result; absent: the first level manager of the scene.
    Engine::ComponentRef<Vehicle::LevelManager> _levelManager;
    /// The level's trailer, which must be brought into the area hooked up; none: the car itself.
    Engine::ComponentRef<Vehicle::TrailerConnection> _trailer;

    /// Whether a world point lies within the trigger box, seen from above (the whole area
    /// when the object has no box collider).
    bool Contains(const Engine::Vec3& worldPoint) const;

private:
    void Check();
    void Reach(Vehicle::VehicleController& car);
    Vehicle::LevelManager* Manager() const;

    Engine::ComponentRef<Vehicle::VehicleController> _car;  // between its trigger entry and exit
    bool _inside = false;
};

}  // namespace Torvik::Game
