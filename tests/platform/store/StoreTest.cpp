/*
 * Drives the saved-state store through its public calls and checks what comes back, from a live
 * store and from a second one opened on the same folder. The usual path is to write entries,
 * destroy the store, reopen the folder and compare. A separate SQLite connection looks at the rows
 * from outside or holds the lock so that writes fail. Order matters: a folder takes one live store
 * at a time, so a store has to go before its folder is opened again. Log captures begin after the
 * setup, which keeps their counts to the step under test.
 */
#include "platform/store/Store.h"

#include "platform/engine/Log.h"
#include "StoreTestSupport.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <regex>
#include <variant>
#include <vector>

namespace Torvik::Store {
namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using Testing::RawDb;
using Testing::TempDir;
namespace fs = std::filesystem;

using Value = std::variant<int, float, std::string>;

struct Entry {
    std::string key;
    Value value;
};

// The last branch takes whatever is neither int nor float as text. Another alternative added to
// Value would still compile here and then make std::get throw.
void Put(Store& store, const Entry& e) {
    if (const int* i = std::get_if<int>(&e.value))
        store.SetInt(e.key, *i);
    else if (const float* f = std::get_if<float>(&e.value))
        store.SetFloat(e.key, *f);
    else
        store.SetString(e.key, std::get<std::string>(e.value));
}

// Reads back with a default that differs from the stored value, so a missing key shows.
void ExpectHolds(const Store& store, const Entry& e) {
    // The checks below run on the same lines for all entries of a loop, so a failure needs the key
    // to tell which entry broke.
    SCOPED_TRACE("key '" + e.key + "'");
    EXPECT_TRUE(store.HasKey(e.key));
    if (const int* i = std::get_if<int>(&e.value)) {
        // A stored 1 is read with default 2, and other ints with default 1, so a fallback can't
        // pass for the stored value.
        EXPECT_EQ(store.GetInt(e.key, *i == 1 ? 2 : 1), *i);
    } else if (const float* f = std::get_if<float>(&e.value)) {
        const float got = store.GetFloat(e.key, *f == 1.0f ? 2.0f : 1.0f);
        // A plain == would accept 0.0f for a stored -0.0f. Copied into integers the two differ:
        // 0x00000000 against 0x80000000.
        uint32_t a, b;
        std::memcpy(&a, &got, sizeof a);
        std::memcpy(&b, f, sizeof b);
        EXPECT_EQ(a, b) << "got " << got << ", stored " << *f;  // bit for bit, so -0.0 and denormals count
    } else {
        EXPECT_EQ(store.GetString(e.key, "<default>"), std::get<std::string>(e.value));
    }
}

// Matches a fragment, so a test can pin the level and a path without fixing the wording around
// them.
bool HasLine(const LogCapture& log, LogLevel level, std::string_view part) {
    for (const auto& line : log.Lines())
        if (line.level == level && line.text.find(part) != std::string::npos) return true;
    return false;
}

// GoogleTest builds a new fixture object for each test, so tests never see each other's files.
// Stores held in a test body are destroyed before the fixture is, which closes the database before
// the folder is deleted.
class StoreFileTest : public ::testing::Test {
protected:
    std::unique_ptr<Store> Open() {
        std::string error;
        auto store = Store::OpenInDir(_dir.Path(), &error);
        // EXPECT lets the function go on and return null, as the ASSERT macros can't be used in a
        // function that returns a value. A test that must stop on null asserts on the result
        // itself.
        EXPECT_NE(store, nullptr) << error;
        return store;
    }
    std::string DbPath() const { return _dir.File("saved-state.db"); }

    /// Every file named saved-state.db.corrupt-* (without the -wal/-shm companions).
    std::vector<std::string> CorruptFiles() const {
        // regex_match has to cover the whole name: a tail of "-2" after the Z is accepted, "-wal"
        // is not, because the optional tail takes digits alone.
        static const std::regex name(R"(saved-state\.db\.corrupt-\d{8}T\d{6}Z(-\d+)?)");
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(_dir.Path())) {
            if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path().string());
        }
        // Directory order is unspecified, so check that there is exactly one result before using
        // index 0.
        return found;
    }

    TempDir _dir;
};

