#pragma once
// An obstacle that counts the car's touches (cones, barriers): each contact that starts with
// a collider tagged "Player" counts once, unless the last one counted was less than the
// cooldown ago. Each counted touch adds 1 to the saved "TotalCollisions" (the key the game
// installs in KitKeys) and tells the level manager.
//
// Content: "cooldown": game s (1.0)   "tag": "Player"
//          "levelManager": "path#LevelManager" (absent: the first in the scene, if any)

#include "platform/engine/Component.h"

#include <string>

namespace Torvik::Vehicle {

class LevelManager;

class CollisionItem : public Engine::Component {
public:
    int Touches() const { return _touches; }

    void OnCollisionEntered(const Physics::Collision& collision) override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    float _cooldown = 1.0f;
    std::string _tag = "Player";
    Engine::ComponentRef<LevelManager> _manager;
    int _touches = 0;
    double _lastTouch = -1e9;
};

}  // namespace Torvik::Vehicle
