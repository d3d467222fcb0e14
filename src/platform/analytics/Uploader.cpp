#include "platform/analytics/Uploader.h"

#include "platform/analytics/EndpointPolicy.h"
#include "platform/analytics/EventQueue.h"
#include "platform/analytics/Transport.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

namespace Torvik::AnalyticsSdk {

using Engine::Log;

namespace {

// How often the worker looks at the queue when nothing wakes it: new records and ageing
// batches are found within this.
constexpr auto PollInterval = std::chrono::milliseconds(250);
// A failing service is named in the log on the first failure and then every this many.
constexpr int FailureLogEvery = 10;

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool Retryable(long status) { return status == 0 || status == 408 || status == 429 || status >= 500; }
bool BatchRefused(long status) { return status == 400 || status == 413 || status == 422; }

std::string Outcome(const PostResponse& r) {
    if (r.Status == 0) return r.Error.empty() ? "no answer" : r.Error;
    return "HTTP " + std::to_string(r.Status);
}

}  // namespace

Uploader::Uploader(std::unique_ptr<EventQueue> queue, std::unique_ptr<Transport> transport, UploadSettings settings)
    : _queue(std::move(queue)), _transport(std::move(transport)), _settings(settings) {
    _lastDropped = _queue->Dropped();
    _worker = std::thread([this] { Run(); });
}

Uploader::~Uploader() {
    if (_worker.joinable()) Stop(Clock::now());
}

void Uploader::UpdateTarget(Service service) {
    const int i = static_cast<int>(service);
    Target t = _configured[i];
    if (!_override.empty()) t.Endpoint = _override;
    const std::string refusal = EndpointPolicy::Refusal(t.Endpoint);
    t.Usable = refusal.empty() && !t.ApiKey.empty();
    if (!refusal.empty() && !_configured[i].Endpoint.empty())
        Log::Error("Analytics: the {} service's endpoint \"{}\" is refused: {}. Its records wait in the queue.",
                   ToString(service), t.Endpoint, refusal);
    else if (refusal.empty() && t.ApiKey.empty())
        Log::Error("Analytics: the {} service has no API key; its records wait in the queue.", ToString(service));
    if (t.Usable && _logging && (t.Endpoint != _targets[i].Endpoint || t.ApiKey != _targets[i].ApiKey))
        Log::Info("Analytics: records for the {} service go to {} with key {}.", ToString(service), t.Endpoint,
                  EndpointPolicy::MaskedKey(t.ApiKey));
    _targets[i] = std::move(t);
}

void Uploader::Configure(Service service, std::string endpoint, std::string apiKey) {
    std::lock_guard lock(_mutex);
    _configured[static_cast<int>(service)] = {std::move(endpoint), std::move(apiKey), false};
    UpdateTarget(service);
    _wake.notify_all();
}

void Uploader::OverrideEndpoint(std::string endpoint) {
    std::lock_guard lock(_mutex);
    _override = std::move(endpoint);
    for (int i = 0; i < ServiceCount; ++i)
        if (!_configured[i].Endpoint.empty() || !_configured[i].ApiKey.empty()) UpdateTarget(static_cast<Service>(i));
    _wake.notify_all();
}

void Uploader::SetLogging(bool enabled) {
    std::lock_guard lock(_mutex);
    _logging = enabled;
}

void Uploader::SetPaused(bool paused) {
    std::lock_guard lock(_mutex);
    _paused = paused;
    _abortNow.store(paused || (_stopping && Clock::now() >= _deadline));
    _wake.notify_all();
}

void Uploader::Nudge() {
    std::lock_guard lock(_mutex);
    _nudged = true;
    _wake.notify_all();
}

void Uploader::Stop(Clock::time_point deadline) {
    // The worker gives up a transfer once the deadline has passed (it asks ShouldAbort).
    _stopDeadline.store(deadline.time_since_epoch().count());
    _stopRequested.store(true);
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _deadline = deadline;
        _wake.notify_all();
    }
    if (_worker.joinable()) _worker.join();
}

Uploader::Stats Uploader::GetStats() const {
    std::lock_guard lock(_mutex);
    return _stats;
}

bool Uploader::ShouldAbort() const {
    if (_abortNow.load()) return true;
    return _stopRequested.load() && Clock::now().time_since_epoch().count() >= _stopDeadline.load();
}

ServiceMask Uploader::SendableLocked() const {
    ServiceMask mask = 0;
    for (int i = 0; i < ServiceCount; ++i)
        if (_targets[i].Usable) mask |= MaskOf(static_cast<Service>(i));
    return mask;
}

