#pragma once
// The car: turns throttle, steering and hand-brake inputs into wheel torques and steer
// angles each physics step. Sits on the car's root with its Rigidbody; the wheels are
// WheelColliders on child objects. Engine power, maximum speed and brake power are read
// every step, so a new value acts at once (the finish area sets engine power to 0).
//
// Throttle > 0 drives forward; throttle < 0 brakes while the car rolls forward, then reverses.
// With no throttle a light engine brake slows the car until it stands (and falls asleep).
//
// Content:
//   "frontWheels", "rearWheels": ["Path#WheelCollider", ...]   steering is on the front wheels
//   "drive": "rear" | "front" | "all"                           (rear)
//   "enginePower": N·m at the driven wheels, all together      (1500)
//   "maxSpeed": km/h (120)   "reverseSpeed": km/h (20)   "reversePower": share of engine power (0.7)
//   "brakePower": N·m on all wheels together (3500)   "brakeBias": share on the front (0.6)
//   "handBrakeTorque": N·m per rear wheel (6000)   "engineBrake": share of brake power when coasting (0.03)
//   "maxSteerAngle": deg (35)   "highSpeedSteerAngle": deg (8) reached at "highSpeedSteerSpeed": km/h (110)
//   "steerSpeed": deg/s the wheels turn toward the input (200)
//   "antiRoll": N per m of travel difference on an axle (8000)   "downforce": N per (m/s)² (2.5)

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <vector>

namespace Torvik::Physics {
class Rigidbody;
class WheelCollider;
}  // namespace Torvik::Physics

namespace Torvik::Vehicle {

enum class DriveType { Rear, Front, All };

class VehicleController : public Engine::Component {
public:
    static constexpr float MsToKmh = 3.6f;
    static constexpr float MsToMph = 2.2369363f;

    // --- inputs (written every frame by the game's input system) ---
    float ThrottleInput() const { return _throttle; }
    void SetThrottleInput(float throttle);
    float SteerInput() const { return _steer; }
    void SetSteerInput(float steer);
    bool HandBrake() const { return _handBrake; }
    void SetHandBrake(bool on) { _handBrake = on; }

    // --- tuning, used from the moment it is set ---
    float EnginePower() const { return _enginePower; }
    void SetEnginePower(float newtonMetres) { _enginePower = newtonMetres; }
    /// km/h.
    float MaxSpeed() const { return _maxSpeed; }
    void SetMaxSpeed(float kmh) { _maxSpeed = kmh; }
    float BrakePower() const { return _brakePower; }
    void SetBrakePower(float newtonMetres) { _brakePower = newtonMetres; }
    DriveType Drive() const { return _drive; }
    void SetDrive(DriveType drive) { _drive = drive; }

    /// Cuts the engine and holds the brakes for good (a failed level).
    void Halt();
    bool Halted() const { return _halted; }

    // --- state ---
    /// Speed over ground, whatever the direction.
    float SpeedMs() const;
    float SpeedKmh() const { return SpeedMs() * MsToKmh; }
    float SpeedMph() const { return SpeedMs() * MsToMph; }
    /// Along the car's forward axis; negative while reversing.
    float ForwardSpeedMs() const;
    /// Current steer angle of the front wheels, degrees.
    float SteerAngle() const { return _steerAngle; }
    Physics::Rigidbody* Body() const { return _body; }
    const std::vector<Physics::WheelCollider*>& FrontWheels() const { return _front; }
    const std::vector<Physics::WheelCollider*>& RearWheels() const { return _rear; }

    /// The first enabled controller (the player's car), without a scene search; null when none.
    static VehicleController* FirstActive();

    void OnEnabled() override;
    void OnDisabled() override;
    void OnStart() override;
    void OnFixedStep() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    void FindParts();
    void MeasureAxles();
    void SteerFrontWheels();
    void ApplyAntiRoll(const std::vector<Physics::WheelCollider*>& axle);

    float _throttle = 0.0f;
    float _steer = 0.0f;
    bool _handBrake = false;
    bool _halted = false;

    float _enginePower = 1500.0f;
    float _maxSpeed = 120.0f;
    float _reverseSpeed = 20.0f;
    float _reversePower = 0.7f;
    float _brakePower = 3500.0f;
    float _brakeBias = 0.6f;
    float _handBrakeTorque = 6000.0f;
    float _engineBrake = 0.03f;
    DriveType _drive = DriveType::Rear;
    float _maxSteerAngle = 35.0f;
    float _highSpeedSteerAngle = 8.0f;
    float _highSpeedSteerSpeed = 110.0f;
    float _steerSpeed = 200.0f;
    float _antiRoll = 8000.0f;
    float _downforce = 2.5f;

    static std::vector<VehicleController*> s_active;

    float _steerAngle = 0.0f;
    float _wheelbase = 0.0f;     // front to rear axle, for Ackermann steering; 0 = plain steering
    std::vector<float> _frontX;  // sideways offsets of the front wheels
    Physics::Rigidbody* _body = nullptr;
    std::vector<Physics::WheelCollider*> _front;
    std::vector<Physics::WheelCollider*> _rear;
};

}  // namespace Torvik::Vehicle
