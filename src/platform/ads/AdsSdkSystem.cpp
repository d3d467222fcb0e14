#include "platform/ads/AdsSdkSystem.h"

#include "platform/ads/AdNetwork.h"
#include "platform/ads/Agent.h"

namespace Torvik::AdsSdk {

AdsSdkSystem::AdsSdkSystem(std::unique_ptr<AdNetwork> network) : _network(std::move(network)) {
    Agent::Instance().DiscardPending();
    Agent::Instance().Use(_network.get());
}

AdsSdkSystem::~AdsSdkSystem() {
    auto& agent = Agent::Instance();
    if (agent.Network() == _network.get()) {
        agent.Use(nullptr);
        agent.DiscardPending();
    }
}

void AdsSdkSystem::BeginFrame() {
    // Deliver first: a notification queued during this frame's tick reaches the game a frame
    // later, after components started this frame have subscribed.
    Agent::Instance().DeliverPending();
    _network->Tick();
}

void AdsSdkSystem::SceneUnloading(Engine::Scene& scene) { _network->SceneUnloading(scene); }

}  // namespace Torvik::AdsSdk
