#pragma once
// The game's components on the simulated clock, with a fresh in-memory saved state.
// Scenes are built in code; a car is a vehicle controller with a rigid body on one object.

#include "app/GameRegistry.h"
#include "game/InstantiateCar.h"
#include "core/Event.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/input/InputDevices.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/SavedState.h"
#include "platform/store/Store.h"
#include "platform/vehicle/VehicleController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

namespace TorvikTest {

using namespace Torvik;
using Engine::Quat;
using Engine::Scene;
using Engine::SceneObject;
using Engine::Vec3;
using Store::SavedState;

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetStderrEnabled(false);
        store = Store::Store::OpenInMemory();
        SavedState::Use(store.get());
        App::RegisterGame();
        engine.AddBetweenFramesCallback([] { ReclaimRetiredHubLists(); });
    }
    void TearDown() override { Engine::Log::SetStderrEnabled(true); }

    /// Builds and loads a scene made in code; its components wake before this returns.
    static void Load(std::function<void(Scene&)> build, const std::string& name = "T") {
        Engine::SceneManager::Register(name, std::move(build));
        ASSERT_TRUE(Engine::SceneManager::LoadImmediately(name));
    }

    /// The marks the game finds a car by: a vehicle controller beside a rigid body.
    static SceneObject& MakeCar(Scene& s, Vec3 position = Vec3(0.0f), float yaw = 0.0f, bool gravity = false) {
        SceneObject& car = s.CreateObject("Car");
        car.SetTag("Player");
        car.GetTransform().SetPosition(position);
        car.GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
        auto& body = car.AddComponent<Physics::Rigidbody>();
        body.SetMass(1000.0f);
        body.SetUseGravity(gravity);
        car.AddComponent<Physics::BoxCollider>().SetSize({1.8f, 1.2f, 4.0f});
        Game::InstantiateCar::SendCarSpawned(car.AddComponent<Vehicle::VehicleController>());
        return car;
    }

    // Declared in this order so the scene goes (with the engine) before the store.
    struct StoreGuard {
        ~StoreGuard() { SavedState::Use(nullptr); }
    } storeGuard;
    std::unique_ptr<Store::Store> store;
    Engine::Engine engine;
};

/// The real driving scene of content/, in the levels mode.
class CityTest : public GameTest {
protected:
    /// Loads "City" at level `levelId` (zero-based) and runs until the car exists and every
    /// component has started.
    void LoadCity(int levelId) {
        engine.AddSystem<Input::InputDevices>(nullptr);
        engine.AddSystem<Physics::PhysicsWorld>();
        SavedState::SetString("CurrentScene", "Levels");
        SavedState::SetInt("LevelID", levelId);
        ASSERT_TRUE(Engine::SceneManager::LoadImmediately("City"));
        engine.RunFrames(3);
    }
    static SceneObject& Find(const std::string& path) {
        SceneObject* o = Engine::SceneManager::Active()->FindPath(path);
        if (!o) ADD_FAILURE() << "no object " << path;
        return *o;
    }
};

/// Heading of a direction in degrees, clockwise from +z, in (-180, 180].
inline float HeadingOf(const Vec3& v) { return glm::degrees(std::atan2(v.x, v.z)); }

/// A content folder of its own, for template files written by a test. Templates are cached
/// by path, so every folder made here has a name no other test uses.
class ContentFolder {
public:
    ContentFolder() {
        _root = std::filesystem::temp_directory_path() / ("torvik-game-tests-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_root);
        Engine::Paths::SetContentDirOverride(_root.string());
    }
    ~ContentFolder() {
        Engine::Paths::Reset();
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    /// A folder name not used before in this run.
    static std::string Unique(const std::string& stem) {
        static int counter = 0;
        return stem + std::to_string(++counter);
    }
    void Write(const std::string& relativePath, const std::string& json) {
        auto path = _root / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << json;
    }

private:
    std::filesystem::path _root;
};

}  // namespace TorvikTest
