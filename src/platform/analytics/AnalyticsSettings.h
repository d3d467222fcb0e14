#pragma once
// Where the analytics services are and how records travel to them. Read from
// content/settings/analytics.json; a missing key keeps its default.
//
//   {"events":  {"endpoint": "https://…/v1/batch", "apiKey": "5e1f…"},
//    "revenue": {"endpoint": "https://…/v1/batch", "apiKey": "b3c9…"},
//    "upload":  {"batchSize": 20, "batchAgeSeconds": 5, "maxQueuedEvents": 5000,
//                "retryBaseSeconds": 1, "retryMaxSeconds": 120, "connectTimeoutSeconds": 5,
//                "requestTimeoutSeconds": 15, "exitFlushSeconds": 0.8}}

#include "platform/analytics/AnalyticsValues.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace Torvik::AnalyticsSdk {

struct ServiceSettings {
    /// https, or http to a loopback address (EndpointPolicy).
    std::string Endpoint;
    /// Sent in the X-Api-Key header; never logged in full.
    std::string ApiKey;
};

struct UploadSettings {
    /// A batch leaves once this many records wait...
    int BatchSize = 20;
    /// ...or once the oldest waiting record is this old (real seconds).
    double BatchAgeSeconds = 5.0;
    /// Past this many waiting records the oldest are dropped (and counted).
    int MaxQueuedEvents = 5000;
    /// Backoff after a failed batch: RetryBaseSeconds * 2^(failures - 1), at most RetryMaxSeconds,
    /// each wait drawn between half and all of that.
    double RetryBaseSeconds = 1.0;
    double RetryMaxSeconds = 120.0;
    double ConnectTimeoutSeconds = 5.0;
    double RequestTimeoutSeconds = 15.0;
    /// What a clean exit may spend sending what is left; never more than one second.
    double ExitFlushSeconds = 0.8;
};

struct AnalyticsSettings {
    static constexpr double MaxExitFlushSeconds = 1.0;

    ServiceSettings Events;
    ServiceSettings Revenue;
    UploadSettings Upload;

    const ServiceSettings& For(Service service) const { return service == Service::Events ? Events : Revenue; }

    static AnalyticsSettings FromJson(const nlohmann::json& fields);
    /// The content file; defaults (no endpoints, so nothing is sent) and an error in the log when
    /// it cannot be read.
    static AnalyticsSettings Load(std::string_view contentPath = "settings/analytics.json");
};

}  // namespace Torvik::AnalyticsSdk
