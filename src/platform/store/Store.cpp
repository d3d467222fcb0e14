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
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

namespace Torvik::Store {

using Engine::Log;

namespace {

constexpr const char* DbFileName = "saved-state.db";
constexpr const char* LockFileName = "saved-state.lock";
// Long enough to ride out a tool's short write, short enough not to stall a frame for long.
constexpr int DefaultBusyTimeoutMs = 100;

// The save format that tools read: keep it exactly.
constexpr const char* CreateTableSql =
    "CREATE TABLE IF NOT EXISTS saved_state(key TEXT PRIMARY KEY, type TEXT NOT NULL "
    "CHECK(type IN ('int','float','text')), value NOT NULL)";
constexpr const char* UpsertSql =
    "INSERT INTO saved_state(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* DeleteSql = "DELETE FROM saved_state WHERE key = ?1";
constexpr const char* SelectSql = "SELECT key, type, value FROM saved_state";

bool IsCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Describe(sqlite3* db, int rc) {
    if (db) return fmt::format("{} (code {})", sqlite3_errmsg(db), rc);
    return fmt::format("{} (code {})", sqlite3_errstr(rc), rc);
}

std::string_view ColumnText(sqlite3_stmt* st, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(st, column))) : std::string_view();
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

// The table's columns must be exactly key (text, primary key), type (text, not null), value (not null).
bool HasExpectedColumns(sqlite3* db, std::string* reason) {
    struct Column {
        const char* name;
        const char* type;
        bool notNull;
        bool primaryKey;
    };
    static constexpr Column Expected[] = {
        {"key", "TEXT", false, true}, {"type", "TEXT", true, false}, {"value", "", true, false}};

    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(saved_state)", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        *reason = Describe(db, rc);
        return false;
    }
    size_t count = 0;
    bool ok = true;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (count < std::size(Expected)) {
            const Column& c = Expected[count];
            const bool notNull = sqlite3_column_int(st, 3) != 0;
            const bool primaryKey = sqlite3_column_int(st, 5) != 0;
            if (!EqualsIgnoreCase(ColumnText(st, 1), c.name) || !EqualsIgnoreCase(ColumnText(st, 2), c.type) ||
                (c.notNull && !notNull) || primaryKey != c.primaryKey)
                ok = false;
        }
        ++count;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        *reason = Describe(db, rc);
        return false;
    }
    if (!ok || count != std::size(Expected)) {
        *reason = "the table saved_state does not have the columns key, type, value";
        return false;
    }
    return true;
}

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

    std::unique_ptr<Store> store(new Store());
    const std::filesystem::path dir(dataDir);
    const std::string lockPath = (dir / LockFileName).string();
    store->_path = (dir / DbFileName).string();

    // Two instances writing one file would overwrite each other's progress key by key.
    store->_lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (store->_lockFd < 0) {
        Log::Warning("Saved state: cannot open the lock file {} ({}); a second instance on {} will not be stopped.",
                     lockPath, std::strerror(errno), dataDir);
    } else if (::flock(store->_lockFd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(store->_lockFd);
        store->_lockFd = -1;
        if (err == EWOULDBLOCK) {
            if (error)
                *error = fmt::format("Another Torvik Drive is already running on {} (lock held on {}); close it or "
                                     "use --data-dir.",
                                     dataDir, lockPath);
            return nullptr;
        }
        Log::Warning("Saved state: cannot lock {} ({}); a second instance on {} will not be stopped.", lockPath,
                     std::strerror(err), dataDir);
    }

    std::string reason;
    OpenOutcome outcome = store->OpenDatabase(store->_path, &reason);
    if (outcome == OpenOutcome::NotAStore) {
        if (!store->MoveAside(reason)) return store;  // already logged; runs from memory
        outcome = store->OpenDatabase(store->_path, &reason);
    }
    if (outcome != OpenOutcome::Ok) {
        Log::Error("Saved state: cannot open {} ({}); progress is kept in memory only and will not be saved this "
                   "session. Check the folder's permissions and free space.",
                   store->_path, reason);
    }
    return store;
}

