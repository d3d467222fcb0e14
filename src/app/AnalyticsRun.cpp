/*
 * Owns the queued backend that the analytics clients record into. The constructor configures it
 * fully before making it current, and the destructor withdraws it before destroying it. If the
 * queue cannot be opened, _backend stays null and Finish does nothing.
 */
#include "app/AnalyticsRun.h"

#include "analytics/AnalyticsConsent.h"
#include "platform/analytics/AnalyticsSettings.h"
#include "platform/analytics/CurlTransport.h"
#include "platform/analytics/EventsClient.h"
#include "platform/analytics/QueuedBackend.h"
#include "platform/analytics/RevenueClient.h"
#include "platform/engine/Log.h"

namespace Torvik::App {

using namespace Torvik::AnalyticsSdk;

AnalyticsRun::AnalyticsRun(const std::string& dataDir, const std::string& endpoint) {
    const AnalyticsSettings settings = AnalyticsSettings::Load();
    _flushSeconds = settings.Upload.ExitFlushSeconds;
    std::string error;
    _backend = QueuedBackend::Open(dataDir + "/" + QueueFileName, settings, std::make_unique<CurlTransport>(), &error);
    if (!_backend) {
        Engine::Log::Error("Analytics: {}; nothing is recorded this run.", error);
        return;
    }
    // The revenue client has no set-up call of its own: its service is the build's setting.
    _backend->Configure(Service::Revenue, settings.Revenue.Endpoint, settings.Revenue.ApiKey);
    if (!endpoint.empty()) _backend->OverrideEndpoint(endpoint);
    // Applied before Use, so the saved choice already holds when the clients first reach this
    // backend.
    _backend->SetSharingAllowed(Analytics::AnalyticsConsent::Given());
    AnalyticsBackend::Use(_backend.get());
}

AnalyticsRun::~AnalyticsRun() {
    // The dependency checks run on worker threads, so they are waited for before the backend goes.
    RevenueClient::WaitForChecks();
    AnalyticsBackend::Use(nullptr);
    _backend.reset();
    EventsClient::Shared().Reset();
}

void AnalyticsRun::Finish() {
    if (!_backend) return;
    // Must precede Shutdown, or the session's end would miss the final flush.
    EventsClient::Shared().EndSession();
    RevenueClient::WaitForChecks();
    _backend->Shutdown(_flushSeconds);
}

}  // namespace Torvik::App
