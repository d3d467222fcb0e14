#pragma once
// Sets a car's engine power, top speed and brake power from its per-car tables,
// indexed by the saved upgrade levels.

#include "platform/engine/Component.h"

#include <vector>

namespace Torvik::Vehicle {
class VehicleController;
}

namespace Torvik::Game {

class UpgradeLoader : public Engine::Component {
public:
    void OnStart() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    std::vector<float> enginePower;
    std::vector<float> maxSpeed;
    std::vector<float> brakeUpgrade;
    Vehicle::VehicleController* car = nullptr;
};

}  // namespace Torvik::Game
