#pragma once
// The real backend: records go into the queue file on the main thread (a few microseconds
// each) and an Uploader sends them from its worker thread.

#include "platform/analytics/AnalyticsBackend.h"
#include "platform/analytics/AnalyticsSettings.h"

#include <array>
#include <memory>
#include <mutex>
#include <string>

namespace Torvik::AnalyticsSdk {

class EventQueue;
class Transport;
class Uploader;

class QueuedBackend : public AnalyticsBackend {
public:
    /// Opens the queue file at `queuePath` (records left by an earlier run are sent first) and
    /// starts the uploader on `transport`. Nullptr and `error` when the file cannot be opened.
    static std::unique_ptr<QueuedBackend> Open(const std::string& queuePath, const AnalyticsSettings& settings,
                                               std::unique_ptr<Transport> transport, std::string* error);
    ~QueuedBackend() override;

    void Configure(Service service, std::string endpoint, std::string apiKey) override;
    std::string Refusal(Service service) const override;
    void SetLogging(bool enabled) override;
    /// Replaces both services' endpoints for this run.
    void OverrideEndpoint(const std::string& endpoint);

    /// A clean exit: sends what waits for at most `seconds` (capped at one second), then stops
    /// the uploader. What is not sent stays in the file for the next run.
    void Shutdown(double seconds);

    /// Records in the queue, as this backend counts them.
    std::int64_t Waiting() const;
    const std::string& QueuePath() const;

protected:
    bool Keep(Service service, const std::string& id, std::int64_t createdMs, std::string line) override;
    void SharingChanged(bool allowed) override;

private:
    QueuedBackend() = default;

    UploadSettings _settings;
    std::unique_ptr<EventQueue> _queue;  // the main thread's connection
    std::unique_ptr<Uploader> _uploader;
    mutable std::mutex _targetsMutex;
    std::array<std::string, ServiceCount> _endpoints, _keys;
    std::string _override;
    std::int64_t _counted = 0;  // rows in the file as of the last count, plus pushes, minus drops
    std::int64_t _removedAtCount = 0;
};

}  // namespace Torvik::AnalyticsSdk
