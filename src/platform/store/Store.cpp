/*
 * Keeps saved values in memory and mirrors them into an SQLite file. Reads come from the _values
 * cache alone; a write changes the cache, adds its key to _pending and calls Flush, which writes
 * the current value of each pending key and empties the set only when all of them succeeded. A
 * failed write therefore costs nothing until Close: later flushes reopen the file if needed and
 * try again. OpenInDir takes the instance lock before touching the database, moves aside a file
 * that is not a usable store, and falls back to reading only when it cannot write.
 */
#include "platform/store/Store.h"

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <limits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <algorithm>
#include <thread>
#include <filesystem>
#include <system_error>
#include <vector>

namespace Torvik::Store {

using Engine::Log;

namespace {

// The lock has a file of its own because MoveAside may rename the database, and a lock held on
// that would go away with it.
constexpr const char* DbFileName = "saved-state.db";
constexpr const char* LockFileName = "saved-state.lock";
// Opening may wait longer than a write: it happens once, before the first frame.
constexpr int OpenBusyTimeoutMs = 1000;
// Bad rows named in the log at open; the rest are counted.
constexpr size_t MaxNamedBadRows = 20;

// The save format that tools read: keep it exactly.
constexpr const char* CreateTableSql =
    "CREATE TABLE IF NOT EXISTS saved_state(key TEXT PRIMARY KEY, type TEXT NOT NULL "
    "CHECK(type IN ('int','float','text')), value NOT NULL)";
// WriteKey binds these by number: 1 key, 2 type, 3 value. DeleteSql uses 1 for the key as well, so
// the key can be bound the same way for either statement.
constexpr const char* UpsertSql =
    "INSERT INTO saved_state(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* DeleteSql = "DELETE FROM saved_state WHERE key = ?1";
// ReadRows fetches the columns by position, so their order here matters.
constexpr const char* SelectSql = "SELECT key, type, value FROM saved_state";

// SQLite puts the primary code in the low byte and details above it: 267 is 11 (SQLITE_CORRUPT)
// plus 256, and the mask brings it back to 11.
bool IsCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The handle's message describes its most recent failed call, so this has to run before another
// call on the handle and before it is closed.
std::string Describe(sqlite3* db, int rc) {
    if (db) return fmt::format("{} (code {})", sqlite3_errmsg(db), rc);
    return fmt::format("{} (code {})", sqlite3_errstr(rc), rc);
}

// The view points into SQLite's own memory and ends with the next step, reset or finalize of the
// statement; callers that need the text longer copy it. A NULL column gives an empty view.
std::string_view ColumnText(sqlite3_stmt* st, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(st, column))) : std::string_view();
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts are needed because std::tolower is undefined for negative values, which a
        // plain char above 127 can be.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

// The table must have the columns key, type and value; other columns are left alone.
bool HasExpectedColumns(sqlite3* db, std::string* reason) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(saved_state)", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        *reason = Describe(db, rc);
        return false;
    }
    bool key = false, type = false, value = false;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // Column 1 of table_info is the column's name. Names are compared without case because
        // SQLite treats identifiers that way.
        const std::string_view name = ColumnText(st, 1);
        key = key || EqualsIgnoreCase(name, "key");
        type = type || EqualsIgnoreCase(name, "type");
        value = value || EqualsIgnoreCase(name, "value");
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        *reason = Describe(db, rc);
        return false;
    }
    if (!key || !type || !value) {
        *reason = "the table saved_state does not have the columns key, type, value";
        return false;
    }
    return true;
}

bool IsBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// What the player is told: the cause in plain words, not SQLite's.
std::string PlainCause(int rc, int sysErrno) {
    // The system error is looked at beside SQLite's code because SQLite may report only a general
    // failure to open or write. The cases are tried in order, so a read-only folder is named
    // before a full disk or a lock.
    if (sysErrno == EROFS || sysErrno == EACCES || sysErrno == EPERM || (rc & 0xff) == SQLITE_READONLY)
        return "the data folder is read-only";
    if (sysErrno == ENOSPC || sysErrno == EDQUOT || (rc & 0xff) == SQLITE_FULL) return "the disk is full";
    if (IsBusy(rc)) return "another program has the save file locked";
    return std::string("the save file cannot be written (") + sqlite3_errstr(rc) + ")";
}

