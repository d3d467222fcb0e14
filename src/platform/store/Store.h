#pragma once
// The saved state: a flat key -> value store (integer, float or text) kept in one
// SQLite file. Every value is cached when the store opens, so reads never touch the
// disk; every set and delete is written through at once, so a value whose set has
// returned survives the process being killed (unless the file cannot be written: then the
// value is kept in memory and retried). Not thread-safe: use it from the game thread.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "platform/store/WriteBatch.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Torvik::Store {

class Store {
public:
    /// Opens or creates <dataDir>/saved-state.db and reads every row it can: a row whose value
    /// does not fit its type is skipped (named in the log once, left in the file; its readers
    /// see their default). Only a file that is not a readable database is moved aside
    /// (saved-state.db.corrupt-<UTC time>) and a fresh one started. A file that is readable but
    /// cannot be written (read-only or full disk, locked by another program) is read, and the
    /// session's writes are kept in memory and retried. Each of these is told to the player once
    /// (TakePlayerNotice). Returns nullptr, with the reason in *error, only when another instance
    /// holds the data folder's lock or the folder cannot be created.
    static std::unique_ptr<Store> OpenInDir(const std::string& dataDir, std::string* error);
    /// A store that keeps no file; never fails.
    static std::unique_ptr<Store> OpenInMemory();

    /// Close(DefaultExitWait) unless Close was called.
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    /// Reads return the default when the key is absent or holds a value of another type; a
    /// float that is not finite reads as the default too (with one warning per key).
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;
    bool HasKey(std::string_view key) const;

    /// A set replaces both the value and its type.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    /// Deleting an absent key does nothing.
    void DeleteKey(std::string_view key);
    /// Every change of the batch, in order, reaching the file in one transaction.
    void Apply(const WriteBatch& batch);

    /// Writes what is still unsaved, waiting up to `wait` while another program holds the
    /// file's lock, then closes the file and releases the data folder. Logs the keys that could
    /// not be written; returns false when there were any. Later sets stay in memory.
    bool Close(std::chrono::milliseconds wait);
    static constexpr std::chrono::milliseconds DefaultExitWait{5000};

    /// A message for the player, given once per cause: where a damaged file was kept, or that
    /// progress cannot be saved and why. Empty when there is nothing new to tell.
    std::string TakePlayerNotice();
    /// False while changes are kept in memory only (the file cannot be written).
    bool Saving() const { return _pending.empty(); }

    /// The database file; empty for a store opened in memory.
    std::string FilePath() const;

    /// How long a write waits for another connection's lock before it counts as failed.
    void SetBusyTimeout(std::chrono::milliseconds timeout);
    /// While writes fail, how long a set waits before trying the file again (default 2 s).
    void SetRetryInterval(std::chrono::milliseconds interval) { _retryInterval = interval; }

private:
    using Value = StoredValue;

    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

    enum class OpenOutcome { Ok, NotAStore, Failed };
    enum class Access { ReadWrite, ReadOnly, Immutable };
    struct Failure {
        int code = 0;      // SQLite result code
        int sysErrno = 0;  // what the OS said, when it said anything
        std::string text;
    };

    Store() = default;

    bool Lock(const std::string& dataDir, std::string* error);
    OpenOutcome OpenDatabase(const std::string& path, Access access, bool load, Failure* failure);
    /// Reads every good row into `loaded` and notes the bad ones in _skipped; SQLite's last result.
    int ReadRows(ValueMap& loaded);
    bool MoveAside(const std::string& reason);
    void CloseDatabase();
    bool ReopenForWriting();

    /// The cached slot for a key, created (holding 0) when absent.
    Value& Slot(std::string_view key);
    /// Writes the cached state of one key (its value, or its absence) to the file.
    bool WriteKey(std::string_view key, Failure* failure);
    /// Marks the key as behind the file, then writes everything that is.
    void Changed(std::string_view key);
    /// Writes every pending key in one transaction; `now` ignores the retry interval.
    bool Flush(bool now);
    void NoteWriteFailure(const Failure& failure);
    void Tell(std::string message);

    ValueMap _values;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    bool _writable = false;  // _db is open for writing with its statements prepared
    std::string _path;
    int _lockFd = -1;
    bool _closed = false;
    // Keys whose file row is behind the cache; written together by the next flush.
    KeySet _pending;
    bool _writesFailing = false;
    Failure _lastFailure;
    std::chrono::steady_clock::time_point _lastAttempt{};
    std::chrono::milliseconds _retryInterval{2000};
    std::chrono::milliseconds _busyTimeout{100};
    bool _toldCannotSave = false;
    std::vector<std::string> _notices;
    mutable KeySet _warnedNotFinite;
    std::vector<std::string> _skipped;  // bad rows of the last read, logged once by OpenInDir
};

}  // namespace Torvik::Store
