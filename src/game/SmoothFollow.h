#pragma once
// The chase camera: behind the car, its heading lagging the car's, its field of view widening with speed.

#include "core/HubConnection.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Torvik::Engine {
class Camera;
}
namespace Torvik::Vehicle {
class VehicleController;
}
namespace Torvik::Physics {
class Rigidbody;
}

namespace Torvik::Game {

class SmoothFollow : public Engine::Component {
public:
    void OnWake() override;
    void OnUpdate() override;
    void OnDestroyed() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    float _distance = 10.0f;
    float _height = 5.0f;
    float _heightDamping = 2.0f;
    float _rotationDamping = 3.0f;
    Engine::Vec3 _offset{0.0f};
    float _minFov = 60.0f;
    float _maxFov = 74.0f;
    bool _initialRotationSet = false;
    float _speed = 0.0f;
    float _speedDamp = 30.0f;

    Engine::ComponentRef<Vehicle::VehicleController> _vehicleController;
    Engine::ComponentRef<Physics::Rigidbody> _carPhysics;
    Render::Camera* _currentCamera = nullptr;  // on this object

    /// For scene bindings: a car towing a trailer is followed from further back and higher up,
    /// so that the trailer does not fill the view.
    void SetDistance(float distance) { _distance = distance; }
    void SetHeight(float height) { _height = height; }

    /// The shorter turn from heading `from` to heading `to`, in (-180, 180], as the camera takes it.
    static float HeadingStep(float from, float to);

private:
    void TakeCar(Vehicle::VehicleController& car);
    /// The car followed, while it exists and is not being destroyed.
    Vehicle::VehicleController* Target() const;

    HubConnection _carSpawned;
};

}  // namespace Torvik::Game
