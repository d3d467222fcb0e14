// Saved-state store: a set against a bare SQLite upsert with the same file settings,
// and a cached get.

#include "Ratios.h"
#include "core/SavedKeys.h"
#include "platform/store/Store.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

using Torvik::Store::Store;

// A temporary directory that lasts as long as the object. The benchmarks declare it before the
// store, so the store is destroyed before its files are deleted.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "torvik-bench-store-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, so the pattern then holds the real path.
        // On failure the path stays empty.
        if (mkdtemp(pattern.data())) _path = pattern;
    }
    ~ScratchDir() {
        // Taking an error code keeps remove_all from throwing file system errors out of a
        // destructor.
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

void BM_StoreSet(benchmark::State& state) {
    ScratchDir dir;
    std::string error;
    auto store = Store::OpenInDir(dir.Path(), &error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    int value = 0;
    // The value grows on each pass (1, 2, 3), so no write repeats the one before it.
    for (auto _ : state) store->SetInt(Torvik::SavedKeys::AllCoinCountKey, ++value);
}
BENCHMARK(BM_StoreSet);

void BM_RawSqliteUpsert(benchmark::State& state) {
    ScratchDir dir;
    const std::string path = dir.Path() + "/saved-state.db";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot open the database");
        // SQLite usually hands back a handle even when opening fails, and it still has to be
        // closed.
        sqlite3_close(db);
        return;
    }
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE IF NOT EXISTS saved_state(key TEXT PRIMARY KEY, type TEXT NOT NULL "
                 "CHECK(type IN ('int','float','text')), value NOT NULL)",
                 nullptr, nullptr, nullptr);
    // Prepared once outside the loop, so parsing the SQL is not timed. The first pass inserts the
    // row and later ones take the conflict branch.
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v3(db,
                       "INSERT INTO saved_state(key, type, value) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    int value = 0;
    for (auto _ : state) {
        sqlite3_bind_text(st, 1, Torvik::SavedKeys::AllCoinCountKey.data(),
                          static_cast<int>(Torvik::SavedKeys::AllCoinCountKey.size()), SQLITE_STATIC);
        // SQLITE_STATIC promises that the text stays in place, so SQLite makes no copy; a literal
        // meets that.
        sqlite3_bind_text(st, 2, "int", 3, SQLITE_STATIC);
        sqlite3_bind_int(st, 3, ++value);
        if (sqlite3_step(st) != SQLITE_DONE) state.SkipWithError("upsert failed");
        // Without the reset, the next pass could not bind new values to the statement.
        sqlite3_reset(st);
    }
    // Must precede the close, which refuses while a statement is still open.
    sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(BM_RawSqliteUpsert);

void BM_StoreGet(benchmark::State& state) {
    ScratchDir dir;
    std::string error;
    auto store = Store::OpenInDir(dir.Path(), &error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Fills the store with 200 other keys, values alternating 0 and 1, so the timed key is not
    // alone.
    for (int i = 0; i < 200; ++i) store->SetInt(Torvik::SavedKeys::Indexed(Torvik::SavedKeys::BoughtCarPrefix, i), i & 1);
    store->SetInt(Torvik::SavedKeys::AllCoinCountKey, 42);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(Torvik::SavedKeys::AllCoinCountKey));
}
BENCHMARK(BM_StoreGet);

}  // namespace

int main(int argc, char** argv) {
    // The get has no bare counterpart, so it goes in the second list by itself.
    return TorvikBench::Main(argc, argv, {{"store_set_vs_raw_sqlite", "BM_StoreSet", "BM_RawSqliteUpsert"}},
                             {{"store_get_ns", "BM_StoreGet"}});
}
