#pragma once
// A boot component that only performs the timed hand-over to the garage, without a bar.

#include "platform/engine/Component.h"

namespace Torvik::Scenes {

class SceneLoader;

class MainSceneLoader : public Engine::Component {
public:
    static constexpr int Time = 2;

    void OnStart() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    Engine::ComponentRef<SceneLoader> _loader;
};

}  // namespace Torvik::Scenes
