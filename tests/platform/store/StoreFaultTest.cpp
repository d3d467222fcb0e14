// The store under bad rows and bad disks: what it still reads, what it keeps, what it tells.
#include "platform/store/Store.h"

#include "platform/engine/Log.h"
#include "StoreTestSupport.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <climits>
#include <cstdint>
#include <thread>

namespace Torvik::Store {
namespace {

using namespace std::chrono_literals;
using Engine::LogCapture;
using Engine::LogLevel;
using Testing::FillableDisk;
using Testing::RawDb;
using Testing::TempDir;
namespace fs = std::filesystem;

// Lets a test build the file without the store. SQLite does not tie a value to the row's type
// here, so text in an 'int' row is accepted, and a TEXT primary key may even be NULL; the bad rows
// below rely on both.
constexpr const char* OurTable =
    "CREATE TABLE saved_state(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN ('int','float','text')), "
    "value NOT NULL);";
// Ends in a semicolon so that another statement can be appended. The float is 1.5, which binary
// holds exactly, so it can be compared with ==.
constexpr const char* GoodRows =
    "INSERT INTO saved_state(key, type, value) VALUES('Completed0', 'int', 1), ('Coins', 'int', 1500), "
    "('Minutes0', 'float', 1.5), ('CurrentScene', 'text', 'City');";

class StoreFaultTest : public ::testing::Test {
protected:
    // On failure this records the store's own error text and still returns the null, as EXPECT
    // does not end the test.
    std::unique_ptr<Store> Open() {
        std::string error;
        auto store = Store::OpenInDir(_dir.Path(), &error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }
    std::string DbPath() const { return _dir.File("saved-state.db"); }
    // A file that was moved aside has ".corrupt-" in its name, so 0 means that the store kept
    // using the original.
    size_t CorruptFiles() const {
        size_t n = 0;
        for (const auto& e : fs::directory_iterator(_dir.Path()))
            n += e.path().filename().string().find(".corrupt-") != std::string::npos ? 1 : 0;
        return n;
    }
    void ExpectGoodRows(const Store& store) {
        EXPECT_EQ(store.GetInt("Completed0"), 1);
        EXPECT_EQ(store.GetInt("Coins"), 1500);
        EXPECT_EQ(store.GetFloat("Minutes0"), 1.5f);
        EXPECT_EQ(store.GetString("CurrentScene"), "City");
    }
    /// A file with the good rows, left in write-ahead mode as the game leaves it.
    void MakeGoodFile() {
        // This local store closes on return. That matters because a folder whose store is still
        // open refuses a second one.
        auto store = Open();
        store->SetInt("Completed0", 1);
        store->SetInt("Coins", 1500);
        store->SetFloat("Minutes0", 1.5f);
        store->SetString("CurrentScene", "City");
    }

    TempDir _dir;
};

TEST_F(StoreFaultTest, BadRowIsSkippedNamedOnceAndLeftInTheFile) {
    struct Case {
        const char* name;
        const char* table;  // nullptr: ours
        const char* badRow;
        const char* badKey;  // the key whose reader sees its default; nullptr when the row has none
        const char* named;   // in the warning
    };
    // The numbers sit just past a limit: 4294967296 is 2^32, whose low 32 bits are all 0, so
    // cutting it short would give a believable 0; 1e999 overflows a double to infinity; 1e300 fits
    // a double but not a float, which ends near 3.4e38. The last two cases bring their own table,
    // since ours refuses the type 'blob' and has no fourth column.
    const Case cases[] = {
        {"text in an int", nullptr, "INSERT INTO saved_state VALUES('TotalPassed', 'int', 'lots')", "TotalPassed",
         "'TotalPassed'"},
        {"int beyond 32 bits", nullptr, "INSERT INTO saved_state VALUES('LevelXP', 'int', 4294967296)", "LevelXP",
         "'LevelXP'"},
        {"blob", nullptr, "INSERT INTO saved_state VALUES('Star0', 'int', x'00ff')", "Star0", "'Star0'"},
        {"text in a float", nullptr, "INSERT INTO saved_state VALUES('Seconds0', 'float', 'x')", "Seconds0",
         "'Seconds0'"},
        {"infinite float", nullptr, "INSERT INTO saved_state VALUES('Seconds0', 'float', 1e999)", "Seconds0",
         "'Seconds0'"},
        {"float beyond 32 bits", nullptr, "INSERT INTO saved_state VALUES('Seconds0', 'float', 1e300)", "Seconds0",
         "'Seconds0'"},
        {"int in a text", nullptr, "INSERT INTO saved_state VALUES('LastSavedTime', 'text', 7)", "LastSavedTime",
         "'LastSavedTime'"},
        {"NULL key", nullptr, "INSERT INTO saved_state VALUES(NULL, 'int', 1)", nullptr, "no key"},
        {"unknown type",
         "CREATE TABLE saved_state(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL);",
         "INSERT INTO saved_state VALUES('Odd', 'blob', x'00ff')", "Odd", "'Odd'"},
        {"extra column",
         "CREATE TABLE saved_state(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL, note TEXT);",
         "INSERT INTO saved_state VALUES('Note', 'int', 'x', 'by hand')", "Note", "'Note'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one folder, so the file of the case before has to go first. Its
        // connections were closed by their blocks.
        for (const auto& entry : fs::directory_iterator(_dir.Path())) fs::remove(entry.path());
        {
            // The block closes this connection before the store opens the file.
            RawDb raw(DbPath());
            raw.Exec(std::string(c.table ? c.table : OurTable) + GoodRows + c.badRow);
        }
        // A new capture for each case, so the counts below are of this case's messages alone.
        LogCapture log;
        {
            auto store = Open();
            ASSERT_NE(store, nullptr);
            ExpectGoodRows(*store);
            if (c.badKey) {
                EXPECT_FALSE(store->HasKey(c.badKey));
                // The default of -7 tells a skipped row from one that was read as 0.
                EXPECT_EQ(store->GetInt(c.badKey, -7), -7);
            }
            EXPECT_EQ(log.Count(LogLevel::Warning), 1);
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.named));
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
            EXPECT_EQ(store->TakePlayerNotice(), "") << "nothing was lost that a player would miss";
            EXPECT_EQ(CorruptFiles(), 0u);
            store->SetInt("Coins", 1600);  // writes still work, the bad row notwithstanding
        }
        RawDb raw(DbPath());
        // Four good rows and the bad one make 5; the new Coins value replaced its row and added
        // none.
        EXPECT_EQ(raw.QueryText("SELECT count(*) FROM saved_state"), "5") << "the bad row stays in the file";
        EXPECT_EQ(raw.QueryText("SELECT value FROM saved_state WHERE key = 'Coins'"), "1600");
    }
}

TEST_F(StoreFaultTest, TableWhoseKeyIsNotUniqueIsMovedAsideWithItsRowsCarriedOver) {
    {
        RawDb raw(DbPath());
        // Without the primary key the same key could stand in several rows.
        raw.Exec(std::string("CREATE TABLE saved_state(key TEXT, type TEXT, value);") + GoodRows);
    }
    {
        auto store = Open();
        ExpectGoodRows(*store);
        EXPECT_EQ(CorruptFiles(), 1u);
        EXPECT_NE(store->TakePlayerNotice().find(".corrupt-"), std::string::npos);
    }
    // Opening a second time shows that the rows were carried over into the new file and not just
    // into the first store's memory.
    auto reopened = Open();
    ExpectGoodRows(*reopened);
}

// A folder named like the write-ahead log keeps SQLite from opening the file (as a read-only
// disk does, and for root too), while the file itself can still be read as it stands.
TEST_F(StoreFaultTest, FileThatCannotBeWrittenAtStartIsReadAndWritesAreKeptAndRetried) {
    MakeGoodFile();
    // A log file left under this name would keep the folder from being created; removing one that
    // does not exist does no harm.
    fs::remove(DbPath() + "-wal");
    fs::create_directory(DbPath() + "-wal");
    fs::remove(_dir.File("saved-state.lock"));
    fs::create_directory(_dir.File("saved-state.lock"));  // no lock file either

    LogCapture log;
    auto store = Open();
    ASSERT_NE(store, nullptr);
    ExpectGoodRows(*store);
    const std::string notice = store->TakePlayerNotice();
    // rfind from position 0 matches only at the start, so the notice has to begin with these
    // words. Taking the notice also clears it, which is why the next call gives an empty string.
    EXPECT_EQ(notice.rfind("Progress cannot be saved", 0), 0u) << notice;
    EXPECT_EQ(store->TakePlayerNotice(), "");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(CorruptFiles(), 0u) << "a readable file is never moved aside";

    std::string error;
    // The first store is still open, and it holds the folder even though its lock file could not
    // be made.
    EXPECT_EQ(Store::OpenInDir(_dir.Path(), &error), nullptr) << "a second instance is still refused";
    EXPECT_NE(error.find("Another Torvik Drive"), std::string::npos) << error;

    // With no pause between retries each write tries the disk again, so the test need not wait for
    // an interval to pass.
    store->SetRetryInterval(0ms);
    store->SetInt("Coins", 1700);
    store->SetInt("Completed1", 1);
    EXPECT_FALSE(store->Saving());
    EXPECT_EQ(store->GetInt("Coins"), 1700);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "told once";
    EXPECT_EQ(store->TakePlayerNotice(), "");

    fs::remove(DbPath() + "-wal");  // the disk is writable again
    // One new write sets off the retry, and the two values kept from before go to the file with
    // it. The folder in place of the lock file is still there and does not stop the saving.
    store->SetInt("LevelID", 1);
    EXPECT_TRUE(store->Saving());
    RawDb raw(DbPath());
    EXPECT_EQ(raw.QueryText("SELECT value FROM saved_state WHERE key = 'Coins'"), "1700");
    EXPECT_EQ(raw.QueryText("SELECT value FROM saved_state WHERE key = 'Completed1'"), "1");
    EXPECT_EQ(raw.QueryText("SELECT value FROM saved_state WHERE key = 'LevelID'"), "1");
}

// A full disk at start: what the file holds is played on, the player is told once why
// progress cannot be saved, and it is all saved once there is room again.
TEST_F(StoreFaultTest, FullDiskAtStartIsReadToldOnceAndSavedOnceThereIsRoom) {
    MakeGoodFile();
    FillableDisk disk;
    // The disk is filled only after the good file is written, so there are rows to read.
    disk.SetFull(true);

    LogCapture log;
    auto store = Open();
    ASSERT_NE(store, nullptr);
    ExpectGoodRows(*store);
    const std::string notice = store->TakePlayerNotice();
    EXPECT_NE(notice.find("Progress cannot be saved: the disk is full"), std::string::npos) << notice;
    EXPECT_EQ(CorruptFiles(), 0u) << "a full disk never makes a file damaged";

    store->SetRetryInterval(0ms);
    store->Apply(WriteBatch().SetInt("Coins", 1700).SetInt("Completed1", 1));
    EXPECT_FALSE(store->Saving());
    EXPECT_EQ(store->GetInt("Coins"), 1700);
    EXPECT_GT(disk.RefusedWrites(), 0) << "the store did try the disk";
    EXPECT_EQ(store->TakePlayerNotice(), "") << "told once";
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    disk.SetFull(false);
    store->SetInt("LevelID", 2);
    EXPECT_TRUE(store->Saving());
    // True means that nothing was left unwritten. Close also gives up the folder, though the store
    // object lives on; otherwise the next Open would be refused as a second instance.
    EXPECT_TRUE(store->Close(1000ms));
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("Coins"), 1700);
    EXPECT_EQ(reopened->GetInt("Completed1"), 1);
    EXPECT_EQ(reopened->GetInt("LevelID"), 2);
    EXPECT_EQ(reopened->GetString("CurrentScene"), "City");
}

// The same on a real file system that is out of room, where SQLite reports a plain I/O error.
// Mounting needs root; without it the test above still covers the store's side.
TEST_F(StoreFaultTest, RealFullDiskIsNamedAsSuchAndLosesNothingOnceThereIsRoom) {
    const std::string dir = _dir.File("disk");
    fs::create_directory(dir);
    // The user is checked first, so mount is not even tried without root. The skip leaves before
    // the unmounting object exists, and there is nothing to undo.
    if (geteuid() != 0 || mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=512k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    // Unmounts on every way out, a failed ASSERT included. It is declared before the stores and so
    // destroyed after them, and it runs before the fixture removes the temporary folder around the
    // mount. MNT_DETACH lets it succeed even if something still has a file open there.
    struct Unmount {
        std::string dir;
        ~Unmount() { umount2(dir.c_str(), MNT_DETACH); }
    } unmount{dir};
    std::string error;
    {
        auto store = Store::OpenInDir(dir, &error);
        ASSERT_NE(store, nullptr) << error;
        // Both values are saved and the store is closed while there is still room.
        store->SetInt("Coins", 1500);
        store->SetInt("Completed0", 1);
    }
    const std::string filler = (fs::path(dir) / "filler").string();
    {
        std::FILE* f = std::fopen(filler.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::string block(4096, 'x');
        // Writes blocks of 4096 bytes until one fails, at most 128 of them on 512 KB. The flush is
        // needed because stdio buffers: without it a full disk could go unnoticed until later.
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
        }
        std::fclose(f);
    }

    auto store = Store::OpenInDir(dir, &error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(store->GetInt("Coins"), 1500);
    EXPECT_EQ(store->GetInt("Completed0"), 1);
    store->SetRetryInterval(0ms);
    store->SetInt("Coins", 1900);
    // Taken after the write, so it does not matter whether the store met the full disk on opening
    // or on saving.
    const std::string notice = store->TakePlayerNotice();
    EXPECT_NE(notice.find("the disk is full"), std::string::npos) << notice;
    EXPECT_FALSE(store->Saving());

    fs::remove(filler);
    store->SetInt("LevelID", 3);
    EXPECT_TRUE(store->Saving());
    // Closes the store first, since the folder can be open in only one at a time.
    store.reset();
    auto reopened = Store::OpenInDir(dir, &error);
    ASSERT_NE(reopened, nullptr) << error;
    EXPECT_EQ(reopened->GetInt("Coins"), 1900);
    EXPECT_EQ(reopened->GetInt("LevelID"), 3);
    EXPECT_EQ(reopened->GetInt("Completed0"), 1);
}

TEST_F(StoreFaultTest, FileLockedByAnotherProgramAtStartIsStillRead) {
    MakeGoodFile();
    // A tool that keeps the file to itself: in this mode only closing its connection lets go.
    auto blocker = std::make_unique<RawDb>(DbPath());
    // In write-ahead mode BEGIN EXCLUSIVE alone still lets others read, so the exclusive locking
    // mode is needed to shut them out. The UPDATE matches no row: it makes the connection write
    // without changing a value.
    blocker->Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE saved_state SET value = value WHERE 0");

    auto store = Open();
    ASSERT_NE(store, nullptr);
    ExpectGoodRows(*store);
    const std::string notice = store->TakePlayerNotice();
    EXPECT_NE(notice.find("another program has the save file locked"), std::string::npos) << notice;
    EXPECT_EQ(CorruptFiles(), 0u);
    // The file is still locked here, so the new value can only be held in memory until Close
    // writes it.
    store->SetInt("Coins", 1800);
    EXPECT_EQ(store->GetInt("Coins"), 1800);

    blocker->Exec("COMMIT");
    // COMMIT ends the transaction but not the lock, which this mode keeps until the connection is
    // closed.
    blocker.reset();
    EXPECT_TRUE(store->Close(2000ms));
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("Coins"), 1800);
}

TEST_F(StoreFaultTest, ExitWaitsABoundedTimeForTheLockThenNamesWhatIsLost) {
    auto store = Open();
    // Saved before the lock is taken, so it must not be among the values reported lost, and the
    // end of the test finds it in the file.
    store->SetInt("Kept", 1);
    auto blocker = std::make_unique<RawDb>(DbPath());
    blocker->Exec("BEGIN EXCLUSIVE");
    store->SetInt("TotalPassed", 4);
    store->SetInt("Coins", 400);

    // Starts after the two held writes, so it captures what Close says and nothing earlier.
    LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(store->Close(400ms));
    const auto waited = std::chrono::steady_clock::now() - start;
    // The lower bound is a little under the 400 ms asked for, to allow for timer rounding; the
    // upper one leaves room for a slow machine.
    EXPECT_GE(waited, 350ms);
    EXPECT_LT(waited, 1500ms) << "bounded";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "waiting up to 0.4 s"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "2 value(s) could not be written"));
    // The keys are named in alphabetical order, not in the order they were written.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Coins', 'TotalPassed'"));
    blocker->Exec("ROLLBACK");
    blocker.reset();

