#pragma once
// The analytics records waiting to be sent, in their own SQLite file in the data folder.
// A record is in the file before the client's log call returns (WAL, no fsync per record:
// a killed process loses nothing, a power cut may lose the last moments), and leaves it only
// once a service has accepted it.
//
// One EventQueue is one connection and belongs to one thread: the main thread pushes
// through its own, the uploader reads and removes through another on the same file.

#include "platform/analytics/AnalyticsValues.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Torvik::AnalyticsSdk {

/// Bit 1 << int(service) for each service wanted.
using ServiceMask = unsigned;
inline constexpr ServiceMask AllServices = (1u << ServiceCount) - 1;
constexpr ServiceMask MaskOf(Service s) { return 1u << static_cast<int>(s); }

class EventQueue {
public:
    struct Row {
        std::int64_t Seq = 0;  // grows with every push, never reused
        Service Svc = Service::Events;
        std::string Id;
        std::int64_t CreatedMs = 0;  // Unix milliseconds
        std::string Record;          // one JSON object, no newline
    };

    /// Opens (creating) the file. A file that is not a readable database is replaced by a fresh
    /// one (named in the log): what it held cannot be sent anyway. Nullptr and `error` when the
    /// file cannot be opened at all.
    static std::unique_ptr<EventQueue> Open(const std::string& path, std::string* error);
    ~EventQueue();
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;

    bool Push(Service service, std::string_view id, std::int64_t createdMs, std::string_view record);
    /// The oldest rows of the services in `mask`, at most `max`, oldest first.
    std::vector<Row> Oldest(int max, ServiceMask mask);
    /// Returns how many of them were still there (a full queue may have dropped some meanwhile).
    int Remove(const std::vector<std::int64_t>& seqs);
    std::int64_t Count(ServiceMask mask = AllServices);
    std::optional<std::int64_t> OldestCreatedMs(ServiceMask mask);
    /// Removes the `n` oldest rows and adds them to the dropped count; returns how many went.
    int DropOldest(int n);
    /// Records dropped over the file's life: by DropOldest and by RemoveRejected.
    std::int64_t Dropped();
    /// Removes rows a service refused for good, counting them as dropped.
    int RemoveRejected(const std::vector<std::int64_t>& seqs);
    bool Clear();
    /// Folds the write-ahead log into the file; the uploader calls it, never the main thread.
    void Checkpoint();

    const std::string& Path() const { return _path; }

private:
    EventQueue() = default;
    bool Prepare();
    bool Exec(const char* sql);
    bool AddDropped(std::int64_t n);
    int RemoveCounting(const std::vector<std::int64_t>& seqs, bool countAsDropped);
    void Fail(std::string_view what);

    std::string _path;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _push = nullptr;
    sqlite3_stmt* _oldest = nullptr;
    sqlite3_stmt* _remove = nullptr;
    sqlite3_stmt* _count = nullptr;
    sqlite3_stmt* _oldestCreated = nullptr;
};

}  // namespace Torvik::AnalyticsSdk
