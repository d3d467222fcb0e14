/*
 * Posts one batch over HTTP with libcurl and lets the caller give up while it runs. Post sets up
 * the reused easy handle, drives it through the multi handle in short waits, and then reports an
 * error text or the HTTP status. Between waits it asks the abort callback whether to stop. Both
 * handles belong to the object and carry state from call to call, so one transport must not run
 * two posts at once.
 */
#include "platform/analytics/CurlTransport.h"

#include <curl/curl.h>

#include <mutex>

namespace Torvik::AnalyticsSdk {

namespace {

constexpr int PollSliceMs = 50;
constexpr size_t MaxResponseBytes = 64 * 1024;

void GlobalInit() {
    // curl_global_init must run before other libcurl use; call_once makes repeated or simultaneous
    // calls run it once.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    const size_t n = size * count;
    // Excess bytes are discarded but still reported as taken, because a smaller return value makes
    // curl fail the transfer. With 65000 bytes held, a chunk of 1000 adds 536 and returns 1000.
    if (body->size() < MaxResponseBytes) body->append(data, std::min(n, MaxResponseBytes - body->size()));
    return n;
}

struct HeaderList {
    curl_slist* list = nullptr;
    ~HeaderList() { curl_slist_free_all(list); }
    // curl copies the line, so a temporary string will do. The list itself is not copied and must
    // outlive the transfer.
    void Add(const std::string& line) { list = curl_slist_append(list, line.c_str()); }
};

}  // namespace

CurlTransport::CurlTransport() {
    GlobalInit();
    _multi = curl_multi_init();
    _easy = curl_easy_init();
}

CurlTransport::~CurlTransport() {
    curl_easy_cleanup(static_cast<CURL*>(_easy));
    curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

bool CurlTransport::HasTls() {
    GlobalInit();
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    return info && (info->features & CURL_VERSION_SSL) != 0;
}

PostResponse CurlTransport::Post(const PostRequest& request, const std::function<bool()>& abort) {
    PostResponse response;
    auto* easy = static_cast<CURL*>(_easy);
    auto* multi = static_cast<CURLM*>(_multi);
    if (!easy || !multi) {
        response.Error = "libcurl could not be initialised";
        return response;
    }
    // Drops the previous request's options but keeps open connections for reuse.
    curl_easy_reset(easy);
    HeaderList headers;
    headers.Add("Content-Type: application/x-ndjson");
    headers.Add("X-Api-Key: " + request.ApiKey);
    for (const auto& [name, value] : request.Headers) headers.Add(name + ": " + value);
    // Without this curl would wait for a 100-continue on large bodies.
    headers.Add("Expect:");

    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy, CURLOPT_URL, request.Url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A transfer given up during a name lookup that hangs must not wait for the lookup to end:
    // the exit flush has a second, not the resolver's timeout.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // curl reads the body in place, so request.Body must stay unchanged until the transfer ends.
    // The explicit size below lets it contain zero bytes.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.Body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.list);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.ConnectTimeoutSeconds * 1000));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.TimeoutSeconds * 1000));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &response.Body);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "torvik-drive-analytics/1");

    curl_multi_add_handle(multi, easy);
    bool aborted = false;
    CURLcode result = CURLE_OK;
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        int queued = 0;
        bool done = false;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg == CURLMSG_DONE) {
                result = msg->data.result;
                done = true;
            }
        }
        // Completion is tested before abort, so a transfer that has just finished is reported as
        // such even if the caller wants to stop.
        if (done || running == 0) break;
        if (abort && abort()) {
            aborted = true;
            break;
        }
        // Sleeps up to 50 ms unless there is socket activity, which bounds how long an abort
        // request goes unnoticed here.
        curl_multi_poll(multi, nullptr, 0, PollSliceMs, nullptr);
    }
    curl_multi_remove_handle(multi, easy);
    // The easy handle keeps no pointer to the header list or buffers once reset next time.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, nullptr);

    if (aborted) {
        response.Error = "given up";
        return response;
    }
    if (result != CURLE_OK) {
        // curl does not fill the buffer for every failure, hence the generic text.
        response.Error = errorText[0] ? errorText : curl_easy_strerror(result);
        return response;
    }
    // An HTTP error such as 500 also arrives here, with Error unset, so callers must check Status
    // too.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.Status);
    return response;
}

}  // namespace Torvik::AnalyticsSdk
