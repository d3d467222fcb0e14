/*
 * Takes the spawned car from the spawner's event, or from SpawnedCar if it already exists, and
 * follows it each frame. TakeCar places the camera at once; OnUpdate then eases its heading and
 * height from where the last frame left them, while the horizontal distance stays fixed. The
 * camera's own transform is the only memory of the lagging heading.
 */
#include "game/SmoothFollow.h"

#include "game/InstantiateCar.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

namespace Torvik::Game {

using Engine::Vec3;

namespace {
constexpr float MetresPerSecondToMph = 2.2369363f;

float Heading(const Engine::Transform& t) { return t.EulerAngles().y; }
Vec3 HeadingForward(float degrees) {
    float r = glm::radians(degrees);
    return {std::sin(r), 0.0f, std::cos(r)};
}
}  // namespace

float SmoothFollow::HeadingStep(float from, float to) {
    float d = to - from;
    // Brings the difference into one turn: from 350 to 10 is -340, which becomes 20; from 10 to
    // 350 is 340, which becomes -20 below. A tiny negative difference may round to 360 and ends as
    // 0.
    d -= 360.0f * std::floor(d / 360.0f);
    d = std::clamp(d, 0.0f, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

void SmoothFollow::OnWake() {
    _currentCamera = GetComponent<Render::Camera>();
    // Every component of the scene wakes before the spawner starts, so the event finds us listening.
    _carSpawned = HubConnection(&InstantiateCar::AddOnCarSpawned, &InstantiateCar::RemoveOnCarSpawned,
                                Handler<Vehicle::VehicleController&>::Bind<&SmoothFollow::TakeCar>(this));
    if (auto* car = InstantiateCar::SpawnedCar()) TakeCar(*car);
}

// The handler is bound to this object, so it has to leave the event before the object is gone.
void SmoothFollow::OnDestroyed() { _carSpawned.Disconnect(); }

void SmoothFollow::TakeCar(Vehicle::VehicleController& car) {
    _vehicleController = &car;
    _carPhysics = car.GetComponent<Physics::Rigidbody>();

    const Engine::Transform& target = car.GetTransform();
    const float a = Heading(target);
    const Vec3 p = target.Position();
    const Vec3 o = Engine::AngleAxis(a, Engine::UpAxis) * _offset;
    const Vec3 f = HeadingForward(a);
    auto& own = GetTransform();
    own.SetPosition({p.x + o.x - f.x * _distance, p.y + o.y + _height, p.z + o.z - f.z * _distance});
    own.LookAt(p + o);
    _initialRotationSet = true;
}

Vehicle::VehicleController* SmoothFollow::Target() const {
    auto* car = _vehicleController.Get();
    return car && _carPhysics && !car->Object().IsDestroyPending() ? car : nullptr;
}

void SmoothFollow::OnUpdate() {
    auto* car = _initialRotationSet ? Target() : nullptr;
    if (!car) return;
    const float dt = Engine::Time::DeltaTime();
    const float velocity = glm::length(_carPhysics.Get()->Velocity());
    _speed = velocity * MetresPerSecondToMph;

    if (_currentCamera) {
        float fov = _currentCamera->FieldOfView();
        // The wanted angle grows by one degree per 5 mph: with a minimum of 60, 50 mph asks for
        // 70. Clamping the factor to 1 keeps a long frame from overshooting.
        fov = fov + (_minFov + std::abs(_speed / 5.0f) - fov) * Engine::Clamp01(dt * _speedDamp);
        _currentCamera->SetFieldOfView(std::clamp(fov, _minFov, _maxFov));
    }

    const Engine::Transform& target = car->GetTransform();
    auto& own = GetTransform();
    const float aw = Heading(target);
    const Vec3 p = target.Position();
    const Vec3 o = Engine::AngleAxis(aw, Engine::UpAxis) * _offset;
    const float wantedHeight = p.y + o.y + _height;
    const float ac = Heading(own);
    const float hc = own.Position().y;

    // Turning strength grows with speed and is full from about 13.3 m/s: 4 m/s gives 0.9, and at
    // rest the camera does not swing round.
    _rotationDamping = 3.0f * std::min(1.0f, velocity * 3.0f / 40.0f);
    const float a = ac + HeadingStep(ac, aw) * Engine::Clamp01(_rotationDamping * dt);
    const float h = hc + (wantedHeight - hc) * Engine::Clamp01(_heightDamping * dt);
    const Vec3 f = HeadingForward(a);
    own.SetPosition({p.x + o.x - f.x * _distance, h, p.z + o.z - f.z * _distance});
    // Aimed after the move, since the direction depends on the new position. Looking along f
    // leaves the camera at heading a, which the next frame reads back as ac.
    own.LookAt(p + o);
}

void SmoothFollow::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    _distance = f.value("_distance", _distance);
    _height = f.value("_height", _height);
    _heightDamping = f.value("_heightDamping", _heightDamping);
    _offset = Engine::JsonVec3(f.value("_offset", Engine::Json()), _offset);
    _minFov = f.value("_minFov", _minFov);
    _maxFov = f.value("_maxFov", _maxFov);
    _speedDamp = f.value("_speedDamp", _speedDamp);
}

}  // namespace Torvik::Game
