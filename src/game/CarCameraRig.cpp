#include "game/CarCameraRig.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/vehicle/VehicleController.h"

namespace Torvik::Game {

void CarCameraRig::OnStart() { StartRoutine(FindCar()); }

Engine::Routine CarCameraRig::FindCar() {
    co_await Engine::WaitEndOfFrame{};  // the spawner's car exists by now
    auto* scene = Engine::SceneManager::Active();
    _car = scene ? scene->FindFirst<Vehicle::VehicleController>() : nullptr;
}

void CarCameraRig::OnLateUpdate() {
    auto* car = _car.Get();
    if (!car || car->Object().IsDestroyPending()) return;
    const auto& t = car->GetTransform();
    // The car's heading only: a rolling car must not roll the view.
    const Engine::Quat heading = Engine::AngleAxis(t.EulerAngles().y, Engine::UpAxis);
    const Engine::Vec3 want = t.Position() + heading * _offset;
    Engine::Vec3 pos = GetTransform().Position();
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
