/*
 * Runs a trailer's wheels by one active flag and moves the visible wheels with their colliders.
 * SetActive applies a change at once, and OnUpdate repeats the parking brake or the wheel torque
 * each frame. Only SetActive releases the brake; the active branch of OnUpdate sets torque alone.
 */
#include "game/Trailer.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/TrailerLights.h"
#include "platform/vehicle/VehicleController.h"  // TrailerLights.h needs it whole

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Torvik::Game {

void Trailer::SetActive(bool state) {
    isActive = state;
    if (auto* lights = GetComponent<Vehicle::TrailerLights>()) lights->SetActive(state);
    if (auto* joint = GetComponent<Physics::ConfigurableJoint>()) joint->SetEnableCollision(state);
    // Switched off, the wheels would otherwise keep the last torque they were given.
    for (auto& ref : Wheel_Colliders)
        if (auto* wheel = ref.Get()) {
            if (!state) wheel->SetMotorTorque(0.0f);
            wheel->SetBrakeTorque(state ? 0.0f : parkingBrake);
        }
}

void Trailer::OnStart() {
    // The body is reached through the first wheel, so with an empty wheel list the centre of mass
    // is left as it was.
    if (!Wheel_Colliders.empty())
        if (auto* wheel = Wheel_Colliders[0].Get())
            if (auto* body = wheel->AttachedRigidbody()) body->SetCenterOfMass(centerOfMass);
    rigid = GetComponent<Physics::Rigidbody>();
    if (auto* body = rigid.Get()) body->SetInterpolate(true);
}

void Trailer::OnUpdate() {
    // Colliders and visible wheels pair up by index, so both lists need the same order; extras in
    // the longer one are not moved.
    const size_t count = std::min(Wheel_Colliders.size(), Wheel_Transforms.size());
    for (size_t i = 0; i < count; ++i) {
        auto* wheel = Wheel_Colliders[i].Get();
        if (!wheel || !Wheel_Transforms[i]) continue;
        Engine::Vec3 position;
        Engine::Quat rotation;
        wheel->GetWorldPose(position, rotation);
        Wheel_Transforms[i]->GetTransform().SetPositionAndRotation(position, rotation);
    }
    if (!isActive) {
        for (auto& ref : Wheel_Colliders)
            if (auto* wheel = ref.Get()) wheel->SetBrakeTorque(parkingBrake);
        return;
    }
    // A wheel in the air gets zero torque, so it is not spun up before it lands.
    for (auto& ref : Wheel_Colliders)
        if (auto* wheel = ref.Get()) wheel->SetMotorTorque(wheel->IsGrounded() ? WheelTorque : 0.0f);
}

void Trailer::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("Wheel_Colliders")) ctx.ResolveComponents(f["Wheel_Colliders"], Wheel_Colliders);
    if (f.contains("Wheel_Transforms")) ctx.ResolveObjects(f["Wheel_Transforms"], Wheel_Transforms);
    if (f.contains("centerOfMass")) centerOfMass = Engine::JsonVec3(f["centerOfMass"]);
    // Sets the flag alone: lights and joint change only through SetActive, while the brake of an
    // inactive trailer follows in OnUpdate.
    isActive = f.value("isActive", isActive);
    parkingBrake = f.value("parkingBrake", parkingBrake);
}

}  // namespace Torvik::Game
