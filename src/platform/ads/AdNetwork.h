#pragma once
// The network behind the agent: the desktop's local network, or a fake in tests.
// A network answers the operations at once and reports everything else later by
// queuing notifications on the agent (Agent::Queue).

#include "platform/ads/AdTypes.h"
#include "platform/ui/UIRect.h"

#include <optional>
#include <string>
#include <vector>

namespace Torvik::Engine {
class Scene;
}

namespace Torvik::AdsSdk {

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual void Init(const std::string& appKey, const std::vector<AdUnit>& adUnits) = 0;
    virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo(const std::string& placementName) = 0;
    virtual void SetApplicationPaused(bool paused) = 0;
    virtual void ValidateIntegration() = 0;
    /// Where the banner sits on screen (window pixels, origin bottom-left, y up) while it is loaded
    /// and asked to display (a full-screen ad over it does not count); nothing otherwise.
    virtual std::optional<UI::Rect> BannerArea() const { return std::nullopt; }

    /// Once a frame, at its start, before the notifications queued so far are delivered.
    virtual void Tick() {}
    /// The active scene is about to be replaced (its objects are still alive).
    virtual void SceneUnloading(Engine::Scene& scene) {}
};

}  // namespace Torvik::AdsSdk