// A path inside a file: URI, so that '?', '#' and '%' in folder names stay part of the path.
std::string FileUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '?' || c == '#' || c == '%') {
            // A folder called "a#1" becomes "a%231"; left alone, the '#' would end the path and
            // start a fragment.
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    return uri;
}

std::string JoinKeys(const std::vector<std::string>& keys) {
    constexpr size_t MaxListed = 20;
    std::string text;
    for (size_t i = 0; i < keys.size() && i < MaxListed; ++i) text += (i ? ", " : "") + ("'" + keys[i] + "'");
    // With 23 keys the text names 20 and ends in "and 3 more".
    if (keys.size() > MaxListed) text += fmt::format(" and {} more", keys.size() - MaxListed);
    return text;
}

// Two switches are needed: the first keeps the log file from being deleted on close, the second
// keeps its contents from being copied into the database.
void SetKeepLogOnClose(sqlite3* db, bool keep) {
    int persist = keep ? 1 : 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, nullptr);
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    // The stamp holds only digits and the letters T and Z, so it can be part of a file name.
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
    return buf;
}

}  // namespace

std::unique_ptr<Store> Store::OpenInDir(const std::string& dataDir, std::string* error) {
    if (!Engine::Paths::EnsureDir(dataDir)) {
        if (error)
            *error = fmt::format("Cannot create the data folder {}; check its permissions or pass another folder "
                                 "with --data-dir.",
                                 dataDir);
        return nullptr;
    }

    // The lock comes before any database call, so a second instance is turned away without having
    // opened the save file.
    std::unique_ptr<Store> store(new Store());
    store->_path = (std::filesystem::path(dataDir) / DbFileName).string();
    std::string lockError;
    if (!store->Lock(dataDir, &lockError)) {
        if (error) *error = lockError;
        return nullptr;
    }

    Failure failure;
    OpenOutcome outcome = store->OpenDatabase(store->_path, Access::ReadWrite, true, &failure);
    if (outcome == OpenOutcome::NotAStore) {
        // Rows read before the table proved unusable for writing move into the fresh file.
        ValueMap carried = std::move(store->_values);
        // OpenDatabase clears _skipped and replaces _values when it loads, so both are put away
        // across the second open and restored after it.
        std::vector<std::string> skipped = std::move(store->_skipped);
        if (store->MoveAside(failure.text)) {
            outcome = store->OpenDatabase(store->_path, Access::ReadWrite, true, &failure);
        } else {
            outcome = OpenOutcome::Failed;
            // The file is still in the way, so this session goes on as one that cannot write, and
            // the read-only attempts below still run.
            failure.code = SQLITE_CANTOPEN;
        }
        store->_values = std::move(carried);
        store->_skipped = std::move(skipped);
        // The fresh file has none of the carried values, so each one is marked as unsaved and the
        // flush writes them all in one go.
        for (const auto& [key, value] : store->_values) store->_pending.emplace(key);
        if (outcome == OpenOutcome::Ok) store->Flush(true);
    }
    if (outcome == OpenOutcome::Failed) {
        // The file may still be readable: play on from what it holds and keep trying to save.
        Failure readFailure;
        OpenOutcome read = OpenOutcome::Failed;
        // When another program holds the file, an ordinary read would only wait for the same lock
        // again. The immutable open takes no locks, so it is tried directly in that case, and also
        // after an ordinary read has failed.
        if (!IsBusy(failure.code)) read = store->OpenDatabase(store->_path, Access::ReadOnly, true, &readFailure);
        // Without write access to its log index a file can still be read as it stands on disk.
        if (read != OpenOutcome::Ok) read = store->OpenDatabase(store->_path, Access::Immutable, true, &readFailure);
        // SQLite's own message rarely says why; the folder itself tells a read-only disk.
        if (::access(dataDir.c_str(), W_OK) != 0) failure.sysErrno = errno;
        // Starting in the failing state makes ordinary writes wait for the retry interval before
        // the next attempt, and lets the first flush that succeeds log the recovery.
        store->_writesFailing = true;
        store->_lastFailure = failure;
        store->_lastAttempt = std::chrono::steady_clock::now();
        if (read == OpenOutcome::Ok) {
            Log::Error("Saved state: cannot open {} for writing ({}); read {} value(s) from it. Changes are kept in "
                       "memory and saving is retried.",
                       store->_path, failure.text, store->_values.size());
        } else {
            Log::Error("Saved state: cannot open {} ({}); progress is kept in memory only and saving is retried. "
                       "Check the folder's permissions and free space.",
                       store->_path, failure.text);
        }
        // Set here so that NoteWriteFailure does not tell the player the same thing again.
        store->_toldCannotSave = true;
        store->Tell(fmt::format("Progress cannot be saved: {}.\nIt is kept while the game runs, and saving is retried.",
                                PlainCause(failure.code, failure.sysErrno)));
    }
    for (size_t i = 0; i < store->_skipped.size() && i < MaxNamedBadRows; ++i)
        Log::Warning("Saved state: {}: {}; skipped (the row stays in the file and reads as its default).", store->_path,
                     store->_skipped[i]);
    if (store->_skipped.size() > MaxNamedBadRows)
        Log::Warning("Saved state: {}: {} more rows skipped.", store->_path, store->_skipped.size() - MaxNamedBadRows);
    store->_skipped.clear();
    return store;
}

