/*
 * Keyboard input is read in the update and written to the controller on the same object. The two
 * view components work in the late update instead, placing a camera behind the active car and a
 * mesh on its wheel collider. Nothing passes between the three directly: the chase view looks its
 * car up afresh each frame, while the wheel mesh keeps a reference.
 */
#include "platform/vehicle/KeyboardDriver.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/input/InputDevices.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/CameraManager.h"
#include "platform/vehicle/VehicleController.h"

namespace Torvik::Vehicle {

void KeyboardDriver::OnUpdate() {
    auto* car = GetComponent<VehicleController>();
    // Without input devices (headless runs, tests) the car is left to whoever else drives it.
    if (!car || !Input::Input::Devices()) return;
    float v = Input::Input::GetAxis("Vertical");
    // The axis is reduced to its sign, so 0.2 gives full throttle and -0.2 gives -1. Steering
    // keeps its analogue value.
    car->SetThrottleInput(v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f);
    car->SetSteerInput(Input::Input::GetAxis("Horizontal"));
    car->SetHandBrake(Input::Input::GetKey(Input::Key::Space));
    if (Input::Input::GetKeyDown(Input::Key::C))
        if (auto* scene = Engine::SceneManager::Active())
            if (auto* cameras = scene->FindFirst<CameraManager>()) cameras->NextCamera();
}

void ChaseCamera::OnLateUpdate() {
    auto* car = VehicleController::FirstActive();
    if (!car) return;
    Engine::Transform& target = car->GetTransform();
    Engine::Vec3 back = target.Forward();
    back.y = 0.0f;
    // A car pointing straight up or down leaves almost no flat heading, and normalizing that would
    // give NaN.
    back = glm::length(back) > 1e-4f ? glm::normalize(back) : Engine::ForwardAxis;
    Engine::Vec3 wanted = target.Position() - back * _distance + Engine::Vec3(0.0f, _height, 0.0f);
    Engine::Transform& t = GetTransform();
    // Share of the gap closed this frame: damping 4 at 0.02 s gives 0.08. The clamp keeps a long
    // frame from overshooting the wanted point.
    float k = Engine::Clamp01(_damping * Engine::Time::DeltaTime());
    t.SetPosition(glm::mix(t.Position(), wanted, k));
    t.LookAt(target.Position() + Engine::Vec3(0.0f, 1.0f, 0.0f));
}

void ChaseCamera::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    _distance = f.value("distance", _distance);
    _height = f.value("height", _height);
    _damping = f.value("damping", _damping);
}

void WheelVisual::SetWheel(Physics::WheelCollider* wheel) { _wheel = wheel; }

void WheelVisual::OnLateUpdate() {
    auto* wheel = _wheel.Get();
    if (!wheel) return;
    Engine::Vec3 p;
    Engine::Quat q;
    wheel->GetWorldPose(p, q);
    GetTransform().SetPositionAndRotation(p, q);
}

void WheelVisual::Configure(const Engine::Json& f, Engine::TemplateContext& context) {
    if (f.contains("wheel")) context.ResolveComponent(f["wheel"], _wheel);
}

}  // namespace Torvik::Vehicle