void Uploader::Run() {
    std::unique_lock lock(_mutex);
    auto woken = [this] { return _nudged || _stopping || _paused; };
    for (;;) {
        if (_stopping) {
            // No flush into a service that is known to be down, nor past the deadline.
            if (Clock::now() >= _deadline || _paused || Clock::now() < _retryAt) break;
        } else if (_paused) {
            _wake.wait(lock, [this] { return !_paused || _stopping; });
            continue;
        } else if (Clock::now() < _retryAt) {
            _wake.wait_until(lock, _retryAt, [this] { return _stopping || _paused; });
            continue;
        }
        const ServiceMask mask = SendableLocked();
        // An empty read ends the exit flush only if it began after the stop: records queued
        // just before the stop may have been committed after an earlier read.
        const bool stoppingAtRead = _stopping;
        _nudged = false;
        lock.unlock();
        std::optional<std::int64_t> oldest;
        std::int64_t waiting = 0;
        if (mask != 0) {
            oldest = _queue->OldestCreatedMs(mask);
            if (oldest) waiting = _queue->Count(mask);
        }
        lock.lock();
        if (!oldest) {
            if (stoppingAtRead) break;
            if (_stopping) continue;
            _wake.wait_for(lock, PollInterval, woken);
            continue;
        }
        const std::int64_t dueInMs = static_cast<std::int64_t>(_settings.BatchAgeSeconds * 1000.0) - (NowMs() - *oldest);
        if (!_stopping && waiting < _settings.BatchSize && dueInMs > 0) {
            _wake.wait_for(lock, std::min<std::chrono::milliseconds>(std::chrono::milliseconds(dueInMs), PollInterval),
                           woken);
            continue;
        }
        SendOneBatch(lock);
    }
}

bool Uploader::SendOneBatch(std::unique_lock<std::mutex>& lock) {
    const ServiceMask mask = SendableLocked();
    lock.unlock();
    std::vector<EventQueue::Row> rows = _queue->Oldest(_settings.BatchSize, mask);
    if (rows.empty()) {
        lock.lock();
        return false;
    }
    const Service service = rows.front().Svc;
    // One service per batch: cut at the first record of another one.
    rows.erase(std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.Svc != service; }), rows.end());
    const std::int64_t dropped = _queue->Dropped();

    lock.lock();
    const Target target = _targets[static_cast<int>(service)];
    const bool logging = _logging;
    if (dropped > _lastDropped) {
        Log::Warning("Analytics: {} records were dropped unsent, oldest first, because the queue was full ({} in all).",
                     dropped - _lastDropped, dropped);
        _lastDropped = dropped;
    }
    lock.unlock();

    PostRequest request;
    request.Url = target.Endpoint;
    request.ApiKey = target.ApiKey;
    request.ConnectTimeoutSeconds = _settings.ConnectTimeoutSeconds;
    request.TimeoutSeconds = _settings.RequestTimeoutSeconds;
    if (dropped > 0) request.Headers.emplace_back("X-Dropped-Records", std::to_string(dropped));
    std::vector<std::int64_t> seqs;
    seqs.reserve(rows.size());
    for (const auto& r : rows) {
        request.Body += r.Record;
        request.Body += '\n';
        seqs.push_back(r.Seq);
    }

    const PostResponse response = _transport->Post(request, [this] { return ShouldAbort(); });
    const bool accepted = response.Status >= 200 && response.Status < 300;
    const bool refused = BatchRefused(response.Status);
    if (accepted) {
        _removed.fetch_add(_queue->Remove(seqs));
        _queue->Checkpoint();
    } else if (refused) {
        _removed.fetch_add(_queue->RemoveRejected(seqs));
    }

    lock.lock();
    if (accepted || refused) {
        if (_failures > 0 && logging)
            Log::Info("Analytics: {} accepts batches again after {} failed attempts.", target.Endpoint, _failures);
        _failures = 0;
        _retryAt = {};
    }
    if (accepted) {
        _stats.SentRecords += static_cast<std::int64_t>(rows.size());
        ++_stats.SentBatches;
        if (logging) Log::Info("Analytics: {} records for the {} service accepted by {}.", rows.size(), ToString(service),
                               target.Endpoint);
        return true;
    }
    if (refused) {
        _stats.RejectedRecords += static_cast<std::int64_t>(rows.size());
        Log::Error("Analytics: {} refused a batch of {} records for the {} service ({}: {}); they are dropped.",
                   target.Endpoint, rows.size(), ToString(service), Outcome(response), response.Body.substr(0, 200));
        return false;
    }
    if (ShouldAbort()) return false;  // given up on purpose: not the service's failure
    ++_stats.FailedPosts;
    ++_failures;
    const double ceiling =
        std::min(_settings.RetryMaxSeconds, _settings.RetryBaseSeconds * std::pow(2.0, std::min(_failures - 1, 30)));
    // Jitter spreads the retries of many players that failed together.
    thread_local std::mt19937_64 rng{std::random_device{}()};
    const double wait = std::uniform_real_distribution<double>(ceiling / 2.0, ceiling)(rng);
    _retryAt = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wait));
    if (!Retryable(response.Status) && (response.Status == 401 || response.Status == 403))
        Log::Error("Analytics: {} refused the API key {} ({}); records wait in the queue.", target.Endpoint,
                   EndpointPolicy::MaskedKey(target.ApiKey), Outcome(response));
    else if (_failures == 1 || _failures % FailureLogEvery == 0)
        Log::Warning("Analytics: a batch of {} records for the {} service to {} failed ({}); attempt {}, next in {:.1f} s.",
                     rows.size(), ToString(service), target.Endpoint, Outcome(response), _failures, wait);
    return false;
}

}  // namespace Torvik::AnalyticsSdk
