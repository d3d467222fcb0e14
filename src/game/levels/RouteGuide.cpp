/*
 * Refreshes the route help late in each frame from the route's progress and the spawned car.
 * FindRoute supplies the route and its hint arrow, Target picks the goal, and the arrow, distance
 * and hint follow from that goal. The order of the early returns decides what still works: speed
 * needs no route, the gate count no goal, and the hint arrow no car, while distance and direction
 * need all three.
 */
#include "game/levels/RouteGuide.h"

#include "game/InstantiateCar.h"
#include "game/levels/ArrowPointer.h"
#include "game/levels/CheckpointManager.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Arrow.h"
#include "platform/ui/TextLabel.h"
#include "platform/vehicle/CheckpointMarker.h"
#include "platform/vehicle/VehicleController.h"

#include <fmt/format.h>

#include <cmath>

namespace Torvik::Game {

using Engine::Vec3;

namespace {
/// The camera whose picture fills the screen: the last one drawn straight to it.
const Render::Camera* ScreenCamera() {
    // Stays null when every camera draws to a texture; the caller then uses the car's heading.
    const Render::Camera* found = nullptr;
    for (const auto* c : Render::Camera::InDrawOrder())
        if (!c->TargetTexture()) found = c;
    return found;
}

// Drops the height, so slopes and camera pitch change neither distance nor heading.
Vec3 Flat(Vec3 v) { return {v.x, 0.0f, v.z}; }
}  // namespace

float RouteGuide::ScreenAngle(const Vec3& viewForward, const Vec3& toTarget) {
    const Vec3 f = Flat(viewForward), d = Flat(toTarget);
    // A direction this short has no usable heading, as when the car stands right on the target; 0
    // means straight ahead.
    if (glm::length(f) < 1e-4f || glm::length(d) < 1e-4f) return 0.0f;
    // Headings clockwise from +z seen from above (x to the right of z).
    float a = glm::degrees(std::atan2(d.x, d.z) - std::atan2(f.x, f.z));
    // Wraps the difference into [-180, 180). A view heading of 170 and a target at -170 give -340;
    // the floor term is -1, so the result is 20, a slight right turn.
    a -= 360.0f * std::floor((a + 180.0f) / 360.0f);
    // Moves the one value at the open end, so a target straight behind reads 180.
    return a == -180.0f ? 180.0f : a;
}

std::string RouteGuide::FormatDistance(float metres) { return fmt::format("{} m", std::lround(std::max(0.0f, metres))); }

// Reversing shows as a positive speed: -12.4 becomes "12 km/h".
std::string RouteGuide::FormatSpeed(float kmh) { return fmt::format("{} km/h", std::lround(std::abs(kmh))); }

bool RouteGuide::FindRoute() {
    // The scene is searched only while no route is held.
    if (_route.Get()) return true;
    // The level turned on for this run is the one active route of the scene.
    auto* route = Object().GetScene().FindFirst<CheckpointManager>();
    if (!route) return false;
    _route = route;
    // Cleared first, so that a level without a hint arrow does not keep the one of an earlier
    // route.
    _hint = nullptr;
    if (auto* level = route->Object().Parent())
        if (auto* hint = level->FindChild(HintArrowName)) _hint = hint->GetComponent<ArrowPointer>();
    return true;
}

const Engine::SceneObject* RouteGuide::Target() const {
    const auto* route = _route.Get();
    if (!route) return nullptr;
    if (const auto* gate = route->Active()) return gate;
    // With 4 checkpoints the bay becomes the goal once currentCheckpoint is 4; an empty list leads
    // to it at once. Before that, a step with no active gate gives no goal and the arrow is
    // hidden.
    if (route->currentCheckpoint >= static_cast<int>(route->checkpoints.size())) return route->FinishArea();
    return nullptr;
}

void RouteGuide::MoveHintArrow(const Engine::SceneObject& target) {
    auto* hint = _hint.Get();
    if (!hint) return;  // a trailer zone takes it away once the trailer is reached
    const auto* route = _route.Get();
    // The bay is recognised by identity, as the very object the route gives as its finish area.
    const float height = route && &target == route->FinishArea() ? _hintOverBay : _hintOverGate;
    hint->StartPos = target.GetTransform().Position() + Vec3(0.0f, height, 0.0f);
}

void RouteGuide::OnLateUpdate() {
    auto* car = InstantiateCar::SpawnedCar();
    if (auto* speed = _speedText.Get()) speed->SetText(FormatSpeed(car ? car->SpeedKmh() : 0.0f));
    if (!FindRoute()) return;
    const auto* route = _route.Get();
    // Gates only: a delivery's hookup is a step of the route but no gate to drive through.
    int total = 0, passed = 0;
    for (size_t i = 0; i < route->checkpoints.size(); ++i)
        if (auto* gate = route->checkpoints[i].Get(); gate && gate->GetComponent<Vehicle::CheckpointMarker>()) {
            ++total;
            // The index counts every step, hookups included. With 5 steps, a hookup at index 2 and
            // currentCheckpoint 3, the steps 0 and 1 count as passed and the text reads "2/4".
            if (static_cast<int>(i) < route->currentCheckpoint) ++passed;
        }
    if (auto* gates = _gatesText.Get()) gates->SetText(fmt::format("{}/{}", passed, total));

    const auto* target = Target();
    auto* arrow = _arrow.Get();
    // Set before the returns below, so the arrow also goes away when the goal or the car does.
    if (arrow) arrow->Object().SetActive(target != nullptr && car != nullptr);
    if (!target) return;
    MoveHintArrow(*target);
    if (!car) return;
    const Vec3 to = target->GetTransform().Position() - car->GetTransform().Position();
    if (auto* distance = _distanceText.Get()) distance->SetText(FormatDistance(glm::length(Flat(to))));
    if (!arrow) return;
    const auto* view = ScreenCamera();
    // The local +z axis is the way a camera or car faces.
    Vec3 forward = view ? view->GetTransform().Rotation() * Vec3(0, 0, 1) : car->GetTransform().Rotation() * Vec3(0, 0, 1);
    // A view straight down: the top of the screen is the way it faces.
    if (view && glm::length(Flat(forward)) < 0.05f) forward = view->GetTransform().Rotation() * Vec3(0, 1, 0);
    arrow->Angle = ScreenAngle(forward, to);
    arrow->Color = target == route->FinishArea() ? _bayColor : _gateColor;
}

void RouteGuide::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("_arrow")) ctx.ResolveComponent(f["_arrow"], _arrow);
    if (f.contains("_distanceText")) ctx.ResolveComponent(f["_distanceText"], _distanceText);
    if (f.contains("_speedText")) ctx.ResolveComponent(f["_speedText"], _speedText);
    if (f.contains("_gatesText")) ctx.ResolveComponent(f["_gatesText"], _gatesText);
    if (f.contains("_gateColor")) _gateColor = Engine::JsonColor(f["_gateColor"], _gateColor);
    if (f.contains("_bayColor")) _bayColor = Engine::JsonColor(f["_bayColor"], _bayColor);
    _hintOverGate = f.value("_hintOverGate", _hintOverGate);
    _hintOverBay = f.value("_hintOverBay", _hintOverBay);
}

}  // namespace Torvik::Game