// Picks the edges of each type, where a narrowing or a text conversion would lose something.
// EmbeddedNul passes its length, 3, because the constructor without a length would stop at the NUL
// and store just "a". The list is static, so the writing loop and the reading loop see the same
// values.
const std::vector<Entry>& RoundTripCases() {
    static const std::vector<Entry> cases = {
        {"Zero", 0},
        {"One", 1},
        {"Negative", -1},
        {"IntMax", INT_MAX},
        {"IntMin", INT_MIN},
        {"Quarter", 0.25f},
        {"NegativeZero", -0.0f},
        {"FloatMax", std::numeric_limits<float>::max()},
        {"Denormal", std::numeric_limits<float>::denorm_min()},
        {"Hue", 0.6180339f},
        {"EmptyText", std::string()},
        {"CurrentScene", std::string("Levels")},
        {"Unicode", std::string("Ålesund — 東京 ✓")},
        {"EmbeddedNul", std::string("a\0b", 3)},
        {"LongText", std::string(100000, 'x')},
    };
    return cases;
}

TEST(StoreValues, RoundTripInMemory) {
    auto store = Store::OpenInMemory();
    // All entries go in before the first is read, so a set that disturbed another key would show
    // too.
    for (const Entry& e : RoundTripCases()) Put(*store, e);
    for (const Entry& e : RoundTripCases()) ExpectHolds(*store, e);
    EXPECT_EQ(store->FilePath(), "");
}

TEST_F(StoreFileTest, RoundTripThroughTheFile) {
    {
        // The inner scope destroys the store, so the values below come from the file and not from
        // memory, and the second open isn't refused.
        auto store = Open();
        for (const Entry& e : RoundTripCases()) Put(*store, e);
    }
    auto reopened = Open();
    EXPECT_EQ(reopened->FilePath(), DbPath());
    for (const Entry& e : RoundTripCases()) ExpectHolds(*reopened, e);
}

