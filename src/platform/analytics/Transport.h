#pragma once
// How a batch reaches a service: one POST, answered or not. The uploader's only way out;
// tests put a fake in its place.

#include <functional>
#include <string>
#include <vector>

namespace Torvik::AnalyticsSdk {

struct PostRequest {
    std::string Url;
    std::string ApiKey;
    std::string Body;  // JSON lines
    std::vector<std::pair<std::string, std::string>> Headers;  // besides the key and the content type
    double ConnectTimeoutSeconds = 5.0;
    double TimeoutSeconds = 15.0;
};

struct PostResponse {
    /// The HTTP status; 0 when no answer came (refused, timed out, aborted, TLS failure).
    long Status = 0;
    /// Why no answer came, for the log.
    std::string Error;
    std::string Body;
};

class Transport {
public:
    virtual ~Transport() = default;
    /// Sends the request and waits for its answer. `abort` is asked often (at least every 50 ms)
    /// while waiting; once it says true the request is given up and Status is 0.
    virtual PostResponse Post(const PostRequest& request, const std::function<bool()>& abort) = 0;
};

}  // namespace Torvik::AnalyticsSdk