std::unique_ptr<Store> Store::OpenInMemory() {
    std::unique_ptr<Store> store(new Store());
    Failure failure;
    // _path stays empty for a memory store. If the database does not open either, Flush simply
    // forgets the pending keys, since there is nowhere to write them.
    if (store->OpenDatabase(":memory:", Access::ReadWrite, true, &failure) != OpenOutcome::Ok)
        Log::Warning("Saved state: in-memory database unavailable ({}); using the cache alone.", failure.text);
    return store;
}

Store::~Store() {
    if (!_closed) Close(DefaultExitWait);
}

bool Store::Lock(const std::string& dataDir, std::string* error) {
    const std::string lockPath = (std::filesystem::path(dataDir) / LockFileName).string();
    // Two instances writing one file would overwrite each other's progress key by key. On a
    // read-only disk the lock file can only be opened for reading, or may not exist: flock needs
    // no write access, and a lock on the folder itself still keeps a second instance out.
    std::string locked = lockPath;
    // O_CLOEXEC keeps the descriptor out of programs started from this process; an inherited copy
    // would hold the lock after this one has closed its own.
    _lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_lockFd < 0) _lockFd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (_lockFd < 0) {
        _lockFd = ::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        locked = dataDir;
    }
    if (_lockFd < 0) {
        Log::Warning("Saved state: cannot open the lock file {} ({}); a second instance on {} will not be stopped.",
                     lockPath, std::strerror(errno), dataDir);
        // A lock that cannot be taken for technical reasons does not stop the game; only a lock
        // held by another instance makes this function return false.
        return true;
    }
    // LOCK_NB makes the call return at once with EWOULDBLOCK when another instance holds the lock,
    // instead of waiting for it to quit.
    if (::flock(_lockFd, LOCK_EX | LOCK_NB) == 0) return true;
    // Saved before close, which may overwrite errno.
    const int err = errno;
    ::close(_lockFd);
    _lockFd = -1;
    if (err == EWOULDBLOCK) {
        *error = fmt::format("Another Torvik Drive is already running on {} (lock held on {}); close it or use --data-dir.",
                             dataDir, locked);
        return false;
    }
    Log::Warning("Saved state: cannot lock {} ({}); a second instance on {} will not be stopped.", locked,
                 std::strerror(err), dataDir);
    return true;
}

