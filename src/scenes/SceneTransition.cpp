/*
 * Runs a scene change in two halves that meet in static state. SwitchScene blocks clicks, triggers
 * the closing clip and starts a load that may not activate yet; the clip's end event then offers
 * an ad and releases that load. The next scene's transition reads a static flag on start to learn
 * whether to play its opening clip.
 */
#include "scenes/SceneTransition.h"

#include "ads/AdInitializator.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/UIGroup.h"

#include <string>

namespace Torvik::Scenes {

using Engine::Log;

SceneTransition* SceneTransition::s_instance = nullptr;
Engine::ComponentRef<Ads::AdInitializator> SceneTransition::s_adInitializator;
// Static so that it survives the change of scene: the closing transition sets it and the next one
// to start consumes it.
bool SceneTransition::s_shouldPlayOpeningAnimation = false;

void SceneTransition::OnStart() {
    s_instance = this;
    s_adInitializator = GetComponent<Ads::AdInitializator>();
    _animator = GetComponent<Engine::Animator>();
    if (auto* fade = _fade.Get()) fade->BlocksPointer = false;
    else Log::Warning("Scene transition on \"{}\" has no _fade set; clicks reach the scene during a switch.",
                      Object().Path());
    // SwitchSceneQuickly does not set the flag, so a scene reached only that way starts without
    // the opening trigger.
    if (s_shouldPlayOpeningAnimation) {
        if (_animator) _animator->SetTrigger(SceneOpeningTrigger);
        s_shouldPlayOpeningAnimation = false;
    }
}

// If another transition has already started, s_instance is no longer this object and the statics
// are left to the newer one.
void SceneTransition::OnDestroyed() {
    // The statics must not outlive the scene they point into.
    if (s_instance == this) {
        s_instance = nullptr;
        s_adInitializator = {};
    }
}

void SceneTransition::OnAnimationEvent(std::string_view name) {
    if (name == AnimationOverEvent) OnAnimationOver();
}

void SceneTransition::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("_fade")) ctx.ResolveComponent(f["_fade"], _fade);
}

bool SceneTransition::IsSwitchPendingTo(SceneEnum scene) {
    // The operation must be tested too: _loadingScene starts as Garage, so the scene alone would
    // report a garage switch that nobody asked for.
    return s_instance && s_instance->_loadingSceneOperation && s_instance->_loadingScene == scene;
}

void SceneTransition::SwitchScene(SceneEnum scene) {
    std::string name(ToString(scene));
    if (!s_instance) {
        // Without a started transition there is nothing to animate or release;
        // load at once rather than leave the player stuck.
        Log::Error("No scene transition has started in scene \"{}\"; loading \"{}\" without animation.",
                   Engine::SceneManager::ActiveName(), name);
        SwitchSceneQuickly(scene);
        return;
    }
    // From the request on, the fading scene takes no more clicks: a second one would be a second request.
    if (auto* fade = s_instance->_fade.Get()) fade->BlocksPointer = true;
    if (s_instance->_animator) s_instance->_animator->SetTrigger(SceneClosingTrigger);
    else Log::Warning("Scene transition on \"{}\" has no animator; it waits for its release.", s_instance->Object().Path());
    // Activation stays off so that a load faster than the closing clip cannot cut the clip short.
    auto load = Engine::SceneManager::LoadInBackground(name, /*allowActivation=*/false);
    if (!load) return;
    s_instance->_loadingSceneOperation = std::move(load);
    s_instance->_loadingScene = scene;
}

void SceneTransition::SwitchSceneQuickly(SceneEnum scene) { Engine::SceneManager::Load(ToString(scene)); }

void SceneTransition::OnAnimationOver() {
    // Set before the load is released, because the next scene's OnStart reads it.
    s_shouldPlayOpeningAnimation = true;
    // A missing ad coordinator costs only the ad; the release below happens either way.
    if (auto* ads = s_adInitializator.Get()) ads->TryShowInterstitial();
    else Log::Warning("Scene transition on \"{}\" has no ad coordinator beside it.", Object().Path());
    AllowSceneActivation();
}

void SceneTransition::AllowSceneActivation() {
    if (s_instance && s_instance->_loadingSceneOperation) s_instance->_loadingSceneOperation->SetActivationAllowed(true);
}

}  // namespace Torvik::Scenes
