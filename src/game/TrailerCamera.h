#pragma once
// A level's trailer zone: while the car is inside, one camera of the kit's camera
// manager is forced and camera changes are locked; the first entry reveals the checkpoints.

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

namespace Torvik::Vehicle {
class CameraManager;
}

namespace Torvik::Game {

class TrailerCamera : public Engine::Component {
public:
    void OnStart() override;
    void OnTriggerEntered(Physics::Collider& other) override;
    void OnTriggerExited(Physics::Collider& other) override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    Engine::ComponentRef<Vehicle::CameraManager> manager;
    int cameraIndex = 0;
    Engine::ObjectRef helpArrow;
    Engine::ObjectRef checkPoints;
};

}  // namespace Torvik::Game
