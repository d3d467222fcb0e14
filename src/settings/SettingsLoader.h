#pragma once
// Sits in each scene that has an ambient sound and a main camera with image effects. When the
// scene starts it plays or stops the ambient sound ("AmbientSound"), and switches the main
// camera's sun shafts ("Shaft") and bloom ("amplifyColor", which no control writes, so bloom
// starts off until the scene's settings panel starts). It is where the settings panel finds the
// ambient sound and the main camera.
//
// The image effects are the renderer's components on the camera's object, switched by enabling
// them; they are found by their content type names, so a camera without one is left alone.
//
// Content: {"type": "SettingsLoader", "AmbiantSound": "/City Ambience#SoundSource",
//           "mainCamera": "/Main Camera#Camera"}   (left out: the camera tagged "MainCamera")

#include "platform/engine/Component.h"

#include <string_view>

namespace Torvik::Audio {
class SoundSource;
}
namespace Torvik::Render {
class Camera;
}

namespace Torvik::Menu {

class SettingsLoader : public Engine::Component {
public:
    static constexpr std::string_view SunShaftsEffect = "SunShafts";
    static constexpr std::string_view ColorGradingEffect = "ColorGrading";
    static constexpr std::string_view BloomEffect = "Bloom";

    Engine::ComponentRef<Audio::SoundSource> AmbiantSound;
    Engine::ComponentRef<Render::Camera> mainCamera;

    /// The main camera: the one set, else (once looked up) that of the object tagged "MainCamera".
    Render::Camera* MainCamera();
    /// Plays the ambient loop (from its start unless it plays already) or stops it.
    void PlayAmbient(bool on);
    /// Enables the effect of that type on the main camera's object exactly when `on`; false
    /// when the camera carries no such effect.
    bool SetEffect(std::string_view type, bool on);

    void OnStart() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;
};

}  // namespace Torvik::Menu
