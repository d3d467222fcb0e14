#pragma once
// The revenue analytics client: a dependency check that runs off the main thread, a default
// app object, and events with typed parameters. Its records go to the Revenue service through
// the installed AnalyticsBackend, in the same queue as the game's events.

#include "platform/analytics/AnalyticsValues.h"

#include <functional>
#include <string>
#include <string_view>

namespace Torvik::AnalyticsSdk {

/// The check's result; the first value means every dependency is there.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,  // analytics off (privacy setting, --no-analytics)
    UnavailableInvalid = 2,   // the revenue endpoint or key is unusable
    UnavailableMissing = 3,   // this libcurl cannot speak TLS
};

std::string_view ToString(DependencyStatus status) noexcept;

/// The client's default app object.
struct App {
    std::string Name;
};

class RevenueClient {
public:
    static constexpr std::string_view ProductName = "Torvik Revenue Analytics";

    /// Starts the check on a worker thread; `continuation` runs on that thread once it is done.
    /// It may run after the caller is gone: capture nothing that the caller owns alone.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
    /// Waits for the checks still running (before the backend goes, and in tests).
    static void WaitForChecks();

    static const App* DefaultInstance();

    /// Records the event with its parameters in the given order. Main thread.
    static void LogEvent(std::string_view name, const Parameters& parameters);
};

}  // namespace Torvik::AnalyticsSdk
