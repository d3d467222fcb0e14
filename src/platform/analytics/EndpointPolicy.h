#pragma once
// What an analytics endpoint may be, and how an API key may appear in the log.

#include <string>
#include <string_view>

namespace Torvik::AnalyticsSdk {

class EndpointPolicy {
public:
    /// Empty when records may be sent to `url`; otherwise why not, in a few words that do not repeat
    /// the address (the caller names it where it helps).
    /// Allowed: https to any host; http only to a loopback address (127.0.0.0/8, ::1, localhost),
    /// for tests and local development. A URL with a user name or password is refused: the key
    /// travels in a header, never in the address.
    static std::string Refusal(std::string_view url);

    /// The first four characters and the length ("5e1f… (32 characters)"): enough to tell keys
    /// apart in a log, too little to use one.
    static std::string MaskedKey(std::string_view key);
};

}  // namespace Torvik::AnalyticsSdk
