/*
 * Keeps the camera on a sphere around a target, described by a yaw, a pitch and a distance. Input
 * changes only these three values; each late update then computes position and rotation from them,
 * so whatever else sets them, such as the delayed turn after start, shows at the next follow. The
 * target comes from the content or from the car spawner.
 */
#include "game/CameraMove.h"

#include "game/InstantiateCar.h"
#include "platform/render/Camera.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Torvik::Game {

using Keys = Torvik::Input::Input;
using Torvik::Input::Touch;
using Torvik::Input::TouchPhase;

// With limits 10 to 80, 400 wraps to 40 and stays there, while 730 wraps only to 370 and ends at
// 80.
float CameraMove::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

void CameraMove::OnWake() {
    if (isGarage) return;
    // The subscription catches a car spawned later; the check after it catches one that is already
    // there.
    _carSpawned = HubConnection(&InstantiateCar::AddOnCarSpawned, &InstantiateCar::RemoveOnCarSpawned,
                                Handler<Vehicle::VehicleController&>::Bind<&CameraMove::TakeCar>(this));
    if (auto* car = InstantiateCar::SpawnedCar()) TakeCar(*car);
}

void CameraMove::OnDestroyed() { _carSpawned.Disconnect(); }

void CameraMove::TakeCar(Vehicle::VehicleController& car) { target = &car.Object(); }

void CameraMove::OnStart() {
    const Engine::Vec3 angles = GetTransform().EulerAngles();
    // The names cross over: x holds the yaw, which is the turn about the Y axis, and y holds the
    // pitch about X.
    x = angles.y;
    y = angles.x;
    if (auto* body = GetComponent<Physics::Rigidbody>()) body->SetFreezeRotation(true, true, true);
    StartRoutine(TurnToStart());
}

// Sets the yaw alone, replacing any turn the player made during the wait; pitch and distance stay.
Engine::Routine CameraMove::TurnToStart() {
    co_await Engine::WaitGameSeconds{0.3};
    x = newXValue;
}

void CameraMove::OnLateUpdate() {
    auto* followed = target.Get();
    if (!followed || followed->IsDestroyPending() || !GetComponent<Render::Camera>()) return;
    // Steering comes before following, so a drag shows in the same frame.
    if (canDrag) Steer();
    Follow(followed->GetTransform());
}

void CameraMove::Steer() {
    // The wheel step scales with the distance: an axis value of 0.1 adds 0.1 at distance 1 but
    // 0.05 at 0.5.
    distance = std::clamp(distance + Keys::GetAxis("Mouse ScrollWheel") * distance, minDistance, maxDistance);

    const int touches = Keys::TouchCount();
    if (touches == 1 && Keys::GetTouch(0).Phase == TouchPhase::Moved) {
        touch = Keys::GetTouch(0);
        // The delta is already the movement since the last frame, so no frame time is applied: 10
        // units at xSpeed 175 turn the view 35 degrees.
        x += touch.DeltaPosition.x * xSpeed * 0.02f;
        y -= touch.DeltaPosition.y * ySpeed * 0.02f;
    } else if (touches == 0 && Keys::GetMouseButton(0)) {
        // A held mouse button turns the view as one finger does.
        x += Keys::GetAxis("Mouse X") * xSpeed * 0.02f;
        y -= Keys::GetAxis("Mouse Y") * ySpeed * 0.02f;
    }
    if (touches >= 2) {
        const Touch a = Keys::GetTouch(0);
        const Touch b = Keys::GetTouch(1);
        if (a.Phase == TouchPhase::Moved || b.Phase == TouchPhase::Moved) {
            curDist = glm::length(a.Position - b.Position);
            // The fingers' relative movement gives the size of the step and the change in their
            // gap gives its sign. Deltas of 3 and -3 along one axis give 0.6 at pinchSpeed 1.
            const float amount = glm::length(a.DeltaPosition - b.DeltaPosition) * pinchSpeed / 10.0f;
            distance += curDist > lastDist ? amount : -amount;
            lastDist = curDist;
        }
    }
    if (touches == 2) {
        x += Keys::GetAxis("Mouse X") * xSpeed * 0.02f;
        y -= Keys::GetAxis("Mouse Y") * ySpeed * 0.02f;
    }
}

void CameraMove::Follow(const Engine::Transform& target) {
    // Within the pitch limits from the first frame, not only once dragged.
    y = ClampAngle(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    const Engine::Quat rotation = Engine::QuatFromEuler(Engine::Vec3(y, x, 0.0f));
    const Engine::Vec3 t = target.Position();
    // The offset is rotated with the camera, so the view axis passes through the point yOffset
    // above the target.
    const Engine::Vec3 wanted = rotation * Engine::Vec3(0.0f, 0.0f, -distance) + Engine::Vec3(t.x, t.y + yOffset, t.z);
    auto& own = GetTransform();
    const Engine::Vec3 current = own.Position();
    const float blend = std::clamp(static_cast<float>(cameraSpeed), 0.0f, 1.0f);
    own.SetPositionAndRotation(current + (wanted - current) * blend, rotation);
}

void CameraMove::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    // A field absent from the content keeps its present value.
    distance = f.value("distance", distance);
    cameraSpeed = f.value("cameraSpeed", cameraSpeed);
    xSpeed = f.value("xSpeed", xSpeed);
    ySpeed = f.value("ySpeed", ySpeed);
    pinchSpeed = f.value("pinchSpeed", pinchSpeed);
    yMinLimit = f.value("yMinLimit", yMinLimit);
    yMaxLimit = f.value("yMaxLimit", yMaxLimit);
    minDistance = f.value("minDistance", minDistance);
    maxDistance = f.value("maxDistance", maxDistance);
    canDrag = f.value("canDrag", canDrag);
    isGarage = f.value("isGarage", isGarage);
    newXValue = f.value("newXValue", newXValue);
    yOffset = f.value("yOffset", yOffset);
    if (f.contains("target"))
        ctx.ResolveObject(f["target"], [this](Engine::SceneObject* o) { target = o; });
}

}  // namespace Torvik::Game
