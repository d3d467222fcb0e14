#pragma once
// The headless backend: keeps every record in memory, parsed, and sends nothing. For tests
// that look at what the clients recorded without a queue file or a network.

#include "platform/analytics/AnalyticsBackend.h"

#include <array>
#include <mutex>
#include <string>
#include <vector>

namespace Torvik::AnalyticsSdk {

class RecordingBackend : public AnalyticsBackend {
public:
    struct Kept {
        Service Svc;
        nlohmann::json Record;
    };

    void Configure(Service service, std::string endpoint, std::string apiKey) override;
    std::string Refusal(Service service) const override;

    /// Records kept so far, oldest first; `name` narrows them to one event name. Main thread.
    std::vector<nlohmann::json> Records(std::string_view name = {}) const;
    std::vector<nlohmann::json> Records(Service service) const;
    std::string Endpoint(Service service) const;
    std::string ApiKey(Service service) const;
    int ConfigureCount(Service service) const;
    void Clear() { _kept.clear(); }

protected:
    bool Keep(Service service, const std::string& id, std::int64_t createdMs, std::string line) override;
    void SharingChanged(bool allowed) override;

private:
    std::vector<Kept> _kept;
    mutable std::mutex _mutex;  // the targets may be set from any thread
    std::array<std::string, ServiceCount> _endpoints, _keys;
    std::array<int, ServiceCount> _configured{};
};

}  // namespace Torvik::AnalyticsSdk
