#pragma once
// A particle emitter: puffs of smoke, sparks, bursts of confetti. Particles leave the
// emitter's object in a cone around its up axis, live for `lifetime` seconds, move with their
// speed and gravity and grow from the start to the end size while their colour runs from the
// start to the end colour.
//
// Each particle is a small mesh drawn by a MeshRenderer, so the renderer batches a system's
// particles into instanced draws and sorts them far to near with the other blended meshes.
// The colour over life is held in a few shared materials (ColorSteps), one per stretch of
// life, so the particles of one step share a material and draw together. The pool is fixed
// when the system wakes; a system that is full emits nothing more until a particle dies. The
// quality level's ParticleShare scales the pool (the lowest levels draw fewer particles).
//
// Content: {"type": "ParticleSystem", "rate": 20, "burst": 12, "lifetime": 1.0,
//   "speed": [2, 4], "size": [0.3, 0.9], "colors": ["#ffffffc0", "#80808000"],
//   "spread": 30, "gravity": -3, "space": "world" | "local", "maxParticles": 48,
//   "playOnStart": false, "loop": true, "duration": 1.0, "mesh": "sphere" | "box" | "quad"}
// rate: particles per second while playing; burst: particles at once when Play is called;
// loop false: emitting stops `duration` seconds after Play, the live particles finish.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <memory>
#include <random>
#include <vector>

namespace Torvik::Render {

class Material;
class Mesh;

class ParticleSystem : public Engine::Component {
public:
    static constexpr int ColorSteps = 6;

    float Rate = 10.0f;
    int Burst = 0;
    float Lifetime = 1.0f;
    Engine::Vec2 Speed{1.0f, 2.0f};
    Engine::Vec2 Size{0.3f, 0.6f};
    Engine::Vec4 StartColor{1.0f};
    Engine::Vec4 EndColor{1.0f, 1.0f, 1.0f, 0.0f};
    float Spread = 25.0f;
    float Gravity = 0.0f;
    bool WorldSpace = true;
    int MaxParticles = 32;
    bool PlayOnStart = false;
    bool Loop = true;
    float Duration = 1.0f;

    /// Starts emitting (the burst at once, then the rate); a playing system restarts its duration.
    void Play();
    /// Stops emitting; the live particles finish their lives.
    void Stop();
    /// Emitting, or particles still alive.
    bool IsPlaying() const { return _emitting || AliveCount() > 0; }
    bool IsEmitting() const { return _emitting; }
    /// Emits `count` particles now (as many as the pool has room for).
    void Emit(int count);
    int AliveCount() const;
    /// The pool size after the quality level's share.
    int Capacity() const { return static_cast<int>(_particles.size()); }

    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    struct Particle {
        Engine::SceneObject* Object = nullptr;
        Engine::Vec3 Position{0.0f};
        Engine::Vec3 Velocity{0.0f};
        float Age = 0.0f;
        bool Alive = false;
        int Step = -1;
    };
    void Spawn(Particle& p);
    void Place(Particle& p);

    std::vector<Particle> _particles;
    std::vector<std::shared_ptr<Material>> _steps;
    std::shared_ptr<Mesh> _mesh;
    Engine::SceneObject* _holder = nullptr;  // world space: the particles' parent at the scene root
    bool _emitting = false;
    float _emitted = 0.0f;  // fractional particles owed by the rate
    float _playedFor = 0.0f;
    std::mt19937 _random{12345u};
};

}  // namespace Torvik::Render
