#include "platform/analytics/QueuedBackend.h"

#include "platform/analytics/EndpointPolicy.h"
#include "platform/analytics/EventQueue.h"
#include "platform/analytics/Transport.h"
#include "platform/analytics/Uploader.h"
#include "platform/engine/Log.h"

#include <algorithm>

namespace Torvik::AnalyticsSdk {

using Engine::Log;

std::unique_ptr<QueuedBackend> QueuedBackend::Open(const std::string& queuePath, const AnalyticsSettings& settings,
                                                   std::unique_ptr<Transport> transport, std::string* error) {
    std::unique_ptr<QueuedBackend> b(new QueuedBackend());
    b->_settings = settings.Upload;
    b->_queue = EventQueue::Open(queuePath, error);
    if (!b->_queue) return nullptr;
    auto uploaderQueue = EventQueue::Open(queuePath, error);
    if (!uploaderQueue) return nullptr;
    b->_counted = b->_queue->Count();
    b->_uploader = std::make_unique<Uploader>(std::move(uploaderQueue), std::move(transport), settings.Upload);
    return b;
}

QueuedBackend::~QueuedBackend() {
    // Without a Shutdown the uploader stops at once; what waits stays in the file.
    _uploader.reset();
}

void QueuedBackend::Configure(Service service, std::string endpoint, std::string apiKey) {
    {
        std::lock_guard lock(_targetsMutex);
        _endpoints[static_cast<int>(service)] = endpoint;
        _keys[static_cast<int>(service)] = apiKey;
    }
    _uploader->Configure(service, std::move(endpoint), std::move(apiKey));
}

std::string QueuedBackend::Refusal(Service service) const {
    std::lock_guard lock(_targetsMutex);
    const int i = static_cast<int>(service);
    const std::string refusal = EndpointPolicy::Refusal(_override.empty() ? _endpoints[i] : _override);
    if (!refusal.empty()) return refusal;
    if (_keys[i].empty()) return "no API key is set";
    return {};
}

void QueuedBackend::SetLogging(bool enabled) { _uploader->SetLogging(enabled); }

void QueuedBackend::OverrideEndpoint(const std::string& endpoint) {
    {
        std::lock_guard lock(_targetsMutex);
        _override = endpoint;
    }
    Log::Info("Analytics: every record goes to {} for this run (--analytics-endpoint).", endpoint);
    _uploader->OverrideEndpoint(endpoint);
}

void QueuedBackend::Shutdown(double seconds) {
    const double budget = std::clamp(seconds, 0.0, AnalyticsSettings::MaxExitFlushSeconds);
    _uploader->Stop(Uploader::Clock::now() +
                    std::chrono::duration_cast<Uploader::Clock::duration>(std::chrono::duration<double>(budget)));
}

std::int64_t QueuedBackend::Waiting() const { return _counted - (_uploader->Removed() - _removedAtCount); }

const std::string& QueuedBackend::QueuePath() const { return _queue->Path(); }

bool QueuedBackend::Keep(Service service, const std::string& id, std::int64_t createdMs, std::string line) {
    if (!_queue->Push(service, id, createdMs, line)) return false;
    ++_counted;
    const std::int64_t waiting = Waiting();
    if (waiting > _settings.MaxQueuedEvents) {
        // The service has been out of reach for long: the oldest go first, counted (the
        // uploader names the count in the log and sends it with the next batch). A few more go
        // than needed, so a full queue does not cost every later record a second transaction.
        const std::int64_t slack = std::max<std::int64_t>(1, _settings.MaxQueuedEvents / 100);
        _counted -= _queue->DropOldest(static_cast<int>(waiting - _settings.MaxQueuedEvents + slack - 1));
    }
    if (waiting % _settings.BatchSize == 0) _uploader->Nudge();
    return true;
}

void QueuedBackend::SharingChanged(bool allowed) {
    _uploader->SetPaused(!allowed);
    if (allowed) return;
    // Turned off: what was waiting is not sent later either.
    if (_queue->Clear()) {
        _counted = 0;
        _removedAtCount = _uploader->Removed();
    }
    Log::Info("Analytics: sharing is off; nothing is recorded or sent, and the queue is emptied.");
}

}  // namespace Torvik::AnalyticsSdk
