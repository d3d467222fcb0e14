#pragma once
// Transport on libcurl: certificates and host names verified, no redirects (so an https
// endpoint cannot be turned into a plain one), only http and https, the key in X-Api-Key.

#include "platform/analytics/Transport.h"

namespace Torvik::AnalyticsSdk {

class CurlTransport : public Transport {
public:
    CurlTransport();
    ~CurlTransport() override;
    PostResponse Post(const PostRequest& request, const std::function<bool()>& abort) override;

    /// Whether this libcurl can speak TLS at all (the revenue client's dependency check).
    static bool HasTls();

private:
    void* _multi = nullptr;  // CURLM*, kept so connections are reused between batches
    void* _easy = nullptr;   // CURL*
};

}  // namespace Torvik::AnalyticsSdk