// Opens and checks the file in stages: everything that only reads first, then the write setup for
// ReadWrite access. Ok leaves the handle open; any other outcome closes it and fills failure.
// NotAStore means the file itself is unusable and may be moved aside, Failed that the trouble may
// pass. With load false, as on a retry during play, the rows are not read and _values stays as it
// is, because memory then holds newer values than the file.
Store::OpenOutcome Store::OpenDatabase(const std::string& path, Access access, bool load, Failure* failure) {
    CloseDatabase();
    auto fail = [&](int rc, OpenOutcome outcome) {
        // The codes and the text are read from the handle, so they must be taken before it is
        // closed.
        failure->code = rc;
        failure->sysErrno = _db ? sqlite3_system_errno(_db) : 0;
        failure->text = Describe(_db, rc);
        CloseDatabase();
        return outcome;
    };
    auto classify = [](int rc) { return IsCorruption(rc) ? OpenOutcome::NotAStore : OpenOutcome::Failed; };
    auto notAStore = [&](std::string reason) {
        failure->code = SQLITE_NOTADB;
        failure->sysErrno = 0;
        failure->text = std::move(reason);
        CloseDatabase();
        return OpenOutcome::NotAStore;
    };

    std::string name = path;
    int flags = access == Access::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    // Immutable tells SQLite that nothing will change the file, so it uses neither locks nor the
    // write-ahead log; values that are still only in the log are not seen.
    if (access == Access::Immutable) {
        name = FileUri(path) + "?immutable=1";
        flags |= SQLITE_OPEN_URI;
    }
    int rc = sqlite3_open_v2(name.c_str(), &_db, flags, nullptr);
    if (rc != SQLITE_OK) return fail(rc, OpenOutcome::Failed);
    // A first open waits longer for another program's lock; a retry during play must not stall a frame.
    sqlite3_busy_timeout(_db, load ? OpenBusyTimeoutMs : static_cast<int>(_busyTimeout.count()));
    // Until the file proves to be ours, closing must leave its log as found: SQLite would
    // otherwise checkpoint it into the file or delete it, and it belongs with the moved file.
    SetKeepLogOnClose(_db, true);

    // Everything that reads comes first, so a file found not to be ours is left untouched.
    rc = sqlite3_exec(_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    // Opening does not yet read the file; this first query does, so a file that is not a database
    // shows up here.
    if (rc != SQLITE_OK) return fail(rc, classify(rc));

    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc != SQLITE_OK) return fail(rc, classify(rc));
    rc = sqlite3_step(st);
    // quick_check gives the single row "ok" for a sound file and a description of the damage
    // otherwise. The text is copied because finalize would end the view.
    const std::string check = rc == SQLITE_ROW ? std::string(ColumnText(st, 0)) : std::string();
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return fail(rc, classify(rc));
    if (check != "ok") return notAStore("integrity check failed: " + check);

    rc = sqlite3_prepare_v2(_db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'saved_state'", -1, &st,
                            nullptr);
    if (rc != SQLITE_OK) return fail(rc, classify(rc));
    rc = sqlite3_step(st);
    sqlite3_finalize(st);
    // A row means the table exists and SQLITE_DONE that it does not; both are good answers.
    // Without the table, ReadWrite access creates it further down.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc, classify(rc));
    const bool tableExists = rc == SQLITE_ROW;

    // Rows are collected here and moved into _values only at chosen exits, so a read that breaks
    // off halfway leaves the cache as it was.
    ValueMap loaded;
    if (load) _skipped.clear();
    if (tableExists) {
        std::string reason;
        if (!HasExpectedColumns(_db, &reason)) return notAStore(reason);
        if (load) {
            rc = ReadRows(loaded);
            if (rc != SQLITE_DONE) return fail(rc, classify(rc));
        }
    }
    // Read access ends before the first statement that would write. _writable stays false, so the
    // next flush that is due tries to reopen the file for writing.
    if (access != Access::ReadWrite) {
        if (load) _values = std::move(loaded);
        return OpenOutcome::Ok;
    }
    // A file the system lets us read but not write opens read-only without an error.
    if (sqlite3_db_readonly(_db, "main") == 1) {
        failure->code = SQLITE_READONLY;
        failure->sysErrno = EROFS;
        failure->text = "the file or its folder is read-only";
        CloseDatabase();
        return OpenOutcome::Failed;
    }

    // WAL with synchronous=NORMAL: a commit is one append to the log, and a committed
    // value survives the process being killed (only a power cut can lose the last ones).
    rc = sqlite3_exec(_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        if (IsCorruption(rc)) return fail(rc, OpenOutcome::NotAStore);
        // A locked, full, read-only or failing disk would stop the coming writes too, so the open
        // gives up here. Any other refusal costs only the journal mode, and the store carries on
        // without it.
        if (rc == SQLITE_READONLY || IsBusy(rc) || (rc & 0xff) == SQLITE_FULL || (rc & 0xff) == SQLITE_IOERR)
            return fail(rc, OpenOutcome::Failed);
        Log::Warning("Saved state: cannot switch {} to write-ahead logging ({}).", path, Describe(_db, rc));
    }
    sqlite3_exec(_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);

    if (!tableExists) {
        rc = sqlite3_exec(_db, CreateTableSql, nullptr, nullptr, nullptr);
        // A plain SQL error here means something else already owns the name saved_state.
        if (rc != SQLITE_OK) return fail(rc, rc == SQLITE_ERROR ? OpenOutcome::NotAStore : classify(rc));
    }
    rc = sqlite3_prepare_v3(_db, UpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &_upsert, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(_db, DeleteSql, -1, SQLITE_PREPARE_PERSISTENT, &_delete, nullptr);
    if (rc != SQLITE_OK) {
        // A table whose key is not unique cannot take our writes; what it holds is kept.
        const OpenOutcome outcome = rc == SQLITE_ERROR ? OpenOutcome::NotAStore : classify(rc);
        // Kept even though the open fails: OpenInDir carries these values into the fresh file.
        if (load) _values = std::move(loaded);
        return fail(rc, outcome);
    }

    // The file has proved to be a store, so closing may again fold the log into it and tidy up.
    SetKeepLogOnClose(_db, false);
    sqlite3_busy_timeout(_db, static_cast<int>(_busyTimeout.count()));
    _writable = true;
    if (load) _values = std::move(loaded);
    return OpenOutcome::Ok;
}

// Fills the map with the well-formed rows and notes each bad one in _skipped instead of stopping.
// Returns SQLITE_DONE when every row was read, otherwise the error that ended the loop. If a table
// without a unique key holds a key twice, emplace keeps the first good row.
int Store::ReadRows(ValueMap& loaded) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(_db, SelectSql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // The storage types are asked for before the text is fetched, because fetching text may
        // convert the column and make its type meaningless.
        const int keyType = sqlite3_column_type(st, 0);
        const std::string_view type = ColumnText(st, 1);
        const int valueType = sqlite3_column_type(st, 2);
        std::string key(ColumnText(st, 0));
        std::string bad;
        if (keyType != SQLITE_TEXT) {
            bad = keyType == SQLITE_NULL ? "a row has no key" : "a row's key is not text";
        } else if (type == "int") {
            const sqlite3_int64 v = sqlite3_column_int64(st, 2);
            // SQLite integers have 64 bits, so the range is tested before the cast: 3000000000 is
            // reported as bad instead of turning into another number.
            if (valueType != SQLITE_INTEGER || v < INT_MIN || v > INT_MAX)
                bad = fmt::format("key '{}' is typed int but its value is not a 32-bit integer", key);
            else
                loaded.emplace(std::move(key), static_cast<int>(v));
        } else if (type == "float") {
            const double v = sqlite3_column_double(st, 2);
            // A number stored as an integer is accepted too, so 3 loads as 3.0. The range test
            // that follows rejects a double such as 1e39, which no 32-bit float can hold.
            if (valueType != SQLITE_FLOAT && valueType != SQLITE_INTEGER)
                bad = fmt::format("key '{}' is typed float but its value is not a number", key);
            else if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
                bad = fmt::format("key '{}' is typed float but holds {}, not a finite 32-bit float", key, v);
            else
                loaded.emplace(std::move(key), static_cast<float>(v));
        } else if (type == "text") {
            if (valueType != SQLITE_TEXT)
                bad = fmt::format("key '{}' is typed text but its value is not text", key);
            else
                loaded.emplace(std::move(key), std::string(ColumnText(st, 2)));
        } else {
            bad = fmt::format("key '{}' has the unknown type '{}'", key, type);
        }
        if (!bad.empty()) _skipped.push_back(std::move(bad));
    }
    sqlite3_finalize(st);
    return rc;
}