TEST(StoreValues, AbsentKeyReadsTheDefault) {
    auto store = Store::OpenInMemory();
    EXPECT_FALSE(store->HasKey("LevelID"));
    // Without a second argument the fallback is 0, 0.0f or an empty string, depending on the
    // getter.
    EXPECT_EQ(store->GetInt("LevelID"), 0);
    EXPECT_EQ(store->GetInt("LevelID", 1), 1);
    EXPECT_EQ(store->GetFloat("Minutes0"), 0.0f);
    EXPECT_EQ(store->GetFloat("Minutes0", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("CurrentScene"), "");
    EXPECT_EQ(store->GetString("CurrentScene", "Levels"), "Levels");
    EXPECT_FALSE(store->HasKey("LevelID")) << "a read must not create the key";
}

TEST(StoreValues, ReadOfAnotherTypeGivesTheDefaultAndSetReplacesTheType) {
    auto store = Store::OpenInMemory();
    store->SetInt("K", 5);
    EXPECT_TRUE(store->HasKey("K"));
    EXPECT_EQ(store->GetFloat("K", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("K", "d"), "d");
    // The mismatched reads above neither converted the 5 nor removed it: it is still there for the
    // getter of its own type.
    EXPECT_EQ(store->GetInt("K", 9), 5);

    // A key has one type at a time. Setting text drops the int 5 instead of keeping it beside the
    // text, so GetInt falls back to 7.
    store->SetString("K", "City");
    EXPECT_EQ(store->GetInt("K", 7), 7);
    EXPECT_EQ(store->GetString("K"), "City");

    store->SetFloat("K", 0.5f);
    EXPECT_EQ(store->GetString("K", "d"), "d");
    EXPECT_EQ(store->GetFloat("K"), 0.5f);
}

TEST(StoreValues, DeleteRemovesTheKeyAndAbsentKeyIsNoError) {
    auto store = Store::OpenInMemory();
    store->SetInt("LastSavedCountdown", 3600);
    store->SetString("LastSavedTime", "12/29/2026 11:30:00 PM");
    store->DeleteKey("LastSavedCountdown");
    EXPECT_FALSE(store->HasKey("LastSavedCountdown"));
    EXPECT_EQ(store->GetInt("LastSavedCountdown", -1), -1);
    EXPECT_TRUE(store->HasKey("LastSavedTime"));

    // Capturing starts here to count the messages of two deletes alone: a key already deleted and
    // one never set.
    LogCapture log;
    store->DeleteKey("LastSavedCountdown");
    store->DeleteKey("NeverSet");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(StoreFileTest, FileHoldsOneTypedRowPerKey) {
    {
        auto store = Open();
        store->SetInt("Coins", 12);
        store->SetFloat("DH0", 0.5f);
        store->SetString("CurrentScene", "City");
        store->SetInt("Gone", 1);
        store->DeleteKey("Gone");
        store->SetInt("Changed", 1);
        store->SetString("Changed", "now text");

        // Tools read the file while the game runs: every set is in it already.
        RawDb raw(DbPath());
        // WAL mode is recorded in the database file, so a second connection reports it too. It
        // also lets that connection read committed rows while the store keeps its own open.
        EXPECT_EQ(raw.QueryText("PRAGMA journal_mode"), "wal");
        // Compares the store's own type label with SQLite's storage class. The value column
        // declares no type, so SQLite applies no conversion, and an int stored as text would give
        // "text" in the middle.
        EXPECT_EQ(raw.QueryText("SELECT type || ':' || typeof(value) || ':' || value FROM saved_state WHERE key = 'Coins'"),
                  "int:integer:12");
        EXPECT_EQ(raw.QueryText("SELECT type || ':' || typeof(value) || ':' || value FROM saved_state WHERE key = 'DH0'"),
                  "float:real:0.5");
        EXPECT_EQ(raw.QueryText(
                      "SELECT type || ':' || typeof(value) || ':' || value FROM saved_state WHERE key = 'CurrentScene'"),
                  "text:text:City");
        EXPECT_EQ(raw.QueryText("SELECT type || ':' || value FROM saved_state WHERE key = 'Changed'"), "text:now text");
        EXPECT_EQ(raw.QueryText("SELECT key FROM saved_state WHERE key = 'Gone'"), "<none>");
        // Five keys were set. Gone was deleted and Changed was replaced in its row, which leaves
        // four.
        EXPECT_EQ(raw.QueryText("SELECT count(*) FROM saved_state"), "4");
    }
    RawDb raw(DbPath());
    // SQLite keeps the text of the CREATE statement, so this pins the schema literally; even
    // different spacing in the column list fails it.
    EXPECT_EQ(raw.QueryText("SELECT sql FROM sqlite_master WHERE name = 'saved_state'"),
              "CREATE TABLE saved_state(key TEXT PRIMARY KEY, type TEXT NOT NULL "
              "CHECK(type IN ('int','float','text')), value NOT NULL)");
}

TEST_F(StoreFileTest, KeysWithQuotesAndSqlAreStoredVerbatim) {
    // Mixes SQL that would act if pasted into a statement, wildcard characters, an empty key and a
    // key with a NUL inside. The last one gives its length, 3 + 1 + 6 = 10, to keep the part after
    // the NUL.
    const std::vector<std::string> keys = {
        "x'); DROP TABLE saved_state; --",
        "Robert'); DELETE FROM saved_state WHERE ('1'='1",
        "\"double\" 'single' `back`",
        "a;b;c",
        "' OR '1'='1",
        "%_*?",
        "",
        std::string("nul\0inside", 10),
    };
    {
        auto store = Open();
        store->SetInt("Before", 1);
        // The key is repeated inside the value, so the same awkward characters pass through both
        // columns, and the index keeps the values apart.
        for (size_t i = 0; i < keys.size(); ++i) store->SetString(keys[i], keys[i] + " value " + std::to_string(i));
        store->SetInt("After", 2);
    }
    auto store = Open();
    for (size_t i = 0; i < keys.size(); ++i) ExpectHolds(*store, {keys[i], keys[i] + " value " + std::to_string(i)});
    ExpectHolds(*store, {"Before", 1});
    ExpectHolds(*store, {"After", 2});
    RawDb raw(DbPath());
    // Eight keys plus Before and After make ten rows: no two keys were merged, and no statement
    // hidden in a key removed a row.
    EXPECT_EQ(raw.QueryText("SELECT count(*) FROM saved_state"), std::to_string(keys.size() + 2));
}

// Depends on the index alone, so the parent can work out what the child wrote without being told:
// 3 gives 21, 4 gives 2.0f, 5 gives "value 5". Halves of whole numbers in the range used are exact
// in a float.
Value DurabilityValue(int i) {
    switch (i % 3) {
        case 0: return i * 7;
        case 1: return static_cast<float>(i) * 0.5f;
        default: return "value " + std::to_string(i);
    }
}

// A child process writes keys and reports its count through a pipe after each one; the parent
// kills it midway and checks all reported keys. SIGKILL can't be caught, so no destructor or late
// flush gets a chance to save anything.
TEST_F(StoreFileTest, EveryReturnedSetSurvivesTheProcessBeingKilled) {
    constexpr int32_t Total = 1000000;  // far more than the child gets through before the kill
    constexpr int32_t KillAfter = 1500;
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        std::string error;
        auto store = Store::OpenInDir(_dir.Path(), &error);
        // _exit ends the child without running destructors or exit handlers. A normal return would
        // carry on with the test run in a second process and delete the folder the parent still
        // needs.
        if (!store) _exit(2);
        for (int32_t i = 0; i < Total; ++i) {
            Put(*store, {"Key" + std::to_string(i), DurabilityValue(i)});
            // Sent only once Put has returned, so a count of N promises that keys 0 to N-1 were
            // accepted. A write this small is atomic on a pipe, so the parent never reads half a
            // number.
            const int32_t done = i + 1;
            if (write(pipeFds[1], &done, sizeof done) != sizeof done) _exit(3);
        }
        _exit(0);
    }

    // As long as the parent holds a write end, the pipe never reports its end, and the draining
    // loop after the kill would wait forever.
    close(pipeFds[1]);
    int32_t reported = 0, count = 0;
    while (reported < KillAfter && read(pipeFds[0], &count, sizeof count) == sizeof count) reported = count;
    kill(child, SIGKILL);
    while (read(pipeFds[0], &count, sizeof count) == sizeof count) reported = count;  // sent before the kill
    close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // If the child ended for another reason, such as exit code 2 or 3 above, the kill tested
    // nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended by itself, status " << status;
    ASSERT_GE(reported, KillAfter);
    ASSERT_LT(reported, Total);

    // Opened after waitpid, when the child is surely gone; a store still alive there would have
    // this open refused.
    auto store = Open();
    for (int32_t i = 0; i < reported; ++i) {
        // Stops at the last reported key. The one after it may or may not be saved, since the kill
        // can fall between the set and its report.
        ExpectHolds(*store, {"Key" + std::to_string(i), DurabilityValue(i)});
        if (HasFailure()) break;  // one lost key is enough to show the fault
    }
}

struct BadFileCase {
    const char* name;
    // Builds the bad file at the given path, along with companions if it wants. It is a plain
    // function pointer, so the lambdas can't capture.
    void (*make)(const std::string& path);
};

const BadFileCase BadFiles[] = {
    {"garbage bytes",
     [](const std::string& path) {
         std::string bytes(8192, '\0');
         // A fixed pattern, the same in each run: 7, 138, 18 and so on. A SQLite file starts with
         // a readable header text, which this can't be taken for.
         for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131 + 7) % 251);
         Testing::WriteBytes(path, bytes);
         Testing::WriteBytes(path + "-wal", "not a log either");
     }},
    {"table with other columns",
     [](const std::string& path) {
         // A valid database with the right table name but the wrong columns, so checking the file
         // header alone would let it through. The connection closes when the lambda ends, before
         // the test reads the bytes.
         RawDb db(path);
         db.Exec("CREATE TABLE saved_state(name TEXT, data BLOB); INSERT INTO saved_state VALUES('Coins', 'x')");
     }},
};

