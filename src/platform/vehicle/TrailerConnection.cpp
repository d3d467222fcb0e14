/*
 * Tests the active car against the trailer each fixed step until distance and heading both fit,
 * then joins the two bodies for good, as nothing here clears _connected. TryConnect decides and
 * can also be called from outside; Connect does the work. It sets up the joint and the lights
 * before raising the event, so listeners find the hook-up finished.
 */
#include "platform/vehicle/TrailerConnection.h"

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/TrailerLights.h"
#include "platform/vehicle/VehicleController.h"

#include <cmath>

namespace Torvik::Vehicle {

using Engine::Vec3;

namespace {
// Heading on the ground plane, so a slope between car and trailer does not count towards the
// angle. A vector too short to normalize becomes +Z.
Vec3 Flat(Vec3 v) {
    v.y = 0.0f;
    float l = glm::length(v);
    return l > 1e-6f ? v / l : Vec3(0.0f, 0.0f, 1.0f);
}
}  // namespace

bool TrailerConnection::TryConnect() {
    if (_connected) return true;
    VehicleController* car = VehicleController::FirstActive();
    if (!car || !car->Body()) return false;
    Engine::SceneObject* hitch = car->Object().FindChild(_carHitch);
    if (!hitch) hitch = &car->Object();
    Engine::SceneObject& coupling = _coupling ? *_coupling : Object();
    float distance = glm::length(hitch->GetTransform().Position() - coupling.GetTransform().Position());
    float cosine = glm::dot(Flat(car->GetTransform().Forward()), Flat(GetTransform().Forward()));
    // Rounding can push the dot product just past 1, where acos gives NaN, and a NaN angle would
    // slip through the greater-than test below. A cosine of 0.9 is about 26 degrees, inside the
    // default 35.
    float angle = glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
    if (distance > _maxDistance || angle > _maxAngle) return false;
    Connect(*car, *hitch);
    return true;
}

void TrailerConnection::Connect(VehicleController& car, Engine::SceneObject& hitch) {
    auto* joint = GetComponent<Physics::ConfigurableJoint>();
    if (!joint) joint = &Object().AddComponent<Physics::ConfigurableJoint>();
    Engine::SceneObject& coupling = _coupling ? *_coupling : Object();
    // Each anchor is expressed in its own body's space, the coupling in the trailer's and the
    // hitch in the car's, so both points move with their bodies.
    joint->SetAnchor(GetTransform().InverseTransformPoint(coupling.GetTransform().Position()));
    // Both anchors are fixed: the solver pulls the two points together.
    joint->SetConnectedAnchor(car.GetTransform().InverseTransformPoint(hitch.GetTransform().Position()));
    joint->SetAngularLimits(_limits[0], _limits[1], _limits[2]);
    joint->SetConnectedBody(car.Body());
    if (auto* lights = GetComponent<TrailerLights>()) lights->SetCar(&car);
    // Set before the event, so a listener that calls TryConnect gets true instead of a second
    // hook-up.
    _connected = true;
    Engine::Log::Info("Trailer \"{}\" hooked to \"{}\".", Object().Name(), car.Object().Name());
    OnConnected.Invoke();
}

void TrailerConnection::OnFixedStep() {
    if (!_connected) TryConnect();
}

void TrailerConnection::Configure(const Engine::Json& f, Engine::TemplateContext& context) {
    if (f.contains("coupling")) context.ResolveObject(f["coupling"], [this](Engine::SceneObject* o) { _coupling = o; });
    _carHitch = f.value("carHitch", _carHitch);
    _maxDistance = f.value("maxDistance", _maxDistance);
    _maxAngle = f.value("maxAngle", _maxAngle);
    // The order is pitch, yaw, roll, as Connect passes them to the joint.
    _limits[0] = f.value("pitchLimit", _limits[0]);
    _limits[1] = f.value("yawLimit", _limits[1]);
    _limits[2] = f.value("rollLimit", _limits[2]);
    if (f.contains("onConnected")) OnConnected.Configure(f["onConnected"], context);
}

}  // namespace Torvik::Vehicle