    // The same, with the other program letting go while the game waits.
    auto again = Open();
    blocker = std::make_unique<RawDb>(DbPath());
    blocker->Exec("BEGIN EXCLUSIVE");
    again->SetInt("Coins", 500);
    // Lets go after 300 ms, well within the 3000 ms that Close may wait, so this time the value is
    // saved.
    std::thread release([&] {
        std::this_thread::sleep_for(300ms);
        blocker->Exec("ROLLBACK");
    });
    EXPECT_TRUE(again->Close(3000ms));
    // The thread uses the blocker's connection, so it has to end before that connection is
    // destroyed.
    release.join();
    blocker.reset();
    again.reset();
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("Coins"), 500);
    EXPECT_EQ(reopened->GetInt("Kept"), 1);
}

TEST_F(StoreFaultTest, BatchReachesTheFileWholeOrNotAtAll) {
    auto store = Open();
    store->SetRetryInterval(0ms);
    {
        RawDb blocker(DbPath());
        blocker.Exec("BEGIN EXCLUSIVE");
        // Makes a write against the lock give up after 5 ms, so Apply returns quickly with its
        // batch still unsaved.
        store->SetBusyTimeout(5ms);
        store->Apply(WriteBatch().SetInt("Completed0", 1).SetInt("TotalPassed", 1).SetFloat("Seconds0", 42.5f));
        EXPECT_EQ(store->GetInt("TotalPassed"), 1) << "the cache has it at once";
        // A second connection can read while the blocker holds its lock, because write-ahead mode
        // lets readers go on beside a writer.
        EXPECT_EQ(RawDb(DbPath()).QueryText("SELECT count(*) FROM saved_state"), "0") << "and the file none of it";
        blocker.Exec("ROLLBACK");
    }
    // This write carries the held batch along. Seconds0 was set in the first batch and is deleted
    // in the second, so three rows remain.
    store->Apply(WriteBatch().SetInt("Coins", 100).DeleteKey("Seconds0"));
    RawDb raw(DbPath());
    // The inner query sorts by key so that the joined text comes out in a known order.
    EXPECT_EQ(raw.QueryText("SELECT group_concat(key || '=' || value, ' ') FROM (SELECT * FROM saved_state ORDER BY key)"),
              "Coins=100 Completed0=1 TotalPassed=1");
}

