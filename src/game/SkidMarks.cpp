#include "game/SkidMarks.h"

#include "platform/audio/SoundSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Torvik::Game {

Engine::SceneObject* SkidMarks::Skid() const {
    auto* o = skid.Get();
    return o && !o->IsDestroyPending() ? o : nullptr;
}

void SkidMarks::OnUpdate() {
    std::erase_if(_fading, [](const Engine::ObjectRef& ref) {
        auto* o = ref.Get();
        if (!o || o->IsDestroyPending()) return true;
        auto* smoke = o->GetComponent<Render::ParticleSystem>();
        if (smoke && smoke->IsPlaying()) return false;
        Engine::SceneObject::Destroy(o);
        return true;
    });

    // A trail that went on its own (faded out, or recycled for a newer one) is no longer ours:
    // a skid still in progress lays a new one.
    if (!Skid()) skid = {};

    Physics::WheelHit hit;
    // A wheel in the air (or none set) has no slip to read: nothing changes this frame.
    if (!CorrespondingCollider || !CorrespondingCollider->GetGroundHit(hit)) return;
    if (debug) Engine::Log::Info("SkidMarks {}: sideways slip {:.3f}", Object().Name(), hit.SidewaysSlip);
    const float s = std::abs(hit.SidewaysSlip);
    if (s > onSlip) {
        if (skiding && Skid()) {
            LayOnGround(hit);  // the trail rides with the wheel and lays its marks as it goes
            return;
        }
        StartSkid();
        LayOnGround(hit);
        if (Skid() && !road.Get() && hit.Collider && hit.Collider->Object().CompareTag("Road") && roadFX) {
            Engine::Vec3 p;
            Engine::Quat q;
            CorrespondingCollider->GetWorldPose(p, q);
            road = &roadFX->Instantiate(p, q, &Object());
        }
        skiding = Skid() != nullptr;
    } else if (s <= offSlip) {
        if (auto* mark = skiding ? Skid() : nullptr) {
            // Finished: the marks stay in the world where they were laid, and the trail may be
            // recycled before the ones still being laid.
            if (auto* trail = _trail.Get()) trail->Emitting = false;
            mark->SetParent(nullptr, true);
        }
        skid = {};
        EndRoadEffect();
        skiding = false;
        if (skidSound && skidSound->IsPlaying()) skidSound->Stop();
    } else if (skiding) {
        LayOnGround(hit);
    }
}

void SkidMarks::LayOnGround(const Physics::WheelHit& hit) {
    // Where the tyre touches, a hair above the surface: laid at the wheel's rest height the
    // ribbon sinks into the road as the body rolls and the road hides it.
    if (auto* mark = Skid()) mark->GetTransform().SetPosition(hit.Point + hit.Normal * MarkLift);
}

void SkidMarks::StartSkid() {
    if (skidSound && !skidSound->IsPlaying()) skidSound->Play();
    if (!skidMarkPrefab) return;
    Engine::Vec3 p;
    Engine::Quat q;
    CorrespondingCollider->GetWorldPose(p, q);
    // On the ground under the wheel, not at its hub.
    p.y -= CorrespondingCollider->Radius();
    auto& mark = skidMarkPrefab->Instantiate(p, q, &Object());
    mark.SetName("skid");
    skid = &mark;
    _trail = mark.GetComponent<Render::TrailRenderer>();
}

void SkidMarks::EndRoadEffect() {
    auto* effect = road.Get();
    road = {};
    if (!effect || effect->IsDestroyPending()) return;
    if (auto* smoke = effect->GetComponent<Render::ParticleSystem>()) smoke->Stop();
    effect->SetParent(nullptr, true);
    _fading.push_back(effect);
}

void SkidMarks::OnDestroyed() {
    // The trail riding on the wheel goes with the car; the smoke left behind goes with us.
    if (!Object().GetScene().IsLive()) return;
    for (const auto& ref : _fading)
        if (auto* o = ref.Get(); o && !o->IsDestroyPending()) Engine::SceneObject::Destroy(o);
    _fading.clear();
}

void SkidMarks::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    onSlip = f.value("onSlip", onSlip);
    offSlip = f.value("offSlip", offSlip);
    debug = f.value("debug", debug);
    if (f.contains("CorrespondingCollider")) ctx.ResolveComponent(f["CorrespondingCollider"], CorrespondingCollider);
    if (f.contains("skidSound")) ctx.ResolveComponent(f["skidSound"], skidSound);
    if (f.contains("skidMarkPrefab")) skidMarkPrefab = Engine::Template::Get(f["skidMarkPrefab"].get<std::string>());
    if (f.contains("roadFX")) roadFX = Engine::Template::Get(f["roadFX"].get<std::string>());
}

}  // namespace Torvik::Game
