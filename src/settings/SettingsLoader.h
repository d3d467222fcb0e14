#pragma once
// Sits in each scene that has an ambient sound and a main camera with image effects. When the
// scene starts it plays or stops the ambient sound ("AmbientSound"), and switches the main
// camera's sun shafts ("Shaft") and bloom ("amplifyColor", which no control writes, so bloom
// starts off until the scene's settings panel starts). It is where the settings panel finds the
// ambient sound and the main camera.
//
// The image effects are the renderer's components on the camera's object, switched by enabling
// them; a camera without one is left alone.
//
// Content: {"type": "SettingsLoader", "AmbiantSound": "/City Ambience#SoundSource",
//           "mainCamera": "/Main Camera#Camera"}   (left out: the camera tagged "MainCamera")

#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"

namespace Torvik::Audio {
class SoundSource;
}

namespace Torvik::Menu {

class SettingsLoader : public Engine::Component {
public:
    Engine::ComponentRef<Audio::SoundSource> AmbiantSound;
    Engine::ComponentRef<Render::Camera> mainCamera;

    /// The main camera: the one set, else (once looked up) that of the object tagged "MainCamera".
    Render::Camera* MainCamera();
    /// Plays the ambient loop (from its start unless it plays already) or stops it.
    void PlayAmbient(bool on);
    /// Enables the main camera's effect of type Effect exactly when `on`; false when the camera
    /// carries no such effect.
    template <class Effect>
    bool SetEffect(bool on) {
        auto* camera = MainCamera();
        auto* effect = camera ? camera->Object().GetComponent<Effect>() : nullptr;
        if (effect) effect->SetEnabled(on);
        return effect != nullptr;
    }

    void OnStart() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;
};

}  // namespace Torvik::Menu
