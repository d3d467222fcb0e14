/*
 * Runs a fixed pool of small mesh objects as puffs that fly, change size and change colour.
 * Configure has to come before OnWake, which builds the pool and the materials from the fields;
 * later changes to the colours, MaxParticles or WorldSpace rebuild nothing. Play and OnUpdate both
 * emit through Emit, which hands free slots to Spawn. OnUpdate then ages and moves the live
 * particles, and Place writes their state to their objects.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/engine/Template.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShape.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Torvik::Render {

using Engine::Vec3;

namespace {
// One coarse sphere for every system, so particles of different systems batch together too.
std::shared_ptr<Mesh> Puff() {
    // The weak pointer does not keep the sphere alive: it goes with the last system that holds it,
    // and the next call builds a new one.
    static std::weak_ptr<Mesh> shared;
    auto mesh = shared.lock();
    if (!mesh) shared = mesh = Meshes::Sphere(8, 6);
    return mesh;
}
}  // namespace

void ParticleSystem::OnWake() {
    if (!_mesh) _mesh = Puff();
    // Coarse shapes are enough for a puff; the colour over life in a few shared steps.
    _steps.clear();
    for (int k = 0; k < ColorSteps; ++k) {
        auto m = std::make_shared<Material>();
        if (auto* unlit = Shader::Find("Unlit")) m->SetShader(*unlit);
        // The colour is taken at the middle of each step: with six steps t runs from 0.083 to
        // 0.917, so neither end colour is reached exactly.
        float t = (k + 0.5f) / ColorSteps;
        m->SetColor(StartColor + (EndColor - StartColor) * t);
        m->SetTransparent(true);
        _steps.push_back(std::move(m));
    }
    const float share = std::clamp(GraphicsQuality::Current().ParticleShare, 0.0f, 1.0f);
    // At least one slot, even with a share of 0; 32 particles at a share of 0.5 make 16.
    const int count = std::max(1, static_cast<int>(std::lround(MaxParticles * share)));
    Engine::SceneObject* parent = &Object();
    if (WorldSpace) {
        _holder = &Object().GetScene().CreateObject(Object().Name() + " Particles");
        parent = _holder;
    }
    _particles.assign(count, Particle{});
    for (int i = 0; i < count; ++i) {
        auto& o = Object().GetScene().CreateObject("Particle", parent);
        o.AddComponent<MeshShape>(_mesh);
        o.AddComponent<MeshRenderer>(_steps[0]);
        o.SetActive(false);
        _particles[i].Object = &o;
    }
}

void ParticleSystem::OnStart() {
    if (PlayOnStart) Play();
}

void ParticleSystem::Play() {
    _emitting = true;
    _playedFor = 0.0f;
    _emitted = 0.0f;
    Emit(Burst);
}

void ParticleSystem::Stop() { _emitting = false; }

int ParticleSystem::AliveCount() const {
    return static_cast<int>(std::count_if(_particles.begin(), _particles.end(), [](const Particle& p) { return p.Alive; }));
}

void ParticleSystem::Emit(int count) {
    for (auto& p : _particles) {
        if (count <= 0) break;
        if (p.Alive) continue;
        Spawn(p);
        --count;
    }
}

void ParticleSystem::Spawn(Particle& p) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // A direction in the cone of `Spread` degrees around the emitter's up axis.
    const float cosMax = std::cos(glm::radians(std::clamp(Spread, 0.0f, 180.0f)));
    // Drawing the height evenly between cosMax and 1 spreads the directions evenly over the cap of
    // the sphere; an even angle would crowd them round the axis. Spread is the half angle: 0 gives
    // straight up, 90 a half sphere.
    const float z = cosMax + (1.0f - cosMax) * unit(_random);
    const float phi = unit(_random) * 6.2831853f;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    Vec3 local(r * std::cos(phi), z, r * std::sin(phi));
    const float speed = Speed.x + (Speed.y - Speed.x) * unit(_random);
    const auto& t = GetTransform();
    p.Alive = true;
    p.Age = 0.0f;
    // No step has this number, so Place sets the material even when a reused object still wears
    // the last colour of its former life.
    p.Step = -1;
    if (WorldSpace) {
        p.Position = t.Position();
        p.Velocity = t.Rotation() * local * speed;
    } else {
        p.Position = Vec3(0.0f);
        p.Velocity = local * speed;
    }
    p.Object->SetActive(true);
    Place(p);
}

void ParticleSystem::Place(Particle& p) {
    const float life = std::clamp(p.Age / std::max(Lifetime, 1e-3f), 0.0f, 1.0f);
    auto& t = p.Object->GetTransform();
    if (WorldSpace) t.SetPosition(p.Position);
    else t.SetLocalPosition(p.Position);
    const float size = Size.x + (Size.y - Size.x) * life;
    t.SetLocalScale(Vec3(std::max(size, 0.0f)));
    // At life 1 the product is 6, one past the last material, hence the min; life 0.5 gives step
    // 3.
    const int step = std::min(ColorSteps - 1, static_cast<int>(life * ColorSteps));
    if (step != p.Step) {
        p.Step = step;
        if (auto* renderer = p.Object->GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(_steps[step]);
    }
}

void ParticleSystem::OnUpdate() {
    const float dt = Engine::Time::DeltaTime();
    if (_emitting) {
        _playedFor += dt;
        if (!Loop && _playedFor >= Duration) _emitting = false;
        else {
            // The fraction carries over: a rate of 10 at 0.016 s adds 0.16 a frame, so the seventh
            // frame emits one and keeps 0.12. The whole part is taken off even when the pool is
            // full, so no backlog builds up.
            _emitted += Rate * dt;
            const int whole = static_cast<int>(_emitted);
            _emitted -= whole;
            Emit(whole);
        }
    }
    for (auto& p : _particles) {
        if (!p.Alive) continue;
        p.Age += dt;
        if (p.Age >= Lifetime) {
            p.Alive = false;
            p.Object->SetActive(false);
            continue;
        }
        p.Velocity.y += Gravity * dt;
        p.Position += p.Velocity * dt;
        Place(p);
    }
}

// Unlike Stop, this ends the live particles at once. World-space ones are not below the emitter,
// so they have to be switched off here one by one.
void ParticleSystem::OnDisabled() {
    _emitting = false;
    for (auto& p : _particles) {
        p.Alive = false;
        if (p.Object && !p.Object->IsDestroyPending()) p.Object->SetActive(false);
    }
}

void ParticleSystem::OnDestroyed() {
    // World-space particles live outside the emitter's tree: they go with it.
    if (_holder && !_holder->IsDestroyPending()) Engine::SceneObject::Destroy(_holder);
    _holder = nullptr;
    _particles.clear();
}

// Fields left out keep their values. The pairs are read with at(), which throws when an entry is
// missing. Any "space" other than "local" means world.
void ParticleSystem::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    Rate = f.value("rate", Rate);
    Burst = f.value("burst", Burst);
    Lifetime = f.value("lifetime", Lifetime);
    if (f.contains("speed")) Speed = {f["speed"].at(0).get<float>(), f["speed"].at(1).get<float>()};
    if (f.contains("size")) Size = {f["size"].at(0).get<float>(), f["size"].at(1).get<float>()};
    if (f.contains("colors")) {
        StartColor = Engine::JsonColor(f["colors"].at(0), StartColor);
        EndColor = Engine::JsonColor(f["colors"].at(1), EndColor);
    }
    Spread = f.value("spread", Spread);
    Gravity = f.value("gravity", Gravity);
    if (f.contains("space")) WorldSpace = f["space"].get<std::string>() != "local";
    MaxParticles = std::max(1, f.value("maxParticles", MaxParticles));
    PlayOnStart = f.value("playOnStart", PlayOnStart);
    Loop = f.value("loop", Loop);
    Duration = f.value("duration", Duration);
    if (f.contains("mesh")) {
        const std::string mesh = f["mesh"].get<std::string>();
        _mesh = mesh == "box" ? Meshes::Box() : mesh == "quad" ? Meshes::Quad() 
                                                                  : Puff();
    }
}

}  // namespace Torvik::Render
