#pragma once
// A flat test ground with the proving-ground car on it, run on the simulated clock.

#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/RenderTypes.h"
#include "platform/vehicle/Vehicle.h"
#include "platform/vehicle/VehicleController.h"

#include <functional>

namespace Torvik::Vehicle::Testing {

using namespace Torvik::Engine;
using Torvik::Physics::BoxCollider;

class DrivingWorld {
public:
    /// `extra` adds objects to the scene after the ground and before the car.
    explicit DrivingWorld(std::function<void(Scene&)> extra = {}) {
        Paths::SetContentDirOverride(TORVIK_TEST_CONTENT_DIR);
        Clock().SetFrameStep(Time::FixedStep);  // one physics step per frame
        World = &engine.AddSystem<Physics::PhysicsWorld>();
        RegisterTypes();
        Render::RegisterTypes();  // the car's meshes, inert without a window
        Audio::RegisterTypes();   // its engine sound, which keeps time without a device
        SceneManager::Register("Drive", [extra](Scene& s) {
            SceneObject& ground = s.CreateObject("Ground");
            ground.SetTag("Road");
            ground.GetTransform().SetPosition({0, -0.5f, 0});
            ground.AddComponent<BoxCollider>().SetSize({2000, 1, 2000});
            if (extra) extra(s);
        });
        SceneManager::LoadImmediately("Drive");
    }
    ~DrivingWorld() { Paths::Reset(); }

    VehicleController& SpawnCar(const Vec3& position = {0, 0.1f, 0}, float yaw = 0.0f) {
        SceneObject& car = Template::Get("Prefabs/Proving/Car")->Instantiate(position, QuatFromEuler({0, yaw, 0}));
        Car = car.GetComponent<VehicleController>();
        engine.RunFrames(2);
        return *Car;
    }
    SimulatedClock& Clock() { return static_cast<SimulatedClock&>(engine.GetClock()); }
    /// Runs physics steps until `done` holds; returns the seconds it took, or -1.
    float RunUntil(const std::function<bool()>& done, float maxSeconds) {
        int frames = static_cast<int>(maxSeconds / Time::FixedStep);
        for (int i = 0; i < frames; ++i) {
            if (done()) return static_cast<float>(i) * Time::FixedStep;
            engine.RunFrame();
        }
        return done() ? maxSeconds : -1.0f;
    }
    void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds / Time::FixedStep + 0.5f)); }

    Engine::Engine engine;
    Physics::PhysicsWorld* World = nullptr;
    VehicleController* Car = nullptr;
};

}  // namespace Torvik::Vehicle::Testing
