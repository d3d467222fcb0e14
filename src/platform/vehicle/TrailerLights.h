#pragma once
// The trailer's lights: switched on while the trailer is active, and its brake lights follow
// the towing car's brake.
//
// Content: "active": bool (false)   "lights": ["path", ...] objects on while active
//          "brakeLights": ["path", ...] objects on while active and the car brakes

#include "platform/engine/Component.h"

#include <vector>

namespace Torvik::Vehicle {

class VehicleController;

class TrailerLights : public Engine::Component {
public:
    bool IsActive() const { return _active; }
    void SetActive(bool active);
    /// The car whose braking lights the brake lights (set by the trailer connection).
    void SetCar(VehicleController* car) { _car = car; }

    void OnStart() override;
    void OnUpdate() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    void Show(const std::vector<Engine::SceneObject*>& objects, bool on);

    bool _active = false;
    bool _braking = false;
    std::vector<Engine::SceneObject*> _lights;
    std::vector<Engine::SceneObject*> _brakeLights;
    Engine::ComponentRef<VehicleController> _car;  // the car may be destroyed before the trailer
};

}  // namespace Torvik::Vehicle
