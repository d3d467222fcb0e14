/*
 * Decides whether an endpoint URL may receive records and shortens API keys for logs. Refusal lets
 * libcurl split the URL, then judges the parts in turn: credentials first, then the scheme, then
 * the host if the scheme is http. An empty result means accepted.
 */
#include "platform/analytics/EndpointPolicy.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace Torvik::AnalyticsSdk {

namespace {

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct CurlText {
    char* text = nullptr;
    ~CurlText() { curl_free(text); }
};

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool IsLoopback(const std::string& host) {
    // curl returns an IPv6 host with its brackets, so the literal includes them.
    if (host == "localhost" || host == "[::1]") return true;
    // 127.0.0.0/8 written as a dotted quad.
    if (host.rfind("127.", 0) != 0) return false;
    int parts = 0, digits = 0;
    for (char c : host) {
        if (c == '.') {
            if (digits == 0) return false;
            ++parts;
            digits = 0;
        } else if (std::isdigit(static_cast<unsigned char>(c)) && digits < 3) {
            ++digits;
        } else {
            return false;
        }
    }
    return parts == 3 && digits > 0;
}

}  // namespace

std::string EndpointPolicy::Refusal(std::string_view url) {
    if (url.empty()) return "no endpoint is set";
    std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
    const std::string text(url);
    // Without a flag for guessing the scheme, a bare "example.com" fails here.
    if (!u || curl_url_set(u.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK)
        return "not a web address";
    CurlText scheme, host, user, password;
    curl_url_get(u.get(), CURLUPART_SCHEME, &scheme.text, 0);
    curl_url_get(u.get(), CURLUPART_HOST, &host.text, 0);
    // curl reports an absent part as an error, so CURLUE_OK means that the URL contains it.
    if (curl_url_get(u.get(), CURLUPART_USER, &user.text, 0) == CURLUE_OK ||
        curl_url_get(u.get(), CURLUPART_PASSWORD, &password.text, 0) == CURLUE_OK)
        return "the address holds a user name or password (the key goes in a header)";
    const std::string s = Lower(scheme.text ? scheme.text : "");
    const std::string h = Lower(host.text ? host.text : "");
    if (s == "https") return {};
    if (s == "http") {
        if (IsLoopback(h)) return {};
        return "plain http to another machine; use https (http only to a loopback address)";
    }
    return "not an https address";
}

std::string EndpointPolicy::MaskedKey(std::string_view key) {
    if (key.empty()) return "(none)";
    // Shows at most a quarter of the key: 32 characters show 4, 8 show 2, and 3 show none.
    return std::string(key.substr(0, std::min<size_t>(4, key.size() / 4))) + "\xE2\x80\xA6 (" +
           std::to_string(key.size()) + " characters)";
}

}  // namespace Torvik::AnalyticsSdk
