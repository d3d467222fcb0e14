/*
 * Stores analytics records in an SQLite file until they are sent, refused or dropped. Open sets up
 * the connection, creates the tables and prepares the statements that the other methods reuse.
 * Records enter through Push, are read in seq order by Oldest, and leave by seq through Remove or
 * RemoveRejected, or from the front through DropOldest. Refused and dropped records are added to a
 * persistent count in a second table. An object holds one connection opened without SQLite's
 * mutex, so two threads must not use it at the same time.
 */
#include "platform/analytics/EventQueue.h"

#include "platform/engine/Log.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace Torvik::AnalyticsSdk {

using Engine::Log;

namespace {

constexpr const char* Schema =
    "CREATE TABLE IF NOT EXISTS analytics_queue("
    "  seq INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  service INTEGER NOT NULL,"
    "  id TEXT NOT NULL,"
    "  created_ms INTEGER NOT NULL,"
    "  record TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS analytics_meta(key TEXT PRIMARY KEY, value INTEGER NOT NULL);";

// A writer waits this long for the other connection's (short) transaction.
constexpr int BusyTimeoutMs = 2000;

// The uploader's transactions are short (a batch's rows): a writer that finds the file locked
// yields for up to about a millisecond before it starts to sleep, so the main thread is not put
// to sleep for the timer's millisecond steps over a wait of microseconds.
int WaitForLock(void*, int attempt) {
    // Attempts 0 to 1999 yield, 2000 to 3999 sleep about a millisecond each, and 4000 returns 0,
    // at which point SQLite reports the file as busy.
    constexpr int YieldAttempts = 2000;
    if (attempt < YieldAttempts) {
        std::this_thread::yield();
        return 1;
    }
    if ((attempt - YieldAttempts) >= BusyTimeoutMs) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
}

// The low byte holds the primary code, so extended codes match too: 267 & 0xff is 11,
// SQLITE_CORRUPT.
bool Damaged(int code) { return (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT; }

int Setup(sqlite3* db) {
    // Installed first so that the journal switch and the table creation below also wait for a
    // lock.
    sqlite3_busy_handler(db, &WaitForLock, nullptr);
    // WAL without a sync per commit: a push costs microseconds and survives the process being
    // killed. Checkpoints are left to the uploader so the main thread never does one.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA wal_autocheckpoint=0", Schema}) {
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

}  // namespace

std::unique_ptr<EventQueue> EventQueue::Open(const std::string& path, std::string* error) {
    std::unique_ptr<EventQueue> q(new EventQueue());
    q->_path = path;
    // The second round happens only after a damaged file was removed; other failures return at
    // once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        int rc = sqlite3_open_v2(path.c_str(), &q->_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc == SQLITE_OK) rc = Setup(q->_db);
        if (rc == SQLITE_OK && q->Prepare()) return q;
        // Copied before closing, because the message belongs to the connection.
        const std::string why = q->_db ? sqlite3_errmsg(q->_db) : sqlite3_errstr(rc);
        sqlite3_close_v2(q->_db);
        q->_db = nullptr;
        if (attempt == 0 && Damaged(rc)) {
            // Unsendable telemetry is not worth stopping for: start a fresh queue.
            Log::Warning("Analytics queue {} is not a readable database ({}); starting a fresh one.", path, why);
            std::error_code ec;
            // The side files go too, since a leftover log must not be applied to the new database.
            // The error code keeps a missing file from throwing.
            for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix, ec);
            continue;
        }
        if (error) *error = "cannot open the analytics queue " + path + ": " + why;
        return nullptr;
    }
    if (error) *error = "cannot open the analytics queue " + path;
    return nullptr;
}

// Also runs after a failed Open, when the handle and some statements may be null; SQLite ignores
// those.
EventQueue::~EventQueue() {
    for (sqlite3_stmt* st : {_push, _oldest, _remove, _count, _oldestCreated}) sqlite3_finalize(st);
    sqlite3_close_v2(_db);
}

