#pragma once
// The one component through which the game asks for ads. Until the mediation
// controller is in, interstitials are never ready: every offer takes the
// not-ready branch (callback, release the held-back scene, false).

#include "platform/engine/Component.h"

#include <functional>

namespace Torvik::Scenes {
class SceneTransition;
}

namespace Torvik::Ads {

class AdInitializator : public Engine::Component {
public:
    /// Offers an interstitial now; true when one was shown. The callback runs before this returns.
    bool TryShowInterstitial(const std::function<void()>& callback = {});

    void OnStart() override;

private:
    void ChangeScene();

    Scenes::SceneTransition* _sceneTransition = nullptr;
};

}  // namespace Torvik::Ads
