/*
 * Each fixed step turns the stored inputs into steer angles, motor torques and brake torques for
 * the wheels, then adds anti-roll and downforce to the body. The input setters only store values,
 * so a new input acts at the next step. OnStart has to come first: it finds the body and wheels
 * and measures the axles that steering relies on, and without a body the step does nothing.
 * Enabled controllers also keep themselves in a shared list, from which FirstActive answers.
 */
#include "platform/vehicle/VehicleController.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

namespace Torvik::Vehicle {

using Engine::Vec3;
using Physics::WheelCollider;

namespace {
// Below this forward speed (m/s) a reversed throttle drives backwards instead of braking.
constexpr float DirectionChangeSpeed = 0.5f;
}  // namespace

void VehicleController::SetThrottleInput(float throttle) { _throttle = std::clamp(throttle, -1.0f, 1.0f); }
void VehicleController::SetSteerInput(float steer) { _steer = std::clamp(steer, -1.0f, 1.0f); }

// The flag does the lasting work: the step then ignores the throttle and brakes fully, so a later
// SetEnginePower cannot move the car. Nothing in this class clears it.
void VehicleController::Halt() {
    _halted = true;
    _enginePower = 0.0f;
}

float VehicleController::SpeedMs() const { return _body ? glm::length(_body->Velocity()) : 0.0f; }

float VehicleController::ForwardSpeedMs() const {
    if (!_body) return 0.0f;
    return glm::dot(_body->Velocity(), GetTransform().Forward());
}

void VehicleController::FindParts() {
    _body = GetComponent<Physics::Rigidbody>();
    if (!_body) Engine::Log::Warning("Vehicle \"{}\" has no Rigidbody on its root; it cannot drive.", Object().Path());
    // A wheel reference that named nothing was reported when it was resolved; drive on the others.
    std::erase(_front, nullptr);
    std::erase(_rear, nullptr);
    // One named wheel on either axle is enough to skip the search, so content that names only the
    // front wheels gets no rear ones.
    if (!_front.empty() || !_rear.empty()) return;
    // No wheels named in content: wheels ahead of the root are the front ones.
    for (auto* w : Object().GetComponentsInChildren<WheelCollider>(true)) {
        Vec3 local = GetTransform().InverseTransformPoint(w->GetTransform().Position());
        (local.z > 0.0f ? _front : _rear).push_back(w);
    }
}

std::vector<VehicleController*> VehicleController::s_active;

VehicleController* VehicleController::FirstActive() { return s_active.empty() ? nullptr : s_active.front(); }

// Appended in order of enabling, so FirstActive gives the one enabled longest; disabling it hands
// the place to the next.
void VehicleController::OnEnabled() { s_active.push_back(this); }

void VehicleController::OnDisabled() { std::erase(s_active, this); }

void VehicleController::OnStart() {
    FindParts();
    MeasureAxles();
}

// Leaves the wheelbase at 0, which means plain steering, unless there are exactly two front wheels
// and at least one rear wheel. Measured once at start, in the root's local space.
void VehicleController::MeasureAxles() {
    _wheelbase = 0.0f;
    _frontX.clear();
    if (_front.size() != 2 || _rear.empty()) return;
    Engine::Transform& t = GetTransform();
    float frontZ = 0.0f;
    for (auto* w : _front) {
        Vec3 local = t.InverseTransformPoint(w->GetTransform().Position());
        _frontX.push_back(local.x);
        // Half of each of the two wheels adds up to the average z of the front axle.
        frontZ += local.z * 0.5f;
    }
    _wheelbase = std::abs(frontZ - t.InverseTransformPoint(_rear[0]->GetTransform().Position()).z);
}

void VehicleController::SteerFrontWheels() {
    // Near zero the tangent below would go to zero and the radius to infinity, so small angles go
    // to the wheels unchanged.
    if (_wheelbase <= 0.0f || std::abs(_steerAngle) < 0.01f) {
        for (auto* w : _front) w->SetSteerAngle(_steerAngle);
        return;
    }
    // Ackermann: the inner wheel turns more, so both roll round the same centre and neither scrubs
    // (a car turning at full lock while parking would otherwise leave skid marks).
    float radius = _wheelbase / std::tan(glm::radians(std::abs(_steerAngle)));  // from the centre line
    float sign = _steerAngle > 0.0f ? 1.0f : -1.0f;
    for (size_t i = 0; i < _front.size(); ++i) {
        // With a 2.5 m wheelbase, 35 degrees and wheels at x = ±0.75, the radius is 3.57 m: the
        // wheel at +0.75 is 2.82 m from the centre and turns about 42 degrees, the other is 4.32 m
        // away and turns about 30.
        float offset = radius - sign * _frontX[i];  // this wheel's distance from the turn centre, across
        // The floor of 0.1 keeps the angle below 90 degrees when the turn centre would fall inside
        // the track.
        _front[i]->SetSteerAngle(sign * glm::degrees(std::atan2(_wheelbase, std::max(offset, 0.1f))));
    }
}

void VehicleController::ApplyAntiRoll(const std::vector<WheelCollider*>& axle) {
    if (axle.size() != 2 || !_body || _antiRoll <= 0.0f) return;
    WheelCollider* a = axle[0];
    WheelCollider* b = axle[1];
    // A stiffer spring on the outside of a turn: push down on the less compressed side, up on the other.
    float force = (a->Compression() - b->Compression()) * _antiRoll;
    Vec3 up = GetTransform().Up();
    // Compressions of 0.08 and 0.05 m at 8000 N/m give 240 N up at the first wheel and 240 N down
    // at the second. A wheel in the air gets no force, as it has no ground to carry it.
    if (a->IsGrounded()) _body->AddForceAtPosition(up * force, a->GetTransform().Position());
    if (b->IsGrounded()) _body->AddForceAtPosition(-up * force, b->GetTransform().Position());
}

void VehicleController::OnFixedStep() {
    if (!_body) return;
    const float dt = Engine::Time::FixedStep;
    float forward = ForwardSpeedMs();
    float speedKmh = std::abs(forward) * MsToKmh;

    // Steering: fewer degrees at speed, and the wheels turn at a limited rate.
    float limitT = std::clamp(speedKmh / std::max(1.0f, _highSpeedSteerSpeed), 0.0f, 1.0f);
    // With the defaults, 55 km/h is halfway to 110, so the limit is 35 - 27 * 0.5 = 21.5 degrees.
    float limit = _maxSteerAngle + (_highSpeedSteerAngle - _maxSteerAngle) * limitT;
    _steerAngle = Engine::MoveTowards(_steerAngle, _steer * limit, _steerSpeed * dt);
    SteerFrontWheels();

    // Drive or brake.
    float drive = 0.0f;
    float brake = 0.0f;
    float throttle = _halted ? 0.0f : _throttle;
    if (throttle > 0.0f) {
        if (forward < -DirectionChangeSpeed) brake = _brakePower * throttle;
        else {
            float t = std::clamp(speedKmh / std::max(1.0f, _maxSpeed), 0.0f, 1.0f);
            // The fourth power keeps the pull strong until close to the limit: 94 % is left at
            // half the maximum speed, 34 % at nine tenths and none at the maximum.
            drive = _enginePower * throttle * (1.0f - t * t * t * t);
        }
    } else if (throttle < 0.0f) {
        if (forward > DirectionChangeSpeed) brake = _brakePower * -throttle;
        else {
            float t = std::clamp(speedKmh / std::max(1.0f, _reverseSpeed), 0.0f, 1.0f);
            // The throttle is negative here, so the torque is too: full reverse from rest gives
            // 1500 * 0.7 * -1 = -1050 with the defaults.
            drive = _enginePower * _reversePower * throttle * (1.0f - t * t * t * t);
        }
    } else {
        brake = _brakePower * _engineBrake;
    }
    if (_halted) brake = _brakePower;
    // Above the maximum speed, as on a downhill run, four times the engine brake holds the car
    // back (420 with the defaults); max keeps a stronger brake already asked for.
    if (speedKmh > _maxSpeed && forward > 0.0f) brake = std::max(brake, _brakePower * _engineBrake * 4.0f);

    bool frontDriven = _drive != DriveType::Rear;
    bool rearDriven = _drive != DriveType::Front;
    int driven = (frontDriven ? static_cast<int>(_front.size()) : 0) + (rearDriven ? static_cast<int>(_rear.size()) : 0);
    float perWheel = driven > 0 ? drive / static_cast<float>(driven) : 0.0f;
    // Full braking with the defaults and two wheels per axle puts 1050 on each front wheel and 700
    // on each rear one. If one axle has no wheels, the lines after this give the other the whole
    // brake.
    float frontBrake = _front.empty() ? 0.0f : brake * _brakeBias / static_cast<float>(_front.size());
    float rearBrake = _rear.empty() ? 0.0f : brake * (1.0f - _brakeBias) / static_cast<float>(_rear.size());
    if (_front.empty()) rearBrake = _rear.empty() ? 0.0f : brake / static_cast<float>(_rear.size());
    if (_rear.empty()) frontBrake = _front.empty() ? 0.0f : brake / static_cast<float>(_front.size());

    for (auto* w : _front) {
        w->SetMotorTorque(frontDriven ? perWheel : 0.0f);
        w->SetBrakeTorque(frontBrake);
    }
    for (auto* w : _rear) {
        bool locked = _handBrake || _halted;
        // The hand brake cuts the drive to the rear wheels only; with all-wheel drive the front
        // ones keep their share and do not take over the rest.
        w->SetMotorTorque(rearDriven && !_handBrake ? perWheel : 0.0f);
        w->SetBrakeTorque(locked ? std::max(rearBrake, _handBrakeTorque) : rearBrake);
    }
    // Input has to wake a parked body before the sleep test, or the step would return early; a
    // body left asleep gets no anti-roll or downforce.
    if (throttle != 0.0f || _steer != 0.0f) _body->WakeUp();
    if (_body->IsSleeping()) return;

    if (_front.size() == 2) ApplyAntiRoll(_front);
    if (_rear.size() == 2) ApplyAntiRoll(_rear);
    // Grows with the square of the speed: 20 m/s gives 2.5 * 400 = 1000 N.
    if (_downforce > 0.0f) _body->AddForce(-GetTransform().Up() * (_downforce * forward * forward));
}

void VehicleController::Configure(const Engine::Json& f, Engine::TemplateContext& context) {
    if (f.contains("frontWheels")) context.ResolveComponents(f["frontWheels"], _front);
    if (f.contains("rearWheels")) context.ResolveComponents(f["rearWheels"], _rear);
    // Unlike the numbers below, which keep their current value when absent, a missing drive falls
    // back to rear.
    _drive = Engine::JsonEnum(f, "drive", {{"rear", DriveType::Rear}, {"front", DriveType::Front}, {"all", DriveType::All}},
                              DriveType::Rear);
    _enginePower = f.value("enginePower", _enginePower);
    _maxSpeed = f.value("maxSpeed", _maxSpeed);
    _reverseSpeed = f.value("reverseSpeed", _reverseSpeed);
    _reversePower = f.value("reversePower", _reversePower);
    _brakePower = f.value("brakePower", _brakePower);
    // Clamped so that neither axle can get a negative share of the brake.
    _brakeBias = std::clamp(f.value("brakeBias", _brakeBias), 0.0f, 1.0f);
    _handBrakeTorque = f.value("handBrakeTorque", _handBrakeTorque);
    _engineBrake = f.value("engineBrake", _engineBrake);
    _maxSteerAngle = f.value("maxSteerAngle", _maxSteerAngle);
    _highSpeedSteerAngle = f.value("highSpeedSteerAngle", _highSpeedSteerAngle);
    _highSpeedSteerSpeed = f.value("highSpeedSteerSpeed", _highSpeedSteerSpeed);
    _steerSpeed = f.value("steerSpeed", _steerSpeed);
    _antiRoll = f.value("antiRoll", _antiRoll);
    _downforce = f.value("downforce", _downforce);
}

}  // namespace Torvik::Vehicle
