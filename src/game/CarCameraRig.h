#pragma once
// Keeps a camera at a fixed place relative to the car (above it, on its hood…),
// for the extra views of the camera switch.

#include "core/HubConnection.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Torvik::Vehicle {
class VehicleController;
}

namespace Torvik::Game {

class CarCameraRig : public Engine::Component {
public:
    void OnWake() override;
    void OnLateUpdate() override;
    void OnDestroyed() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    /// Where the camera sits, in the car's heading frame (x right, y up, z forward).
    Engine::Vec3 _offset{0.0f, 14.0f, -6.0f};
    /// The point it looks at, in the same frame.
    Engine::Vec3 _lookAt{0.0f, 0.0f, 4.0f};
    /// How fast it follows, per second (0: rigidly).
    float _damping = 6.0f;

private:
    void TakeCar(Vehicle::VehicleController& car);
    Engine::ComponentRef<Vehicle::VehicleController> _car;
    HubConnection _carSpawned;
};

}  // namespace Torvik::Game