bool Store::MoveAside(const std::string& reason) {
    namespace fs = std::filesystem;
    std::string target = _path + ".corrupt-" + UtcStamp();
    std::error_code ec;
    // A name already taken gets "-2", then "-3" and so on, so an earlier file moved in the same
    // second is not overwritten.
    for (int n = 2; fs::exists(target, ec); ++n) target = _path + ".corrupt-" + UtcStamp() + "-" + std::to_string(n);

    // The database goes first: if this rename fails, the log and index have not been touched and
    // still match it.
    fs::rename(_path, target, ec);
    if (ec) {
        Log::Error("Saved state: {} is not a readable saved state ({}), and moving it to {} failed ({}); progress "
                   "is kept in memory only this session.",
                   _path, reason, target, ec.message());
        return false;
    }
    // The log and index belong to the old file; a fresh file must not pick them up.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string from = _path + suffix;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, target + suffix, ec);
        // A leftover that cannot be moved is deleted, since SQLite would otherwise find it beside
        // the fresh file under the name it expects.
        if (ec) fs::remove(from, ec);
    }
    Log::Error("Saved state: {} could not be opened as a saved state ({}); moved it to {} and started a fresh one.",
               _path, reason, target);
    Tell(fmt::format("Your saved progress could not be read, so a fresh one was started.\nThe old file was kept as {}",
                     target));
    return true;
}

