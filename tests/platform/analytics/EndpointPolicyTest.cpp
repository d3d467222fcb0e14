// Where records may go, and what of a key the log may show.
#include "platform/analytics/EndpointPolicy.h"

#include <gtest/gtest.h>

namespace Torvik::AnalyticsSdk {
namespace {

TEST(EndpointPolicyTest, HttpsAnywhereHttpOnlyToLoopback) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://events.torvik-drive.example/v1/batch", true},
        {"https://10.0.0.7:8443/v1/batch", true},
        {"http://127.0.0.1:8787/v1/batch", true},
        {"http://127.1.2.3/v1/batch", true},
        {"http://localhost:8787/v1/batch", true},
        {"http://[::1]:8787/v1/batch", true},
        {"HTTP://127.0.0.1/v1/batch", true},
        {"http://events.torvik-drive.example/v1/batch", false},
        {"http://10.0.0.7/v1/batch", false},
        {"http://127.0.0.1.attacker.example/v1/batch", false},
        {"http://1270.0.0.1/v1/batch", false},
        {"ftp://127.0.0.1/batch", false},
        {"https://user:secret@events.torvik-drive.example/v1/batch", false},
        {"events.torvik-drive.example/v1/batch", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(EndpointPolicy::Refusal(c.url).empty(), c.allowed) << c.url;
}

TEST(EndpointPolicyTest, MaskedKeyShowsTooLittleToUse) {
    const std::string key = "5e1f0a9c2b7d4e6f8a0c1e3b5d7f9a2c";
    const std::string masked = EndpointPolicy::MaskedKey(key);
    EXPECT_EQ(masked.rfind("5e1f", 0), 0u) << masked;
    EXPECT_EQ(masked.find(key.substr(4, 4)), std::string::npos) << masked;
    EXPECT_NE(masked.find("32"), std::string::npos) << masked;
    // A short key shows less of itself, never all of it.
    EXPECT_EQ(EndpointPolicy::MaskedKey("abc").find("abc"), std::string::npos);
}

}  // namespace
}  // namespace Torvik::AnalyticsSdk
