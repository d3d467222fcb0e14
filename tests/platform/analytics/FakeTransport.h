#pragma once
// A transport that answers as the test says and remembers every request and when it came.

#include "platform/analytics/Transport.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace TorvikTest {

struct FakeService {
    using Answer = std::function<Torvik::AnalyticsSdk::PostResponse(const Torvik::AnalyticsSdk::PostRequest&,
                                                                    const std::function<bool()>& abort)>;
    std::mutex Mutex;
    std::condition_variable Posted;
    std::vector<Torvik::AnalyticsSdk::PostRequest> Requests;
    std::vector<std::chrono::steady_clock::time_point> Times;
    Answer Respond;  // default: 200

    /// Answers `status` to every request from now on.
    void AnswerStatus(long status) {
        std::lock_guard lock(Mutex);
        Respond = [status](const auto&, const auto&) { return Torvik::AnalyticsSdk::PostResponse{status, {}, {}}; };
    }
    bool WaitForRequests(size_t n, double seconds) {
        std::unique_lock lock(Mutex);
        return Posted.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return Requests.size() >= n; });
    }
    size_t Count() {
        std::lock_guard lock(Mutex);
        return Requests.size();
    }
};

class FakeTransport : public Torvik::AnalyticsSdk::Transport {
public:
    explicit FakeTransport(std::shared_ptr<FakeService> service) : _service(std::move(service)) {}
    Torvik::AnalyticsSdk::PostResponse Post(const Torvik::AnalyticsSdk::PostRequest& request,
                                            const std::function<bool()>& abort) override {
        FakeService::Answer respond;
        {
            std::lock_guard lock(_service->Mutex);
            _service->Requests.push_back(request);
            _service->Times.push_back(std::chrono::steady_clock::now());
            respond = _service->Respond;
        }
        _service->Posted.notify_all();
        return respond ? respond(request, abort) : Torvik::AnalyticsSdk::PostResponse{200, {}, {}};
    }

private:
    std::shared_ptr<FakeService> _service;
};

}  // namespace TorvikTest