// Statements are finalized before their connection is closed. SQLite accepts null statements here,
// so this can run on a store that is half open or already closed.
void Store::CloseDatabase() {
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    _upsert = _delete = nullptr;
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
    _writable = false;
}

bool Store::ReopenForWriting() {
    if (_path.empty()) return false;
    Failure failure;
    // Loading is off, so changes made while the file was out of reach are not replaced by its
    // older rows.
    if (OpenDatabase(_path, Access::ReadWrite, false, &failure) == OpenOutcome::Ok) return true;
    _lastFailure = failure;
    return false;
}

int Store::GetInt(std::string_view key, int def) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return def;
    // A value of another type counts as missing; nothing is converted between types.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

float Store::GetFloat(std::string_view key, float def) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    if (!v) return def;
    if (!std::isfinite(*v)) {
        // Callers turn these into whole numbers and sizes; an infinity there is undefined behaviour.
        if (_warnedNotFinite.emplace(key).second)
            Log::Warning("Saved state: '{}' holds {}, not a finite number; it reads as {}.", key, *v, def);
        return def;
    }
    return *v;
}

std::string Store::GetString(std::string_view key, std::string_view def) const {
    const auto it = _values.find(key);
    if (it != _values.end()) {
        if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    }
    return std::string(def);
}

bool Store::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

// Finds the key's value or creates it. The integer 0 is only a placeholder for a new key: callers
// assign the real value straight away, before the key is marked as changed.
Store::Value& Store::Slot(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) it = _values.emplace(std::string(key), 0).first;
    return it->second;
}

void Store::SetInt(std::string_view key, int value) {
    Slot(key) = value;
    Changed(key);
}

void Store::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value) && _warnedNotFinite.emplace(key).second)
        Log::Warning("Saved state: '{}' set to {}, which is not a finite number; it reads as its default and is not "
                     "saved.",
                     key, value);
    Slot(key) = value;
    Changed(key);
}

void Store::SetString(std::string_view key, std::string_view value) {
    Value& slot = Slot(key);
    if (std::string* s = std::get_if<std::string>(&slot))
        s->assign(value);
    else
        slot.emplace<std::string>(value);
    Changed(key);
}

void Store::DeleteKey(std::string_view key) {
    const auto it = _values.find(key);
    // A key that is neither cached nor waiting to be written needs no work. One that is pending
    // but already erased goes on, which gives its deletion another chance to reach the file.
    if (it == _values.end() && _pending.find(key) == _pending.end()) return;
    if (it != _values.end()) _values.erase(it);
    Changed(key);
}