TEST_F(StoreFileTest, FileThatIsNotAStoreIsMovedAsideAndReplaced) {
    for (const BadFileCase& c : BadFiles) {
        SCOPED_TRACE(c.name);
        // The cases share one folder. The file moved aside by the first would otherwise be counted
        // in the second.
        for (const auto& entry : fs::directory_iterator(_dir.Path())) fs::remove(entry.path());
        c.make(DbPath());
        const std::string original = Testing::ReadBytes(DbPath());
        const bool hadWal = fs::exists(DbPath() + "-wal");

        LogCapture log;
        {
            auto store = Open();
            ASSERT_NE(store, nullptr);
            const std::vector<std::string> moved = CorruptFiles();
            ASSERT_EQ(moved.size(), 1u);
            EXPECT_EQ(Testing::ReadBytes(moved[0]), original);
            if (hadWal) {
                EXPECT_TRUE(fs::exists(moved[0] + "-wal"));
                // The new database may have a -wal of its own at this path, so its presence is
                // fine; the old content must be gone from it.
                EXPECT_FALSE(fs::exists(DbPath() + "-wal") && Testing::ReadBytes(DbPath() + "-wal") == "not a log either");
            }
            // The trailing space matters: the moved file's path begins with this same path, so
            // without the space that name alone would satisfy the check.
            EXPECT_TRUE(HasLine(log, LogLevel::Error, DbPath() + " ")) << "error names the file";
            EXPECT_TRUE(HasLine(log, LogLevel::Error, moved[0])) << "error names where it went";

            const std::string notice = store->TakePlayerNotice();
            EXPECT_NE(notice.find(moved[0]), std::string::npos) << "the player is told where the old file is: " << notice;
            EXPECT_EQ(store->TakePlayerNotice(), "") << "once";

            EXPECT_FALSE(store->HasKey("Coins"));
            store->SetInt("Coins", 3);
        }
        auto reopened = Open();
        EXPECT_EQ(reopened->GetInt("Coins"), 3);
        EXPECT_EQ(CorruptFiles().size(), 1u);
        // The capture spans both opens, so this also shows that reopening the replacement reports
        // nothing.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
}

TEST_F(StoreFileTest, FileThatCannotBeOpenedIsLeftAloneAndTheStoreRunsFromMemory) {
    fs::create_directory(DbPath());  // unopenable even for root, and not a damaged store
    LogCapture log;
    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(HasLine(log, LogLevel::Error, DbPath()));
    EXPECT_TRUE(fs::is_directory(DbPath()));
    EXPECT_TRUE(CorruptFiles().empty()) << "only a file that is not a store is moved aside";

    store->SetInt("Coins", 2);
    store->SetString("CurrentScene", "City");
    EXPECT_EQ(store->GetInt("Coins"), 2);
    EXPECT_EQ(store->GetString("CurrentScene"), "City");
    // Still the one error from opening: sets on the memory store don't report the missing file
    // again.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(StoreFileTest, FailedWritesLogOnceKeepValuesAndCatchUpLater) {
    auto store = Open();
    // The lock below isn't released while the store waits, so each blocked write would otherwise
    // hold up the test for the full timeout.
    store->SetBusyTimeout(std::chrono::milliseconds(5));
    store->SetInt("Kept", 1);
    store->SetInt("Gone", 1);

    LogCapture log;
    {
        // Another connection holding the write lock makes every write fail (root ignores file modes).
        RawDb blocker(DbPath());
        // In WAL mode this keeps other writers out but lets readers in.
        blocker.Exec("BEGIN EXCLUSIVE");
        store->SetInt("Coins", 5);
        store->SetString("CurrentScene", "City");
        store->SetFloat("DH0", 0.25f);
        store->DeleteKey("Gone");
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(HasLine(log, LogLevel::Error, DbPath()));
        // The file can't have these values yet, so the answers have to come from what the store
        // remembers. The blocked delete is remembered in the same way.
        EXPECT_EQ(store->GetInt("Coins"), 5);
        EXPECT_EQ(store->GetString("CurrentScene"), "City");
        EXPECT_EQ(store->GetFloat("DH0"), 0.25f);
        EXPECT_FALSE(store->HasKey("Gone"));
        blocker.Exec("ROLLBACK");
    }
    // The first write after the lock is gone. The checks after reopening don't tell whether the
    // waiting changes were saved along with this one or when the store closed.
    store->SetInt("After", 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    store.reset();
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("Kept"), 1);
    EXPECT_EQ(reopened->GetInt("Coins"), 5) << "a write that failed is saved once writing works again";
    EXPECT_EQ(reopened->GetString("CurrentScene"), "City");
    EXPECT_EQ(reopened->GetFloat("DH0"), 0.25f);
    EXPECT_FALSE(reopened->HasKey("Gone"));
    EXPECT_EQ(reopened->GetInt("After"), 1);
}

TEST_F(StoreFileTest, NotFiniteFloatsReadAsTheDefaultAndAreNotSaved) {
    {
        auto store = Open();
        // A good value is saved first, so the NaN has to displace it and not merely be ignored.
        store->SetFloat("Seconds0", 12.0f);
        LogCapture log;
        store->SetFloat("Seconds0", std::numeric_limits<float>::quiet_NaN());
        store->SetFloat("Seconds1", -std::numeric_limits<float>::infinity());
        EXPECT_EQ(store->GetFloat("Seconds0", 3.0f), 3.0f);
        EXPECT_EQ(store->GetFloat("Seconds1"), 0.0f);
        // Read twice on purpose: the two bad sets and the three reads together may give no more
        // than two warnings.
        EXPECT_EQ(store->GetFloat("Seconds1"), 0.0f);
        EXPECT_EQ(log.Count(LogLevel::Warning), 2) << "one warning per key";
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << "not a failed write";
        store->SetInt("Next", 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
    auto reopened = Open();
    EXPECT_FALSE(reopened->HasKey("Seconds0")) << "the old 12.0 must not come back";
    EXPECT_FALSE(reopened->HasKey("Seconds1"));
    EXPECT_EQ(reopened->GetInt("Next"), 1);
}

TEST_F(StoreFileTest, SecondInstanceIsRefusedWhileTheFirstLives) {
    auto first = Open();
    std::string error;
    // Both stores are in one process here, so the lock must also hold within a process. Classic
    // POSIX record locks would not, as they don't conflict inside their owner.
    EXPECT_EQ(Store::OpenInDir(_dir.Path(), &error), nullptr);
    EXPECT_NE(error.find("Another Torvik Drive is already running on " + _dir.Path()), std::string::npos) << error;
    EXPECT_NE(error.find(_dir.File("saved-state.lock")), std::string::npos) << error;
    EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;

    first->SetInt("Coins", 4);
    first.reset();
    auto second = Open();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetInt("Coins"), 4);
}

TEST_F(StoreFileTest, DataFolderThatCannotBeCreatedIsAnError) {
    Testing::WriteBytes(_dir.File("plain-file"), "x");
    // A regular file stands where a parent folder is needed, so creating the directory fails even
    // for root, whom permissions wouldn't stop.
    const std::string dir = _dir.File("plain-file") + "/data";
    std::string error;
    EXPECT_EQ(Store::OpenInDir(dir, &error), nullptr);
    EXPECT_NE(error.find(dir), std::string::npos) << error;
}

}  // namespace
}  // namespace Torvik::Store