std::unique_ptr<Store> Store::OpenInMemory() {
    std::unique_ptr<Store> store(new Store());
    std::string reason;
    if (store->OpenDatabase(":memory:", &reason) != OpenOutcome::Ok)
        Log::Warning("Saved state: in-memory database unavailable ({}); using the cache alone.", reason);
    return store;
}

Store::~Store() {
    if (_db && !_pending.empty() && !FlushPending())
        Log::Error("Saved state: {} value(s) could not be written to {} and are lost.", _pending.size(), _path);
    CloseDatabase();
    if (_lockFd >= 0) ::close(_lockFd);  // releases the lock
}

Store::OpenOutcome Store::OpenDatabase(const std::string& path, std::string* reason) {
    CloseDatabase();
    auto fail = [&](int rc, OpenOutcome outcome) {
        *reason = Describe(_db, rc);
        CloseDatabase();
        return outcome;
    };
    auto classify = [](int rc) { return IsCorruption(rc) ? OpenOutcome::NotAStore : OpenOutcome::Failed; };

    int rc = sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, OpenOutcome::Failed);
    sqlite3_busy_timeout(_db, DefaultBusyTimeoutMs);
    // Until the file proves to be ours, closing must leave its log as found: SQLite would
    // otherwise checkpoint it into the file or delete it, and it belongs with the moved file.
    SetKeepLogOnClose(_db, true);

    // Everything that reads comes first, so a file found not to be ours is left untouched.
    rc = sqlite3_exec(_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, classify(rc));

    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc != SQLITE_OK) return fail(rc, classify(rc));
    rc = sqlite3_step(st);
    const std::string check = rc == SQLITE_ROW ? std::string(ColumnText(st, 0)) : std::string();
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return fail(rc, classify(rc));
    if (check != "ok") {
        *reason = "integrity check failed: " + check;
        CloseDatabase();
        return OpenOutcome::NotAStore;
    }

    rc = sqlite3_prepare_v2(_db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'saved_state'", -1, &st,
                            nullptr);
    if (rc != SQLITE_OK) return fail(rc, classify(rc));
    rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc, classify(rc));
    const bool tableExists = rc == SQLITE_ROW;

    ValueMap loaded;
    if (tableExists) {
        if (!HasExpectedColumns(_db, reason)) {
            CloseDatabase();
            return OpenOutcome::NotAStore;
        }
        rc = sqlite3_prepare_v2(_db, SelectSql, -1, &st, nullptr);
        if (rc != SQLITE_OK) return fail(rc, classify(rc));
        std::string bad;
        while (bad.empty() && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            const int keyType = sqlite3_column_type(st, 0);
            const std::string_view type = ColumnText(st, 1);
            const int valueType = sqlite3_column_type(st, 2);
            std::string key(ColumnText(st, 0));
            if (keyType != SQLITE_TEXT) {
                bad = "a row has no text key";
            } else if (type == "int") {
                const sqlite3_int64 v = sqlite3_column_int64(st, 2);
                if (valueType != SQLITE_INTEGER || v < INT_MIN || v > INT_MAX)
                    bad = fmt::format("key '{}' is typed int but its value is not a 32-bit integer", key);
                else
                    loaded.emplace(std::move(key), static_cast<int>(v));
            } else if (type == "float") {
                if (valueType != SQLITE_FLOAT && valueType != SQLITE_INTEGER)
                    bad = fmt::format("key '{}' is typed float but its value is not a number", key);
                else
                    loaded.emplace(std::move(key), static_cast<float>(sqlite3_column_double(st, 2)));
            } else if (type == "text") {
                if (valueType != SQLITE_TEXT)
                    bad = fmt::format("key '{}' is typed text but its value is not text", key);
                else
                    loaded.emplace(std::move(key), std::string(ColumnText(st, 2)));
            } else {
                bad = fmt::format("key '{}' has the unknown type '{}'", key, type);
            }
        }
        sqlite3_finalize(st);
        if (!bad.empty()) {
            *reason = bad;
            CloseDatabase();
            return OpenOutcome::NotAStore;
        }
        if (rc != SQLITE_DONE) return fail(rc, classify(rc));
    }

    // WAL with synchronous=NORMAL: a commit is one append to the log, and a committed
    // value survives the process being killed (only a power cut can lose the last ones).
    rc = sqlite3_exec(_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        if (IsCorruption(rc)) return fail(rc, OpenOutcome::NotAStore);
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
        const OpenOutcome outcome = rc == SQLITE_ERROR ? OpenOutcome::NotAStore : classify(rc);
        if (outcome == OpenOutcome::Failed) _values = std::move(loaded);  // readable, so keep what was read
        return fail(rc, outcome);
    }

    SetKeepLogOnClose(_db, false);
    _values = std::move(loaded);
    return OpenOutcome::Ok;
}

