#pragma once
// The engine's side of the ad SDK: owns the network, installs it in the agent, and
// at the start of every frame delivers the notifications queued since the last
// frame, then lets the network move on (what it queues then arrives a frame later).

#include "platform/engine/Engine.h"

#include <memory>

namespace Torvik::AdsSdk {

class AdNetwork;

class AdsSdkSystem : public Engine::System {
public:
    explicit AdsSdkSystem(std::unique_ptr<AdNetwork> network);
    ~AdsSdkSystem() override;

    AdNetwork& Network() const { return *_network; }

    void BeginFrame() override;
    void SceneUnloading(Engine::Scene& scene) override;

private:
    std::unique_ptr<AdNetwork> _network;
};

}  // namespace Torvik::AdsSdk
