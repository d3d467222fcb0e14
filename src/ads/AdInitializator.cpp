#include "ads/AdInitializator.h"

#include "scenes/SceneTransition.h"

namespace Torvik::Ads {

void AdInitializator::OnStart() { _sceneTransition = GetComponent<Scenes::SceneTransition>(); }

bool AdInitializator::TryShowInterstitial(const std::function<void()>& callback) {
    // Stand-in until the mediation controller lands: nothing is ever ready.
    if (callback) callback();
    ChangeScene();
    return false;
}

void AdInitializator::ChangeScene() {
    if (_sceneTransition) _sceneTransition->AllowSceneActivation();
}

}  // namespace Torvik::Ads
