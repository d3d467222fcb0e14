#pragma once
// Sends queued records to their services from a worker thread of its own; nothing here
// runs on the main thread apart from the setters, which only hand over values.
//
// A batch is up to BatchSize records of one service, oldest first, sent as JSON lines once
// BatchSize records wait or the oldest has waited BatchAgeSeconds. A batch leaves the queue
// only when the service accepts it (2xx). No answer, 408, 429 and 5xx are retried after an
// exponential backoff with jitter; 400, 413 and 422 say the batch itself is unacceptable,
// so it is dropped (counted, and named in the log) rather than block the queue for ever.
// Any other refusal (a wrong key, say) is retried like a failure: nothing is lost while
// the service is misconfigured. Batches go one at a time, so records arrive in order.

#include "platform/analytics/AnalyticsSettings.h"
#include "platform/analytics/AnalyticsValues.h"
#include "platform/analytics/EventQueue.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Torvik::AnalyticsSdk {

class Transport;

class Uploader {
public:
    using Clock = std::chrono::steady_clock;

    struct Stats {
        std::int64_t SentRecords = 0;
        std::int64_t SentBatches = 0;
        std::int64_t FailedPosts = 0;
        std::int64_t RejectedRecords = 0;
    };

    /// Starts the worker at once; it sends nothing for a service until Configure names it.
    Uploader(std::unique_ptr<EventQueue> queue, std::unique_ptr<Transport> transport, UploadSettings settings);
    /// Stops at once, sending nothing more.
    ~Uploader();
    Uploader(const Uploader&) = delete;
    Uploader& operator=(const Uploader&) = delete;

    /// Where `service`'s batches go and the key they carry. An endpoint EndpointPolicy refuses is
    /// logged and leaves the service unsent (its records wait). Any thread.
    void Configure(Service service, std::string endpoint, std::string apiKey);
    /// Replaces every service's endpoint for this run (--analytics-endpoint). Any thread.
    void OverrideEndpoint(std::string endpoint);
    /// Upload results and failures in the log at ordinary level (failures are always logged).
    void SetLogging(bool enabled);
    /// Paused, nothing is sent and a transfer under way is given up. Any thread.
    void SetPaused(bool paused);
    /// A full batch may be waiting: look now rather than at the next poll. Any thread, cheap.
    void Nudge();
    /// Sends what waits until `deadline`, then ends the worker. Skips sending when the last
    /// attempt failed (the service is unreachable: waiting for it would only delay the exit).
    /// Returns once the worker has ended: never later than the deadline plus one poll slice.
    void Stop(Clock::time_point deadline);

    Stats GetStats() const;
    /// Rows this uploader has taken out of the queue (sent or refused), for the queue's bound.
    std::int64_t Removed() const { return _removed.load(); }

private:
    struct Target {
        std::string Endpoint;
        std::string ApiKey;
        bool Usable = false;
    };

    void Run();
    bool SendOneBatch(std::unique_lock<std::mutex>& lock);
    bool ShouldAbort() const;  // lock held or not: reads atomics only
    ServiceMask SendableLocked() const;
    void UpdateTarget(Service service);

    std::unique_ptr<EventQueue> _queue;
    std::unique_ptr<Transport> _transport;
    const UploadSettings _settings;

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::array<Target, ServiceCount> _configured;
    std::array<Target, ServiceCount> _targets;  // what is used: configured, or the override
    std::string _override;
    bool _logging = false;
    bool _paused = false;
    bool _stopping = false;
    bool _nudged = false;
    Clock::time_point _deadline{};
    Clock::time_point _retryAt{};
    int _failures = 0;  // in a row
    std::int64_t _lastDropped = 0;
    Stats _stats;

    std::atomic<std::int64_t> _removed{0};
    std::atomic<bool> _abortNow{false};
    std::atomic<bool> _stopRequested{false};
    std::atomic<Clock::rep> _stopDeadline{0};
    std::thread _worker;
};

}  // namespace Torvik::AnalyticsSdk
