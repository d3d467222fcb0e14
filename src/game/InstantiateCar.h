#pragma once
// Puts the car the garage selected into the driving scene, at the spawn point.

#include "core/SavedKeys.h"
#include "platform/engine/Component.h"

#include <string>
#include <vector>

namespace Torvik::Engine {
class Template;
class Transform;
}  // namespace Torvik::Engine

namespace Torvik::Game {

class InstantiateCar : public Engine::Component {
public:
    static constexpr std::string_view CarIndexKey = SavedKeys::CarIndexKey;

    /// The car templates of a folder that carry a vehicle controller, in folder order.
    static std::vector<const Engine::Template*> CarList(const std::string& folder);

    void OnStart() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    std::string _carPrefabsFolderPath = "Prefabs/Cars";
    Engine::Transform* spawnTransform = nullptr;
    /// The car made at start (for the scene's tools; the game does not keep it).
    Engine::SceneObject* Spawned() const { return _spawned; }

private:
    Engine::SceneObject* _spawned = nullptr;
};

}  // namespace Torvik::Game
