/*
 * Keeps two lists of scene objects in step with an active and a braking flag. SetActive switches
 * the main lights directly, while the update works out braking from the car and touches the brake
 * lights only when that changes.
 */
#include "platform/vehicle/TrailerLights.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/vehicle/VehicleController.h"

namespace Torvik::Vehicle {

void TrailerLights::Show(const std::vector<Engine::SceneObject*>& objects, bool on) {
    for (auto* o : objects)
        if (o) o->SetActive(on);
}

void TrailerLights::SetActive(bool active) {
    _active = active;
    Show(_lights, active);
    if (!active) {
        // The flag is cleared with the lights, so a car still braking at the next activation
        // counts as a change and lights them again.
        _braking = false;
        Show(_brakeLights, false);
    }
}

void TrailerLights::OnStart() { SetActive(_active); }

void TrailerLights::OnUpdate() {
    VehicleController* car = _car.Get();
    // Negative throttle counts as braking only above 0.5 m/s forward, so reversing from rest stays
    // dark; the hand brake counts at any speed.
    bool braking = _active && car && !car->Object().IsDestroyPending() &&
                   ((car->ThrottleInput() < 0.0f && car->ForwardSpeedMs() > 0.5f) || car->HandBrake());
    if (braking == _braking) return;
    _braking = braking;
    Show(_brakeLights, braking);
}

void TrailerLights::Configure(const Engine::Json& f, Engine::TemplateContext& context) {
    _active = f.value("active", _active);
    auto resolve = [&](const char* key, std::vector<Engine::SceneObject*>& list) {
        if (!f.contains(key) || !f[key].is_array()) return;
        // Sized first because each callback fills its own slot by index; slots left null are
        // skipped by Show.
        list.assign(f[key].size(), nullptr);
        for (size_t i = 0; i < f[key].size(); ++i)
            context.ResolveObject(f[key][i], [&list, i](Engine::SceneObject* o) { list[i] = o; });
    };
    resolve("lights", _lights);
    resolve("brakeLights", _brakeLights);
}

}  // namespace Torvik::Vehicle
