/*
 * Passes scene requests to the engine core, which keeps the builders, pending loads and listeners;
 * the class itself has no state. Load and LoadInBackground only record a request, while
 * LoadImmediately builds and activates the scene within the call. A scene must be registered
 * before it is asked for by name, or the request is logged and refused.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/detail/EngineCore.h"

namespace Torvik::Engine {

SceneLoad::SceneLoad(std::string name) : _name(std::move(name)) {}
// Defined here, where Scene is a complete type, because destroying the unique_ptr<Scene> member
// needs one.
SceneLoad::~SceneLoad() = default;

namespace {
detail::EngineCore& Core() { return detail::CoreOf(Engine::Current()); }
}

void SceneManager::Register(const std::string& name, SceneBuilder builder) { Core().Builders[name] = std::move(builder); }

bool SceneManager::IsRegistered(std::string_view name) { return Core().Builders.count(name) > 0; }

void SceneManager::Load(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene \"{}\" is not registered; staying in \"{}\".", name, ActiveName());
        return;
    }
    // Only one name is held, so a second Load before it is taken up replaces the first.
    Core().PendingLoad = std::string(name);
}

std::shared_ptr<SceneLoad> SceneManager::LoadInBackground(std::string_view name, bool allowActivation) {
    if (!IsRegistered(name)) {
        Log::Error("Scene \"{}\" is not registered; staying in \"{}\".", name, ActiveName());
        return nullptr;
    }
    auto load = std::make_shared<SceneLoad>(std::string(name));
    load->SetActivationAllowed(allowActivation);
    // The core and the caller share this object, so the caller can still allow activation later.
    Core().BackgroundLoads.push_back(load);
    return load;
}

bool SceneManager::LoadImmediately(std::string_view name) {
    auto scene = Core().BuildScene(std::string(name));
    if (!scene) {
        Log::Error("Scene \"{}\" is not registered or could not be built.", name);
        return false;
    }
    Core().ActivateNow(std::move(scene));
    return true;
}

Scene* SceneManager::Active() {
    auto* e = Engine::TryCurrent();
    return e ? detail::CoreOf(*e).Active.get() : nullptr;
}

std::string SceneManager::ActiveName() {
    Scene* s = Active();
    return s ? s->Name() : std::string();
}

int SceneManager::AddActivatedListener(std::function<void(Scene&)> listener) {
    auto& c = Core();
    // The counter is raised first, so afterwards it equals the id just stored.
    c.ActivatedListeners.emplace_back(++c.NextListenerId, std::move(listener));
    return c.NextListenerId;
}

void SceneManager::RemoveActivatedListener(int id) {
    std::erase_if(Core().ActivatedListeners, [id](const auto& p) { return p.first == id; });
}

}  // namespace Torvik::Engine
