#pragma once
// The sink of ad revenue: starts the revenue client's dependency check when it starts and
// records one "ad_impression" for each ad impression that carries a revenue.
//
// Content: {"type": "RevenueAnalytics"}.

#include "core/HubConnection.h"
#include "platform/engine/Component.h"

#include <atomic>
#include <memory>
#include <string_view>

namespace Torvik::AdsSdk {
struct ImpressionData;
}
namespace Torvik::AnalyticsSdk {
struct App;
}

namespace Torvik::Analytics {

class RevenueAnalytics : public Engine::Component {
public:
    /// The start of each impression line in the log.
    static constexpr std::string_view LogLabel = "[RevenueAnalytics] ";
    /// How the revenue service knows the ad-mediation platform the game runs on.
    static constexpr std::string_view AdPlatform = "torvik_ads";
    static constexpr std::string_view ImpressionEvent = "ad_impression";
    static constexpr std::string_view Currency = "USD";

    void OnStart() override;
    void OnDestroyed() override;

    void AdImpressionSuccessEvent(const AdsSdk::ImpressionData& impressionData);

    /// The client's default app once the check has found every dependency; nothing reads it.
    const AnalyticsSdk::App* App() const { return _app->load(); }

private:
    void InitializeSdk();

    // Shared with the check's continuation, which runs on a worker thread and may finish after
    // this component is gone.
    std::shared_ptr<std::atomic<const AnalyticsSdk::App*>> _app =
        std::make_shared<std::atomic<const AnalyticsSdk::App*>>(nullptr);
    HubConnections _hubs;
};

}  // namespace Torvik::Analytics
