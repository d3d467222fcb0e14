#pragma once
// The boot scene's loading bar and its timed hand-over to the garage, side by side.

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace Torvik::UI {
class Image;
}

namespace Torvik::Scenes {

class SceneLoader;

class GameInitializer : public Engine::Component {
public:
    static constexpr float TimeToLoad = 2.0f;
    static constexpr float StartValue = 0.0f;
    static constexpr float EndValue = 1.0f;

    void OnStart() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    Engine::ComponentRef<SceneLoader> _loader;
    Engine::ComponentRef<UI::Image> _progressBar;

private:
    Engine::Routine FillBar();
};

}  // namespace Torvik::Scenes
