#include "platform/analytics/RecordingBackend.h"

#include "platform/analytics/EndpointPolicy.h"

namespace Torvik::AnalyticsSdk {

void RecordingBackend::Configure(Service service, std::string endpoint, std::string apiKey) {
    std::lock_guard lock(_mutex);
    const int i = static_cast<int>(service);
    _endpoints[i] = std::move(endpoint);
    _keys[i] = std::move(apiKey);
    ++_configured[i];
}

std::string RecordingBackend::Refusal(Service service) const {
    std::lock_guard lock(_mutex);
    const int i = static_cast<int>(service);
    std::string refusal = EndpointPolicy::Refusal(_endpoints[i]);
    if (refusal.empty() && _keys[i].empty()) refusal = "no API key is set";
    return refusal;
}

std::vector<nlohmann::json> RecordingBackend::Records(std::string_view name) const {
    std::vector<nlohmann::json> out;
    for (const auto& k : _kept)
        if (name.empty() || k.Record.value("name", "") == name) out.push_back(k.Record);
    return out;
}

std::vector<nlohmann::json> RecordingBackend::Records(Service service) const {
    std::vector<nlohmann::json> out;
    for (const auto& k : _kept)
        if (k.Svc == service) out.push_back(k.Record);
    return out;
}

std::string RecordingBackend::Endpoint(Service service) const {
    std::lock_guard lock(_mutex);
    return _endpoints[static_cast<int>(service)];
}

std::string RecordingBackend::ApiKey(Service service) const {
    std::lock_guard lock(_mutex);
    return _keys[static_cast<int>(service)];
}

int RecordingBackend::ConfigureCount(Service service) const {
    std::lock_guard lock(_mutex);
    return _configured[static_cast<int>(service)];
}

bool RecordingBackend::Keep(Service service, const std::string&, std::int64_t, std::string line) {
    _kept.push_back({service, nlohmann::json::parse(line)});
    return true;
}

void RecordingBackend::SharingChanged(bool allowed) {
    if (!allowed) _kept.clear();
}

}  // namespace Torvik::AnalyticsSdk