// A level result is several keys. Killed at any moment, the file holds whole results only:
// every passed level has its totals, and no total counts a level that is not there.
TEST_F(StoreFaultTest, KilledBetweenBatchesLeavesOnlyWholeBatches) {
    // The rounds kill the child at different points: after report 200, 237 and so on up to 385,
    // with a further pause growing from 150 to 705 microseconds.
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (const auto& entry : fs::directory_iterator(_dir.Path())) fs::remove_all(entry.path());
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        // No store is open in the parent at the fork, since an SQLite connection must not be
        // carried into a child process. The child opens its own.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            std::string error;
            auto store = Store::OpenInDir(_dir.Path(), &error);
            // _exit leaves at once, without running the destructors and exit handlers copied from
            // the test program.
            if (!store) _exit(2);
            for (int32_t i = 0;; ++i) {
                // Batch i passes level i and sets the totals to match: for i = 249 that is
                // Completed249, TotalPassed 250, Coins 25000 and LevelXP 2500.
                store->Apply(WriteBatch()
                                 .SetInt("Completed" + std::to_string(i), 1)
                                 .SetInt("TotalPassed", i + 1)
                                 .SetInt("Coins", (i + 1) * 100)
                                 .SetInt("LevelXP", (i + 1) * 10));
                store->SetInt("LevelID", i);
                // Sent only after both writes have returned, so a number the parent reads stands
                // for a finished batch.
                if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(3);
            }
        }
        // With the parent's own write end open, read would never see the end of the pipe, and a
        // child that died early would leave the loop below waiting for ever.
        close(pipeFds[1]);
        int32_t done = 0;
        while (done < 200 + round * 37 && read(pipeFds[0], &done, sizeof done) == sizeof done) {
        }
        usleep(static_cast<useconds_t>(150 + round * 111));  // not in step with the child's reports
        kill(child, SIGKILL);
        // Closed only after the kill; earlier, the child's next report could end it with SIGPIPE
        // instead.
        close(pipeFds[0]);
        int status = 0;
        // Waiting makes sure the child is gone, and its locks with it, before the folder is opened
        // again.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself, status " << status;

        auto store = Open();
        // The total read back decides what else must be there. With 250, Coins has to be 25000,
        // Completed249 has to exist and Completed250 must not; a half-written batch would break
        // one of these.
        const int total = store->GetInt("TotalPassed");
        ASSERT_GE(total, 200 + round * 37);
        EXPECT_EQ(store->GetInt("Coins"), total * 100);
        EXPECT_EQ(store->GetInt("LevelXP"), total * 10);
        EXPECT_TRUE(store->HasKey("Completed" + std::to_string(total - 1)));
        EXPECT_FALSE(store->HasKey("Completed" + std::to_string(total)));
    }
}

}  // namespace
}  // namespace Torvik::Store
