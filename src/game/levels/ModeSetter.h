#pragma once
// Turns on the levels' objects or the free mode's objects of the driving scene,
// by the mode the menu stored.

#include "core/SavedKeys.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

#include <string>
#include <vector>

namespace Torvik::Game {

class ModeSetter : public Engine::Component {
public:
    void OnWake() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    std::vector<Engine::ObjectRef> _levelsAssets;
    std::vector<Engine::ObjectRef> _freemodeAssets;
    const std::string _modePrefName{SavedKeys::CurrentSceneKey};
    const std::string _defaultMode = "Levels";

private:
    void SetMode();
    static void SetActive(const std::vector<Engine::ObjectRef>& objects, bool active);

    std::vector<std::vector<Engine::ObjectRef>> _allAssets;
};

}  // namespace Torvik::Game