bool EventQueue::Prepare() {
    // Needs the tables from Setup. In the queries, ?1 is a bit mask with one bit per service
    // number: mask 2 selects Revenue (2 >> 1 is 1) but not Events (2 >> 0 is even), and mask 3
    // selects both.
    struct {
        sqlite3_stmt** st;
        const char* sql;
    } const statements[] = {
        {&_push, "INSERT INTO analytics_queue(service, id, created_ms, record) VALUES(?1, ?2, ?3, ?4)"},
        {&_oldest,
         "SELECT seq, service, id, created_ms, record FROM analytics_queue WHERE ((?1 >> service) & 1) = 1 "
         "ORDER BY seq LIMIT ?2"},
        {&_remove, "DELETE FROM analytics_queue WHERE seq = ?1"},
        {&_count, "SELECT COUNT(*) FROM analytics_queue WHERE ((?1 >> service) & 1) = 1"},
        {&_oldestCreated,
         "SELECT created_ms FROM analytics_queue WHERE ((?1 >> service) & 1) = 1 ORDER BY seq LIMIT 1"},
    };
    for (const auto& s : statements)
        if (sqlite3_prepare_v3(_db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.st, nullptr) != SQLITE_OK) return false;
    return true;
}

// sqlite3_errmsg describes the connection's latest call, so another call on _db made first could
// replace the text.
void EventQueue::Fail(std::string_view what) {
    Log::Error("Analytics queue {}: {}: {}", _path, what, sqlite3_errmsg(_db));
}

bool EventQueue::Exec(const char* sql) {
    if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    Fail(sql);
    return false;
}

bool EventQueue::Push(Service service, std::string_view id, std::int64_t createdMs, std::string_view record) {
    // The enum's number is stored in the file, so renumbering Service would reassign records that
    // are already queued.
    sqlite3_bind_int(_push, 1, static_cast<int>(service));
    sqlite3_bind_text(_push, 2, id.data(), static_cast<int>(id.size()), SQLITE_STATIC);
    sqlite3_bind_int64(_push, 3, createdMs);
    sqlite3_bind_text(_push, 4, record.data(), static_cast<int>(record.size()), SQLITE_STATIC);
    const bool ok = sqlite3_step(_push) == SQLITE_DONE;
    if (!ok) Fail("cannot queue a record");
    // The text was bound without a copy. Reset and clear make sure the statement holds no pointer
    // into the caller's strings after this returns.
    sqlite3_reset(_push);
    sqlite3_clear_bindings(_push);
    return ok;
}

std::vector<EventQueue::Row> EventQueue::Oldest(int max, ServiceMask mask) {
    std::vector<Row> rows;
    sqlite3_bind_int(_oldest, 1, static_cast<int>(mask));
    // SQLite takes a negative limit as no limit.
    sqlite3_bind_int(_oldest, 2, max);
    int rc;
    while ((rc = sqlite3_step(_oldest)) == SQLITE_ROW) {
        Row r;
        r.Seq = sqlite3_column_int64(_oldest, 0);
        r.Svc = static_cast<Service>(sqlite3_column_int(_oldest, 1));
        r.Id = reinterpret_cast<const char*>(sqlite3_column_text(_oldest, 2));
        r.CreatedMs = sqlite3_column_int64(_oldest, 3);
        r.Record = reinterpret_cast<const char*>(sqlite3_column_text(_oldest, 4));
        rows.push_back(std::move(r));
    }
    // Rows read before a failure are still returned, so a short result can also mean an error.
    if (rc != SQLITE_DONE) Fail("cannot read queued records");
    sqlite3_reset(_oldest);
    return rows;
}

int EventQueue::Remove(const std::vector<std::int64_t>& seqs) { return RemoveCounting(seqs, false); }

int EventQueue::RemoveRejected(const std::vector<std::int64_t>& seqs) { return RemoveCounting(seqs, true); }

