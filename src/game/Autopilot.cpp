#include "game/Autopilot.h"

#include "game/AutopilotRoute.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/input/InputDevices.h"
#include "platform/vehicle/LevelManager.h"
#include "platform/vehicle/TrailerConnection.h"
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

namespace Torvik::Game {

using Engine::Vec3;

namespace {
void Stick(float x, float y) {
    if (auto* d = Input::Input::Devices()) d->SetVirtualStick({x, y});
}
float Flat(const Vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }
// Heading of a flat direction, degrees clockwise from north.
float HeadingOf(const Vec3& v) { return glm::degrees(std::atan2(v.x, v.z)); }
}  // namespace

float Autopilot::SteerFor(float error) { return std::clamp(error / 22.0f, -1.0f, 1.0f); }

bool Autopilot::Find() {
    auto* scene = Engine::SceneManager::Active();
    if (!scene) return false;
    if (!_car.Get()) _car = scene->FindFirst<Vehicle::VehicleController>();
    if (!_manager.Get()) _manager = scene->FindFirst<Vehicle::LevelManager>();
    if (_route.empty())
        if (auto* route = scene->FindFirst<AutopilotRoute>()) {
            _route = route->Waypoints;
            _reverse = route->Reverse;
        }
    // Most levels have no trailer: a walk of the whole scene every frame would cost the benchmark
    // that drives with this a few percent of its frame, so look twice a second.
    const double now = Engine::Time::RealTime();
    if (!_trailer.Get() && (_trailerSearchedAt < 0 || now - _trailerSearchedAt >= 0.5)) {
        _trailerSearchedAt = now;
        for (auto* trailer : scene->FindAll<Vehicle::TrailerConnection>())
            if (trailer->Object().ActiveInHierarchy()) _trailer = trailer;
    }
    return _car.Get() && !_route.empty();
}

void Autopilot::OnDisabled() { Stick(0.0f, 0.0f); }

void Autopilot::OnUpdate() {
    auto* manager = _manager.Get();
    if (manager && manager->Result() != Vehicle::LevelResult::Running) {
        Stick(0.0f, -1.0f);  // stand still while the result shows
        if (_endedAt < 0) _endedAt = Engine::Time::RealTime();
        if (QuitWhenDone && Engine::Time::RealTime() - _endedAt >= 2.0)
            Engine::Application::Quit(manager->Result() == Vehicle::LevelResult::Passed ? ExitPassed : ExitFailed);
        return;
    }
    if (!Find()) {
        // The car is there after the first frame; a route that is still missing a second later never comes.
        const double now = Engine::Time::RealTime();
        if (_searchingSince < 0) _searchingSince = now;
        if (QuitWhenDone && now - _searchingSince >= 1.0) {
            Engine::Log::Error("Autopilot: the level in scene \"{}\" has no {}; there is nothing to drive (content error).",
                               Engine::SceneManager::ActiveName(), _car.Get() ? "route" : "car");
            Engine::Application::Quit(ExitNoRoute);
        }
        return;
    }
    Drive(*_car.Get(), Engine::Time::DeltaTime());
}

void Autopilot::Drive(Vehicle::VehicleController& car, float dt) {
    const auto& t = car.GetTransform();
    const Vec3 pos = t.Position();
    // Move on past waypoints that are reached, or left behind.
    while (_next < _route.size()) {
        if (ReverseAt(_next)) {
            if (!BackOnto(car, _route[_next])) return;
            ++_next;
            continue;
        }
        Vec3 to = _route[_next] - pos;
        Vec3 seg = _route[_next] - _route[_next - 1];
        bool passed = glm::dot(Vec3(to.x, 0, to.z), Vec3(seg.x, 0, seg.z)) < 0.0f;
        // The last waypoint is the middle of the bay, which counts only once the car is well in;
        // so does the place to stop before backing onto a trailer.
        if (Flat(to) < (StopAt(_next) ? 0.4f : 4.0f) || passed) ++_next;
        else break;
    }
    if (_next >= _route.size()) {
        Stick(0.0f, car.ForwardSpeedMs() > 0.3f ? -1.0f : 0.0f);  // parked: brake to a stop
        return;
    }
    const Vec3 target = _route[_next];
    const float distance = Flat(target - pos);
    const float error = Engine::DeltaAngle(t.EulerAngles().y, HeadingOf(target - pos));

    // Slow down for a sharp turn ahead and for the last stretch into the bay.
    float wanted = CruiseKmh;
    if (!StopAt(_next)) {
        float turn = std::abs(Engine::DeltaAngle(HeadingOf(target - _route[_next - 1]), HeadingOf(_route[_next + 1] - target)));
        if (turn > 30.0f && distance < 18.0f) wanted = TurnKmh;
    } else if (distance < 20.0f) {
        wanted = std::max(ApproachKmh * std::min(1.0f, distance / 8.0f), 4.0f);
    }
    if (std::abs(error) > 35.0f) wanted = std::min(wanted, TurnKmh);

    const float speed = car.ForwardSpeedMs() * Vehicle::VehicleController::MsToKmh;
    if (_reverseFor > 0.0f) {
        _reverseFor -= dt;
        Stick(-SteerFor(error), -1.0f);
        return;
    }
    // Stuck against something: back off a little, steering the other way.
    if (std::abs(speed) < 1.0f) _stuckFor += dt;
    else _stuckFor = 0.0f;
    if (_stuckFor > 2.5f) {
        _stuckFor = 0.0f;
        _reverseFor = 1.5f;
        Engine::Log::Info("Autopilot: stuck at ({:.1f}, {:.1f}); backing off.", pos.x, pos.z);
    }
    float throttle = speed < wanted - 1.0f ? 1.0f : (speed > wanted + 4.0f ? -1.0f : 0.0f);
    Stick(SteerFor(error), throttle);
}

bool Autopilot::BackOnto(Vehicle::VehicleController& car, const Vec3& coupling) {
    auto* trailer = _trailer.Get();
    if (trailer && trailer->IsConnected()) return true;
    const auto& t = car.GetTransform();
    auto* hitchObject = car.Object().FindChild("Hitch");
    const Vec3 hitch = hitchObject ? hitchObject->GetTransform().Position() : t.Position();
    const float distance = Flat(coupling - hitch);
    if (!trailer && distance < 0.3f) return true;  // nothing to hook: the point itself will do
    // Aim at a point on the trailer's axis a little short of the hitch, not at the coupling
    // itself: the car comes onto the axis and lines up with the drawbar on the way back.
    Vec3 axis = trailer ? trailer->GetTransform().Forward() : t.Forward();
    axis.y = 0.0f;
    axis = glm::length(axis) > 1e-4f ? glm::normalize(axis) : Vec3(0, 0, 1);
    const float along = glm::dot(hitch - coupling, axis);
    const Vec3 aim = coupling + axis * std::max(0.0f, along - 2.5f);
    // The way the hitch moves when reversing is the car's heading turned round; steering the
    // other way turns it toward the aim. Close in, the bearing jumps about: hold straight.
    const float error = Engine::DeltaAngle(t.EulerAngles().y + 180.0f, HeadingOf(aim - hitch));
    const float steer = Flat(aim - hitch) > 0.8f ? -SteerFor(error * 1.5f) : 0.0f;
    const float wanted = std::clamp(distance * 2.0f, 2.0f, ReverseKmh);
    const float backwards = -car.ForwardSpeedMs() * Vehicle::VehicleController::MsToKmh;
    const float throttle = backwards < wanted - 0.5f ? -1.0f : (backwards > wanted + 1.5f ? 1.0f : 0.0f);
    Stick(steer, throttle);
    return false;
}

}  // namespace Torvik::Game
