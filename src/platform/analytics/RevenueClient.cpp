#include "platform/analytics/RevenueClient.h"

#include "platform/analytics/AnalyticsBackend.h"
#include "platform/analytics/CurlTransport.h"

#include <future>
#include <mutex>
#include <vector>

namespace Torvik::AnalyticsSdk {

namespace {

std::mutex s_checksMutex;
std::vector<std::future<void>> s_checks;

DependencyStatus Check() {
    AnalyticsBackend* backend = AnalyticsBackend::Current();
    if (!backend || !backend->SharingAllowed()) return DependencyStatus::UnavailableDisabled;
    if (!CurlTransport::HasTls()) return DependencyStatus::UnavailableMissing;
    if (!backend->Refusal(Service::Revenue).empty()) return DependencyStatus::UnavailableInvalid;
    return DependencyStatus::Available;
}

}  // namespace

std::string_view ToString(DependencyStatus status) noexcept {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    }
    return "";
}

void RevenueClient::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    std::lock_guard lock(s_checksMutex);
    std::erase_if(s_checks, [](std::future<void>& f) {
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    s_checks.push_back(std::async(std::launch::async, [continuation = std::move(continuation)] {
        const DependencyStatus status = Check();
        if (continuation) continuation(status);
    }));
}

void RevenueClient::WaitForChecks() {
    std::vector<std::future<void>> running;
    {
        std::lock_guard lock(s_checksMutex);
        running.swap(s_checks);
    }
    for (auto& f : running) f.wait();
}

const App* RevenueClient::DefaultInstance() {
    static const App app{"[DEFAULT]"};
    return &app;
}

void RevenueClient::LogEvent(std::string_view name, const Parameters& parameters) {
    AnalyticsBackend* backend = AnalyticsBackend::Current();
    if (!backend) return;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& p : parameters) {
        if (const auto* text = std::get_if<std::string>(&p.Value))
            list.push_back({{"name", p.Name}, {"type", "text"}, {"value", *text}});
        else
            list.push_back({{"name", p.Name}, {"type", "double"}, {"value", std::get<double>(p.Value)}});
    }
    backend->Record(Service::Revenue, name, {{"parameters", std::move(list)}});
}

}  // namespace Torvik::AnalyticsSdk
