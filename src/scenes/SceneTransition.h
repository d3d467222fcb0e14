#pragma once
// The animated move from one scene to the next: the closing clip plays while the
// next scene loads with its activation held back; when the clip ends an
// interstitial is offered and the next scene is let in at once. While a switch is
// pending the fade layer stops the pointer, so a click on the fading scene does nothing.
//
// Content: {"type":"SceneTransition","_fade":"/Transition/Fade#UIGroup"}

#include "platform/engine/Component.h"
#include "platform/engine/SceneManager.h"
#include "scenes/SceneEnum.h"

#include <memory>

namespace Torvik::Engine {
class Animator;
}
namespace Torvik::Ads {
class AdInitializator;
}
namespace Torvik::UI {
class UIGroup;
}

namespace Torvik::Scenes {

class SceneTransition : public Engine::Component {
public:
    static constexpr const char* SceneClosingTrigger = "SceneClosing";
    static constexpr const char* SceneOpeningTrigger = "SceneOpening";
    /// Name of the animation event that the closing clip calls at its end.
    static constexpr const char* AnimationOverEvent = "OnAnimationOver";

    /// Closing animation plus a held-back background load of `scene`; a later call replaces it.
    static void SwitchScene(SceneEnum scene);
    /// True while the current scene's transition holds a load of `scene` (from SwitchScene
    /// until the scene is replaced).
    static bool IsSwitchPendingTo(SceneEnum scene);
    /// Loads `scene` at once: no animation, no ad, no held-back activation.
    static void SwitchSceneQuickly(SceneEnum scene);
    /// Called by the closing animation when it ends.
    void OnAnimationOver();
    /// Lets the pending load of the current transition activate, if there is one.
    void AllowSceneActivation();

    void OnStart() override;
    void OnDestroyed() override;
    void OnAnimationEvent(std::string_view name) override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    /// The pending background load, for tests and tools.
    const std::shared_ptr<Engine::SceneLoad>& PendingLoad() const { return _loadingSceneOperation; }

    /// Set by the transition at start and cleared by it when destroyed.
    static SceneTransition* s_instance;
    static Engine::ComponentRef<Ads::AdInitializator> s_adInitializator;
    static bool s_shouldPlayOpeningAnimation;

private:
    Engine::Animator* _animator = nullptr;  // on this object
    std::shared_ptr<Engine::SceneLoad> _loadingSceneOperation;
    SceneEnum _loadingScene = SceneEnum::Garage;
    /// The layer the closing animation fades in; designer-set.
    Engine::ComponentRef<UI::UIGroup> _fade;
};

}  // namespace Torvik::Scenes
