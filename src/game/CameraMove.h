#pragma once
// The orbit camera: turns around its target with one finger (or the mouse held down), zooms
// with two fingers' pinch and the mouse wheel. Turning and zooming take effect only while
// dragging is enabled (DragCamera); in between it keeps its angle and distance and stays on its
// orbit as the target moves, so a driving car does not leave the view. Outside the garage it
// orbits the car the spawner hands over (also when the camera is switched on after the spawn);
// 0.3 s after start it turns to newXValue.
//
// Content: {"type": "CameraMove", "distance": 1.5, "minDistance": 0.5, "maxDistance": 1.5,
//   "cameraSpeed": 5, "xSpeed": 175, "ySpeed": 75, "pinchSpeed": 1, "yMinLimit": 10,
//   "yMaxLimit": 80, "canDrag": false, "isGarage": false, "newXValue": -15, "yOffset": 0,
//   "target": "/path" (garage)}

#include "core/HubConnection.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"
#include "platform/input/InputDevices.h"

namespace Torvik::Vehicle {
class VehicleController;
}

namespace Torvik::Game {

class CameraMove : public Engine::Component {
public:
    /// The object orbited; reads null once it is destroyed.
    Engine::ObjectRef target;
    float distance = 1.5f;
    int cameraSpeed = 5;
    float xSpeed = 175.0f;
    float ySpeed = 75.0f;
    float pinchSpeed = 1.0f;
    float lastDist = 0.0f;
    float curDist = 0.0f;
    int yMinLimit = 10;
    int yMaxLimit = 80;
    float minDistance = 0.5f;
    float maxDistance = 1.5f;
    float x = 0.0f;
    float y = 0.0f;
    Input::Touch touch;
    bool canDrag = false;
    bool isGarage = false;
    float newXValue = -15.0f;
    float yOffset = 0.0f;

    /// Wraps once into -360..360, then clamps to min..max.
    static float ClampAngle(float angle, float min, float max);

    void OnWake() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroyed() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    Engine::Routine TurnToStart();
    void TakeCar(Vehicle::VehicleController& car);
    /// The player's input: wheel zoom, one-finger orbit, pinch, two-finger turn, the pitch limits.
    void Steer();
    /// The camera onto its orbit round the target.
    void Follow(const Engine::Transform& target);

    HubConnection _carSpawned;
};

}  // namespace Torvik::Game