void Store::Apply(const WriteBatch& batch) {
    for (const WriteBatch::Change& c : batch.Changes()) {
        if (c.Delete) {
            if (const auto it = _values.find(c.Key); it != _values.end()) _values.erase(it);
        } else if (const float* f = std::get_if<float>(&c.Value); f && !std::isfinite(*f)) {
            if (_warnedNotFinite.emplace(c.Key).second)
                Log::Warning("Saved state: '{}' set to {}, which is not a finite number; it reads as its default and "
                             "is not saved.",
                             c.Key, *f);
            Slot(c.Key) = c.Value;
        } else {
            Slot(c.Key) = c.Value;
        }
        // Keys are only collected inside the loop. The single flush after it writes them together
        // with any left from earlier failures, in one transaction if there are several, so the
        // file gets the whole batch or none of it.
        _pending.emplace(c.Key);
    }
    Flush(false);
}

bool Store::Close(std::chrono::milliseconds wait) {
    // A second call does no work; it reports whether anything is still unsaved, including changes
    // made after the first one.
    if (_closed) return _pending.empty();
    bool saved = Flush(true);
    // Only a lock is worth waiting for, as the other program may let go of it. Other failures go
    // straight to the report of lost values.
    if (!saved && IsBusy(_lastFailure.code) && wait.count() > 0) {
        Log::Warning("Saved state: {} is locked by another program; waiting up to {} s to save {} value(s).", _path,
                     std::chrono::duration<double>(wait).count(), _pending.size());
        const auto deadline = std::chrono::steady_clock::now() + wait;
        const auto busyTimeout = _busyTimeout;
        while (!saved && IsBusy(_lastFailure.code)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            // The wait is cut into slices of at most 250 ms, and the last is shortened to the time
            // left, so the deadline is checked between attempts.
            SetBusyTimeout(std::min(left, std::chrono::milliseconds(250)));
            saved = Flush(true);
        }
        SetBusyTimeout(busyTimeout);
        if (saved) Log::Info("Saved state: the lock was released; every value is saved.");
    }
    if (!saved) {
        std::vector<std::string> keys(_pending.begin(), _pending.end());
        // Sorted so that the keys listed in the log come in a stable order.
        std::sort(keys.begin(), keys.end());
        Log::Error("Saved state: {} value(s) could not be written to {} ({}) and are lost: {}.", keys.size(), _path,
                   _lastFailure.text, JoinKeys(keys));
    }
    CloseDatabase();
    if (_lockFd >= 0) ::close(_lockFd);  // releases the lock
    _lockFd = -1;
    _closed = true;
    return saved;
}

// Joins the waiting messages with line breaks and clears them, so each is handed out once. An
// empty result means there is nothing to tell.
std::string Store::TakePlayerNotice() {
    std::string text;
    for (const std::string& n : _notices) text += (text.empty() ? "" : "\n") + n;
    _notices.clear();
    return text;
}

void Store::Tell(std::string message) { _notices.push_back(std::move(message)); }

std::string Store::FilePath() const { return _path; }

void Store::SetBusyTimeout(std::chrono::milliseconds timeout) {
    // Remembered as well as applied, because a later reopen creates a new connection that needs
    // the same limit.
    _busyTimeout = timeout;
    if (_db) sqlite3_busy_timeout(_db, static_cast<int>(timeout.count()));
}

