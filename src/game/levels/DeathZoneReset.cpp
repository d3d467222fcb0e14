#include "game/levels/DeathZoneReset.h"

#include "core/GameplayEvents.h"
#include "game/levels/CheckpointManager.h"
#include "platform/engine/Math.h"
#include "platform/engine/Template.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UIGroup.h"
#include "platform/vehicle/TrailerConnection.h"
#include "platform/vehicle/VehicleController.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Torvik::Game {

namespace {
void Rest(Engine::SceneObject& object, const Engine::Vec3& position, const Engine::Quat& rotation) {
    object.GetTransform().SetPositionAndRotation(position, rotation);
    if (auto* body = object.GetComponent<Physics::Rigidbody>()) {
        body->MovePosition(position);
        body->MoveRotation(rotation);
        body->SetVelocity(Engine::Vec3(0.0f));
        body->SetAngularVelocity(Engine::Vec3(0.0f));
        body->WakeUp();
    }
}
}  // namespace

void DeathZoneReset::OnEnabled() {
    _hubs.Connect(&GameplayEvents::AddOnDeathZoneEnter, &GameplayEvents::RemoveOnDeathZoneEnter,
                  Handler<>::Bind<&DeathZoneReset::OnDeathZoneEnter>(this));
}

void DeathZoneReset::OnDisabled() { _hubs.DisconnectAll(); }

void DeathZoneReset::OnDeathZoneEnter() {
    // The car may touch the zone with several colliders, or again while it sinks: one reset.
    if (_resetting) return;
    _resetting = true;
    StartRoutine(FadeAndPutBack());
}

Engine::Routine DeathZoneReset::FadeAndPutBack() {
    // Out to black, put back, in again; game time, so a paused game holds the fade.
    for (int phase = 0; phase < 2; ++phase) {
        const float from = phase == 0 ? 0.0f : 1.0f;
        const float to = 1.0f - from;
        // Read again after every wait: the fade may be destroyed while the routine waits.
        if (auto* fade = _fade.Get()) fade->BlocksPointer = true;
        for (float t = 0.0f; _fade && t < _fadeSeconds; t += static_cast<float>(Engine::Time::DeltaTime())) {
            _fade.Get()->Alpha = from + (to - from) * std::clamp(t / _fadeSeconds, 0.0f, 1.0f);
            co_await Engine::WaitFrames{1};
        }
        if (auto* fade = _fade.Get()) {
            fade->Alpha = to;
            fade->BlocksPointer = to > 0.0f;
        }
        if (phase == 0) PutCarBack();
    }
    _resetting = false;
}

void DeathZoneReset::PutCarBack() {
    auto* scene = Engine::SceneManager::Active();
    auto* car = Vehicle::VehicleController::FirstActive();
    if (!scene || !car) return;
    // The last checkpoint passed, or the level's start before the first.
    Engine::Transform* place = nullptr;
    if (auto* route = scene->FindFirst<CheckpointManager>()) {
        if (route->currentCheckpoint > 0 && route->currentCheckpoint <= static_cast<int>(route->checkpoints.size()))
            if (auto* passed = route->checkpoints[route->currentCheckpoint - 1].Get()) place = &passed->GetTransform();
        if (!place && route->Object().Parent())
            if (auto* spawn = route->Object().Parent()->FindChild("Spawn Point")) place = &spawn->GetTransform();
    }
    if (!place) return;
    // Upright, facing the way the route goes on from there.
    const float yaw = place->EulerAngles().y;
    const Engine::Quat upright = Engine::QuatFromEuler(Engine::Vec3(0.0f, yaw, 0.0f));
    const Engine::Vec3 position = place->Position() + Engine::Vec3(0.0f, 0.6f, 0.0f);
    Rest(car->Object(), position, upright);
    for (auto* trailer : scene->FindAll<Vehicle::TrailerConnection>()) {
        if (!trailer->IsConnected()) continue;
        // Behind the car, in line with it, as it was hooked.
        auto* hitch = car->Object().FindChild("Hitch");
        auto* coupling = trailer->Object().FindChild("Coupling");
        Engine::Vec3 hitchAt = hitch ? position + upright * hitch->GetTransform().LocalPosition() : position;
        Engine::Vec3 couplingLocal = coupling ? coupling->GetTransform().LocalPosition() : Engine::Vec3(0.0f);
        Rest(trailer->Object(), hitchAt - upright * couplingLocal, upright);
    }
}

void DeathZoneReset::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    _fadeSeconds = f.value("_fadeSeconds", _fadeSeconds);
    if (f.contains("_fade")) ctx.ResolveComponent(f["_fade"], _fade);
}

}  // namespace Torvik::Game