bool Store::MoveAside(const std::string& reason) {
    namespace fs = std::filesystem;
    std::string target = _path + ".corrupt-" + UtcStamp();
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec); ++n) target = _path + ".corrupt-" + UtcStamp() + "-" + std::to_string(n);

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
        if (ec) fs::remove(from, ec);
    }
    Log::Error("Saved state: {} could not be opened as a saved state ({}); moved it to {} and started a fresh one.",
               _path, reason, target);
    return true;
}

void Store::CloseDatabase() {
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    _upsert = _delete = nullptr;
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

int Store::GetInt(std::string_view key, int def) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

float Store::GetFloat(std::string_view key, float def) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string Store::GetString(std::string_view key, std::string_view def) const {
    const auto it = _values.find(key);
    if (it != _values.end()) {
        if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    }
    return std::string(def);
}

bool Store::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

Store::Value& Store::Slot(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) it = _values.emplace(std::string(key), 0).first;
    return it->second;
}

void Store::SetInt(std::string_view key, int value) {
    Slot(key) = value;
    WriteThrough(key);
}

void Store::SetFloat(std::string_view key, float value) {
    if (std::isnan(value))
        Log::Warning("Saved state: '{}' set to NaN, which the file cannot hold; it is kept for this session only.", key);
    Slot(key) = value;
    WriteThrough(key);
}

void Store::SetString(std::string_view key, std::string_view value) {
    Value& slot = Slot(key);
    if (std::string* s = std::get_if<std::string>(&slot))
        s->assign(value);
    else
        slot.emplace<std::string>(value);
    WriteThrough(key);
}

void Store::DeleteKey(std::string_view key) {
    const auto it = _values.find(key);
    if (it == _values.end() && _pending.find(key) == _pending.end()) return;
    if (it != _values.end()) _values.erase(it);
    WriteThrough(key);
}

std::string Store::FilePath() const { return _path; }

void Store::SetBusyTimeout(std::chrono::milliseconds timeout) {
    if (_db) sqlite3_busy_timeout(_db, static_cast<int>(timeout.count()));
}

bool Store::WriteKey(std::string_view key, std::string* error) {
    const auto it = _values.find(key);
    const float* f = it == _values.end() ? nullptr : std::get_if<float>(&it->second);
    // A NaN binds as NULL; leave no row rather than a stale one.
    const bool remove = it == _values.end() || (f && std::isnan(*f));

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
    if (rc != SQLITE_DONE && error) *error = Describe(_db, rc);
    sqlite3_reset(st);
    return rc == SQLITE_DONE;
}

void Store::WriteThrough(std::string_view key) {
    if (!_db) return;
    std::string error;
    if (!WriteKey(key, &error)) {
        if (_pending.find(key) == _pending.end()) _pending.emplace(key);
        if (!_writesFailing) {
            _writesFailing = true;
            Log::Error("Saved state: cannot write '{}' to {}: {}. Values are kept in memory and saving is retried "
                       "on the next change.",
                       key, _path, error);
        }
        return;
    }
    if (_pending.empty()) return;
    if (const auto it = _pending.find(key); it != _pending.end()) _pending.erase(it);
    if (FlushPending() && _writesFailing) {
        _writesFailing = false;
        Log::Info("Saved state: writing to {} works again; every value is saved.", _path);
    }
}

bool Store::FlushPending() {
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (!WriteKey(*it, nullptr)) return false;
        it = _pending.erase(it);
    }
    return true;
}

}  // namespace Torvik::Store
