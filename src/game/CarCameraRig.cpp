/*
 * Eases a camera each frame towards a point in the car's heading frame, then aims it at a second
 * point in that frame. TakeCar supplies the car, from the spawn event or directly at wake. With no
 * car, or one about to be destroyed, the camera stays where it is.
 */
#include "game/CarCameraRig.h"

#include "game/InstantiateCar.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/vehicle/VehicleController.h"

namespace Torvik::Game {

void CarCameraRig::OnWake() {
    _carSpawned = HubConnection(&InstantiateCar::AddOnCarSpawned, &InstantiateCar::RemoveOnCarSpawned,
                                Handler<Vehicle::VehicleController&>::Bind<&CarCameraRig::TakeCar>(this));
    // The event only reports later spawns, so a car that already exists is taken here.
    if (auto* car = InstantiateCar::SpawnedCar()) TakeCar(*car);
}

void CarCameraRig::OnDestroyed() { _carSpawned.Disconnect(); }

void CarCameraRig::TakeCar(Vehicle::VehicleController& car) { _car = &car; }

void CarCameraRig::OnLateUpdate() {
    auto* car = _car.Get();
    if (!car || car->Object().IsDestroyPending()) return;
    const auto& t = car->GetTransform();
    // The car's heading only: a rolling car must not roll the view.
    const Engine::Quat heading = Engine::AngleAxis(t.EulerAngles().y, Engine::UpAxis);
    const Engine::Vec3 want = t.Position() + heading * _offset;
    Engine::Vec3 pos = GetTransform().Position();
    // Damping 6 at a 0.02 s frame closes 0.12 of the gap. The clamp keeps a long frame from
    // overshooting, and zero or less snaps.
    float k = _damping <= 0.0f ? 1.0f : Engine::Clamp01(_damping * Engine::Time::DeltaTime());
    pos += (want - pos) * k;
    GetTransform().SetPosition(pos);
    GetTransform().LookAt(t.Position() + heading * _lookAt);
}

void CarCameraRig::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    _offset = Engine::JsonVec3(f.value("_offset", Engine::Json()), _offset);
    _lookAt = Engine::JsonVec3(f.value("_lookAt", Engine::Json()), _lookAt);
    _damping = f.value("_damping", _damping);
}

}  // namespace Torvik::Game
