#pragma once
// Hooks a trailer to the car (VehicleController::FirstActive()): once the car's hitch comes within reach of the trailer's
// coupling, lined up closely enough, it joins the two bodies with a ConfigurableJoint (the
// trailer's own, or one it adds) and raises onConnected once. The scene wires onConnected to
// the level's checkpoint chain.
//
// Sits on the trailer's root, beside its Rigidbody.
// Content:
//   "coupling": "Coupling"       the trailer's coupling point (an object path from the trailer; "." = root)
//   "carHitch": "Hitch"          name of the hitch child on the car (absent there: the car's root)
//   "maxDistance": m (0.6)       "maxAngle": deg between the headings (35)
//   "yawLimit": deg (80)  "pitchLimit": deg (25)  "rollLimit": deg (15)   limits of the coupling
//   "onConnected": [calls]

#include "platform/engine/Component.h"
#include "platform/engine/DesignerEvent.h"

#include <string>

namespace Torvik::Vehicle {

class VehicleController;

class TrailerConnection : public Engine::Component {
public:
    Engine::DesignerEvent<> OnConnected;

    bool IsConnected() const { return _connected; }
    /// Hooks up now if the car is within reach; true once connected.
    bool TryConnect();
    float MaxDistance() const { return _maxDistance; }
    float MaxAngle() const { return _maxAngle; }

    void OnFixedStep() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    void Connect(VehicleController& car, Engine::SceneObject& hitch);

    Engine::SceneObject* _coupling = nullptr;
    std::string _carHitch = "Hitch";
    float _maxDistance = 0.6f;
    float _maxAngle = 35.0f;
    float _limits[3] = {25.0f, 80.0f, 15.0f};
    bool _connected = false;
};

}  // namespace Torvik::Vehicle
