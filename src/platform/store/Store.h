#pragma once
// The saved state: a flat key -> value store (integer, float or text) kept in one
// SQLite file. Every value is cached when the store opens, so reads never touch the
// disk; every set and delete is written through at once, so a value whose set has
// returned survives the process being killed. Not thread-safe: use it from the game thread.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace Torvik::Store {

class Store {
public:
    /// Opens or creates <dataDir>/saved-state.db. A file that is not a saved state is moved
    /// aside (saved-state.db.corrupt-<UTC time>) and a fresh one is started; a file that cannot
    /// be opened at all leaves the store working from memory only. Both are logged.
    /// Returns nullptr, with the reason in *error, only when another instance holds the data
    /// folder's lock or the folder cannot be created.
    static std::unique_ptr<Store> OpenInDir(const std::string& dataDir, std::string* error);
    /// A store that keeps no file; never fails.
    static std::unique_ptr<Store> OpenInMemory();

    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    /// Reads return the default when the key is absent or holds a value of another type.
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

    /// The database file; empty for a store opened in memory.
    std::string FilePath() const;

    /// How long a write waits for another connection's lock before it counts as failed.
    void SetBusyTimeout(std::chrono::milliseconds timeout);

private:
    using Value = std::variant<int, float, std::string>;

    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

    enum class OpenOutcome { Ok, NotAStore, Failed };

    Store() = default;

    OpenOutcome OpenDatabase(const std::string& path, std::string* reason);
    bool MoveAside(const std::string& reason);
    void CloseDatabase();

    /// The cached slot for a key, created (holding 0) when absent.
    Value& Slot(std::string_view key);
    /// Writes the cached state of one key (its value, or its absence) to the file.
    bool WriteKey(std::string_view key, std::string* error);
    void WriteThrough(std::string_view key);
    /// Retries the keys whose earlier writes failed; true when none is left.
    bool FlushPending();

    ValueMap _values;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    std::string _path;
    int _lockFd = -1;
    // Keys whose file row is behind the cache because a write failed; retried after the
    // next write that succeeds.
    KeySet _pending;
    bool _writesFailing = false;
};

}  // namespace Torvik::Store
