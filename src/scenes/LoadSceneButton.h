#pragma once
// A control that loads a named scene at once, bypassing the transition, the ad and the saved state.

#include "platform/engine/Component.h"

#include <string>

namespace Torvik {

class LoadSceneButton : public Engine::Component {
public:
    void Load();
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    std::string _sceneName = "Scene2";
};

}  // namespace Torvik
