#pragma once
// The analytics services for one run of the program: opens the queue file in the data
// folder, installs the backend the clients record into, applies the player's privacy choice
// and the command line's endpoint, and at a clean exit closes the session and gives the
// uploader its short flush.

#include <memory>
#include <string>

namespace Torvik::AnalyticsSdk {
class QueuedBackend;
}

namespace Torvik::App {

class AnalyticsRun {
public:
    static constexpr const char* QueueFileName = "analytics-queue.db";

    /// `endpoint` non-empty replaces both services' endpoints. Call once the saved state is open.
    AnalyticsRun(const std::string& dataDir, const std::string& endpoint);
    /// Without Finish (an early exit), the uploader stops at once; what waits stays in the file.
    ~AnalyticsRun();
    AnalyticsRun(const AnalyticsRun&) = delete;
    AnalyticsRun& operator=(const AnalyticsRun&) = delete;

    /// A clean exit: the session's end is recorded, then what waits is sent for at most the
    /// content's flush time (never more than a second).
    void Finish();

private:
    std::unique_ptr<AnalyticsSdk::QueuedBackend> _backend;
    double _flushSeconds = 0.0;
};

}  // namespace Torvik::App
