/*
 * Checks the static SavedState calls against in-memory stores, which are also read directly to see
 * what has really arrived. A store is installed with Use(), after which reads and writes go to it,
 * or wait in a Transaction until the outermost one goes out of scope. With no store installed,
 * reads give their defaults and writes are dropped. Each test owns its store and SavedState is
 * given a plain pointer, so the store has to live as long as calls may reach it.
 */
#include "platform/store/SavedState.h"

#include "platform/engine/Log.h"
#include "platform/store/Store.h"

#include <gtest/gtest.h>

namespace Torvik::Store {
namespace {

using Engine::LogCapture;
using Engine::LogLevel;

class SavedStateTest : public ::testing::Test {
protected:
    // The installed store is static state; clearing it keeps the next test from calling into a
    // store that went away with this test's locals.
    void TearDown() override { SavedState::Use(nullptr); }
};

TEST_F(SavedStateTest, CallsGoToTheInstalledStore) {
    auto store = Store::OpenInMemory();
    // Written past SavedState and before the store is installed, so the read below can only have
    // come from the store.
    store->SetInt("IsFirstLaunch", 1);
    SavedState::Use(store.get());
    EXPECT_EQ(SavedState::Current(), store.get());

    EXPECT_EQ(SavedState::GetInt("IsFirstLaunch"), 1);
    SavedState::SetInt("IsFirstLaunch", SavedState::GetInt("IsFirstLaunch") + 1);
    SavedState::SetFloat("DH0", 0.75f);
    SavedState::SetString("CurrentScene", "City");
    SavedState::SetInt("LastSavedCountdown", 60);
    SavedState::DeleteKey("LastSavedCountdown");

    EXPECT_EQ(store->GetInt("IsFirstLaunch"), 2);
    EXPECT_EQ(store->GetFloat("DH0"), 0.75f);
    EXPECT_EQ(store->GetString("CurrentScene"), "City");
    EXPECT_FALSE(store->HasKey("LastSavedCountdown"));
    EXPECT_EQ(SavedState::GetFloat("DH0"), 0.75f);
    EXPECT_EQ(SavedState::GetString("CurrentScene", "Levels"), "City");
    EXPECT_TRUE(SavedState::HasKey("CurrentScene"));
    // LevelID was never written, so the default comes back; CurrentScene above exists, so its
    // default is ignored.
    EXPECT_EQ(SavedState::GetInt("LevelID", 1), 1);
}

// Writes made inside a transaction reach the store together when the outermost one ends, and
// read back meanwhile as the store would read them.
TEST_F(SavedStateTest, ATransactionGathersWritesAndTheOutermostAppliesThem) {
    auto store = Store::OpenInMemory();
    store->SetInt("Coins", 500);
    store->SetString("CurrentScene", "City");
    SavedState::Use(store.get());
    {
        // The object's lifetime is the transaction: its writes are applied when the enclosing
        // block ends, with no call to commit them.
        SavedState::Transaction outer;
        SavedState::SetInt("Coins", 420);
        SavedState::DeleteKey("CurrentScene");
        {
            SavedState::Transaction inner;
            SavedState::SetInt("BoughtCar1", 1);
            SavedState::SetFloat("DH1", 0.5f);
        }
        EXPECT_TRUE(SavedState::InTransaction());
        EXPECT_FALSE(store->HasKey("BoughtCar1")) << "an inner transaction joins the outer one";
        // Two views of one key: the store still has 500, while SavedState answers from the
        // gathered writes with 420.
        EXPECT_EQ(store->GetInt("Coins"), 500);
        EXPECT_EQ(SavedState::GetInt("Coins"), 420);
        EXPECT_EQ(SavedState::GetInt("BoughtCar1"), 1);
        // A gathered delete hides the value too: the store still holds "City" at this point, yet
        // the key reads as missing and the default is given.
        EXPECT_FALSE(SavedState::HasKey("CurrentScene"));
        EXPECT_EQ(SavedState::GetString("CurrentScene", "none"), "none");
        EXPECT_EQ(SavedState::GetInt("DH1", -1), -1) << "a float does not read as an int";
        EXPECT_EQ(SavedState::GetFloat("DH1"), 0.5f);
        // Replaces the waiting 420, so the store goes from 500 to 400 when the block ends.
        SavedState::SetInt("Coins", 400);
        EXPECT_EQ(SavedState::GetInt("Coins"), 400) << "the last write wins";
    }
    EXPECT_FALSE(SavedState::InTransaction());
    EXPECT_EQ(store->GetInt("Coins"), 400);
    EXPECT_EQ(store->GetInt("BoughtCar1"), 1);
    EXPECT_FALSE(store->HasKey("CurrentScene"));
    SavedState::SetInt("Coins", 10);
    EXPECT_EQ(store->GetInt("Coins"), 10) << "after it, writes go straight through again";
}

TEST_F(SavedStateTest, WithoutAStoreReadsGiveDefaultsAndWritesAreDroppedWithOneWarning) {
    SavedState::Use(nullptr);
    EXPECT_EQ(SavedState::Current(), nullptr);
    LogCapture log;
    SavedState::SetInt("Coins", 5);
    SavedState::SetFloat("DH0", 0.5f);
    SavedState::SetString("CurrentScene", "City");
    SavedState::DeleteKey("Coins");
    // Three sets and a delete were dropped, and together they gave a single warning. The count is
    // taken before the reads below.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);

    EXPECT_EQ(SavedState::GetInt("Coins", 3), 3);
    EXPECT_EQ(SavedState::GetFloat("DH0"), 0.0f);
    EXPECT_EQ(SavedState::GetString("CurrentScene", "Levels"), "Levels");
    EXPECT_FALSE(SavedState::HasKey("Coins"));

    // Installing a store again works as before.
    auto store = Store::OpenInMemory();
    SavedState::Use(store.get());
    SavedState::SetInt("Coins", 5);
    EXPECT_EQ(store->GetInt("Coins"), 5);
}

}  // namespace
}  // namespace Torvik::Store