// Writes the cache's current state of one key, not a recorded change: three sets of a key before a
// successful flush leave one row with the last value, and a set followed by a delete leaves none.
// Needs both prepared statements, so Flush calls it only once the store is writable.
bool Store::WriteKey(std::string_view key, Failure* failure) {
    const auto it = _values.find(key);
    const float* f = it == _values.end() ? nullptr : std::get_if<float>(&it->second);
    // A value the file must not hold leaves no row, rather than a stale one.
    const bool remove = it == _values.end() || (f && !std::isfinite(*f));

    // Bindings point at memory that outlives the step; each write rebinds every parameter.
    sqlite3_stmt* st = remove ? _delete : _upsert;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (!remove) {
        if (const int* i = std::get_if<int>(&it->second)) {
            sqlite3_bind_text(st, 2, "int", 3, SQLITE_STATIC);
            sqlite3_bind_int(st, 3, *i);
        } else if (f) {
            sqlite3_bind_text(st, 2, "float", 5, SQLITE_STATIC);
            sqlite3_bind_double(st, 3, static_cast<double>(*f));
        } else {
            const std::string& s = std::get<std::string>(it->second);
            sqlite3_bind_text(st, 2, "text", 4, SQLITE_STATIC);
            sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
    }
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) {
        // The error is read before the reset, which is itself a call on the same connection.
        failure->code = sqlite3_extended_errcode(_db);
        failure->sysErrno = sqlite3_system_errno(_db);
        failure->text = Describe(_db, rc);
    }
    // Reset on success and failure alike, so that the statement can be bound and run again for the
    // next key.
    sqlite3_reset(st);
    return rc == SQLITE_DONE;
}

void Store::Changed(std::string_view key) {
    // Looked up first so that a key already pending does not cost a new string. The result of the
    // flush is not needed here: on failure the key stays pending.
    if (_pending.find(key) == _pending.end()) _pending.emplace(key);
    Flush(false);
}

// Tries to write every pending key and returns true when none is left unsaved. While writes are
// failing, calls within _retryInterval of the last attempt return at once, so that not every
// change pays for another try; now skips that wait, as opening and closing do.
bool Store::Flush(bool now) {
    if (_pending.empty()) return true;
    // After Close the instance lock is gone and another instance may own the file, so nothing more
    // is written.
    if (_closed) return false;
    if (!_db && _path.empty()) {  // a memory store without its database: the cache is all there is
        _pending.clear();
        return true;
    }
    const auto t = std::chrono::steady_clock::now();
    if (_writesFailing && !now && t - _lastAttempt < _retryInterval) return false;
    _lastAttempt = t;
    if (!_writable && !ReopenForWriting()) {
        NoteWriteFailure(_lastFailure);
        return false;
    }

    Failure failure;
    auto exec = [&](const char* sql) {
        const int rc = sqlite3_exec(_db, sql, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return true;
        failure.code = sqlite3_extended_errcode(_db);
        failure.sysErrno = sqlite3_system_errno(_db);
        failure.text = Describe(_db, rc);
        return false;
    };
    // One key is one statement, atomic on its own; several go in one transaction.
    const bool several = _pending.size() > 1;
    // IMMEDIATE takes the write lock at the start, so a locked file is noticed before any row has
    // been changed.
    bool ok = !several || exec("BEGIN IMMEDIATE");
    for (auto it = _pending.begin(); ok && it != _pending.end(); ++it) ok = WriteKey(*it, &failure);
    if (ok && several) ok = exec("COMMIT");
    if (!ok) {
        // Some errors make SQLite roll back by itself; autocommit is then on again and a ROLLBACK
        // would fail. In either case _pending is left whole, so the next attempt writes every key
        // again.
        if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        NoteWriteFailure(failure);
        return false;
    }
    _pending.clear();
    if (_writesFailing) {
        _writesFailing = false;
        Log::Info("Saved state: writing to {} works again; every value is saved.", _path);
    }
    return true;
}

void Store::NoteWriteFailure(const Failure& failure) {
    _lastFailure = failure;
    // The log gets one line for each run of failures, as Flush clears the flag once a write
    // succeeds. The player's message has a flag of its own that is not cleared, so it appears once
    // in the life of the store.
    if (!_writesFailing) {
        _writesFailing = true;
        Log::Error("Saved state: cannot write to {}: {}. {} value(s) are kept in memory and saving is retried.", _path,
                   failure.text, _pending.size());
    }
    if (!_toldCannotSave) {
        _toldCannotSave = true;
        Tell(fmt::format("Progress cannot be saved: {}.\nIt is kept while the game runs, and saving is retried.",
                         PlainCause(failure.code, failure.sysErrno)));
    }
}

}  // namespace Torvik::Store