// The rows and the dropped count change in one transaction: a kill between the two would
// lose refused records from the count the service is told.
int EventQueue::RemoveCounting(const std::vector<std::int64_t>& seqs, bool countAsDropped) {
    if (seqs.empty()) return 0;
    // Takes the write lock at the start, so any wait for the other connection happens here and not
    // halfway through the deletes.
    if (!Exec("BEGIN IMMEDIATE")) return 0;
    bool ok = true;
    int removed = 0;
    for (std::int64_t seq : seqs) {
        sqlite3_bind_int64(_remove, 1, seq);
        const bool done = sqlite3_step(_remove) == SQLITE_DONE;
        // A seq that is already gone still ends in SQLITE_DONE but changes no row. For 4, 5 and 6
        // with 5 missing, removed is 2, and that is what gets counted as dropped.
        if (done) removed += sqlite3_changes(_db);
        ok = done && ok;
        sqlite3_reset(_remove);
    }
    if (ok && countAsDropped) ok = AddDropped(removed);
    if (!ok) {
        Fail("cannot remove sent records");
        Exec("ROLLBACK");
        return 0;
    }
    return Exec("COMMIT") ? removed : 0;
}

std::int64_t EventQueue::Count(ServiceMask mask) {
    sqlite3_bind_int(_count, 1, static_cast<int>(mask));
    std::int64_t n = 0;
    if (sqlite3_step(_count) == SQLITE_ROW) n = sqlite3_column_int64(_count, 0);
    else Fail("cannot count queued records");
    // The step stopped on a row, so the statement is still active. Without the reset its read
    // transaction would stay open and hold back checkpoints.
    sqlite3_reset(_count);
    return n;
}

// Empty when no record matches and also when the read fails; a failure is not logged here.
std::optional<std::int64_t> EventQueue::OldestCreatedMs(ServiceMask mask) {
    sqlite3_bind_int(_oldestCreated, 1, static_cast<int>(mask));
    std::optional<std::int64_t> t;
    if (sqlite3_step(_oldestCreated) == SQLITE_ROW) t = sqlite3_column_int64(_oldestCreated, 0);
    sqlite3_reset(_oldestCreated);
    return t;
}

// Creates the counter on first use and adds to it afterwards: 3 stored plus 2 gives 5. It opens no
// transaction, so callers that change rows as well wrap both in their own.
bool EventQueue::AddDropped(std::int64_t n) {
    if (n <= 0) return true;
    const std::string sql = "INSERT INTO analytics_meta(key, value) VALUES('dropped', " + std::to_string(n) +
                            ") ON CONFLICT(key) DO UPDATE SET value = value + excluded.value";
    return Exec(sql.c_str());
}

// Goes by seq alone, whatever the service. If n exceeds the number of rows, the queue is emptied
// and the result is the number actually deleted.
int EventQueue::DropOldest(int n) {
    if (n <= 0) return 0;
    if (!Exec("BEGIN IMMEDIATE")) return 0;
    const std::string sql =
        "DELETE FROM analytics_queue WHERE seq IN (SELECT seq FROM analytics_queue ORDER BY seq LIMIT " +
        std::to_string(n) + ")";
    if (!Exec(sql.c_str())) {
        Exec("ROLLBACK");
        return 0;
    }
    // Read before AddDropped, whose own insert or update would overwrite the change count.
    const int dropped = sqlite3_changes(_db);
    if (!AddDropped(dropped)) {
        Exec("ROLLBACK");
        return 0;
    }
    return Exec("COMMIT") ? dropped : 0;
}

// Zero when nothing was ever counted, since the row does not exist until then, and also when the
// read fails.
std::int64_t EventQueue::Dropped() {
    sqlite3_stmt* st = nullptr;
    std::int64_t n = 0;
    if (sqlite3_prepare_v2(_db, "SELECT value FROM analytics_meta WHERE key = 'dropped'", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

// The dropped count survives. AUTOINCREMENT does not reuse numbers after the delete, so a late
// Remove with old seqs cannot hit newer records.
bool EventQueue::Clear() { return Exec("DELETE FROM analytics_queue"); }

// Automatic checkpoints are off, so without this call the write-ahead log would keep growing while
// the queue is open. Passive mode does not wait for other connections; it copies what it can, and
// a later call can do the rest.
void EventQueue::Checkpoint() {
    sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

}  // namespace Torvik::AnalyticsSdk
