#pragma once
// A checkpoint of a level's route: when a collider tagged "Player" enters its trigger it
// raises onReached (the scene wires it to the checkpoint chain's NextCheckpoint) and hides
// its object. Needs a trigger collider on the same object.
//
// Content: "onReached": [calls]   "tag": "Player"

#include "platform/engine/Component.h"
#include "platform/engine/DesignerEvent.h"

#include <string>

namespace Torvik::Vehicle {

class CheckpointMarker : public Engine::Component {
public:
    Engine::DesignerEvent<> OnReached;

    void OnTriggerEntered(Physics::Collider& other) override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    std::string _tag = "Player";
};

}  // namespace Torvik::Vehicle
