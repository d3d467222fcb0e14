/*
 * Turns the analytics settings file into an AnalyticsSettings value. Load reads the content file
 * and passes it to FromJson, which starts from the defaults and overwrites what the JSON supplies
 * in the expected type. Numbers are clamped to a fixed range, while endpoints and keys are copied
 * without a check.
 */
#include "platform/analytics/AnalyticsSettings.h"

#include "platform/engine/Log.h"
#include "platform/engine/Template.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Torvik::AnalyticsSdk {

namespace {

ServiceSettings ReadService(const nlohmann::json& j) {
    ServiceSettings s;
    if (!j.is_object()) return s;
    // The contains test has to come first: operator[] on a const json object requires the key to
    // exist.
    if (j.contains("endpoint") && j["endpoint"].is_string()) s.Endpoint = j["endpoint"].get<std::string>();
    if (j.contains("apiKey") && j["apiKey"].is_string()) s.ApiKey = j["apiKey"].get<std::string>();
    return s;
}

double Seconds(const nlohmann::json& j, const char* key, double def, double lo, double hi) {
    if (!j.contains(key) || !j[key].is_number()) return def;
    const double v = j[key].get<double>();
    // std::clamp would let a NaN through, so a value that is not finite falls back to the default.
    return std::isfinite(v) ? std::clamp(v, lo, hi) : def;
}

int Count(const nlohmann::json& j, const char* key, int def, int lo, int hi) {
    if (!j.contains(key) || !j[key].is_number_integer()) return def;
    // Clamped as long long before narrowing, so a large number cannot wrap: batchSize 5000000000
    // gives 1000, and 0 gives 1. A fractional 2.5 was already turned down above.
    return static_cast<int>(std::clamp<long long>(j[key].get<long long>(), lo, hi));
}

}  // namespace

AnalyticsSettings AnalyticsSettings::FromJson(const nlohmann::json& j) {
    AnalyticsSettings s;
    if (!j.is_object()) return s;
    if (j.contains("events")) s.Events = ReadService(j["events"]);
    if (j.contains("revenue")) s.Revenue = ReadService(j["revenue"]);
    if (j.contains("upload") && j["upload"].is_object()) {
        const auto& u = j["upload"];
        // o refers to s.Upload, so the default passed in each call is the struct's own initial
        // value.
        UploadSettings& o = s.Upload;
        o.BatchSize = Count(u, "batchSize", o.BatchSize, 1, 1000);
        o.BatchAgeSeconds = Seconds(u, "batchAgeSeconds", o.BatchAgeSeconds, 0.0, 3600.0);
        o.MaxQueuedEvents = Count(u, "maxQueuedEvents", o.MaxQueuedEvents, 1, 1000000);
        o.RetryBaseSeconds = Seconds(u, "retryBaseSeconds", o.RetryBaseSeconds, 0.01, 3600.0);
        // The lower bound is the base read just above, so keep this order: with base 10, a
        // configured maximum of 3 becomes 10.
        o.RetryMaxSeconds = Seconds(u, "retryMaxSeconds", o.RetryMaxSeconds, o.RetryBaseSeconds, 86400.0);
        o.ConnectTimeoutSeconds = Seconds(u, "connectTimeoutSeconds", o.ConnectTimeoutSeconds, 0.1, 300.0);
        o.RequestTimeoutSeconds = Seconds(u, "requestTimeoutSeconds", o.RequestTimeoutSeconds, 0.1, 600.0);
        o.ExitFlushSeconds = Seconds(u, "exitFlushSeconds", o.ExitFlushSeconds, 0.0, MaxExitFlushSeconds);
    }
    return s;
}

AnalyticsSettings AnalyticsSettings::Load(std::string_view contentPath) {
    const nlohmann::json file = Engine::SceneBuilderTools::ReadContent(contentPath);
    if (!file.is_object()) {
        Engine::Log::Error("Analytics settings \"{}\" cannot be read; nothing will be sent to the analytics services.",
                           contentPath);
        return {};
    }
    return FromJson(file);
}

}  // namespace Torvik::AnalyticsSdk
