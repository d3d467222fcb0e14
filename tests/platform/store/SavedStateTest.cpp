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
    void TearDown() override { SavedState::Use(nullptr); }
};

TEST_F(SavedStateTest, CallsGoToTheInstalledStore) {
    auto store = Store::OpenInMemory();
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
    EXPECT_EQ(SavedState::GetInt("LevelID", 1), 1);
}

TEST_F(SavedStateTest, WithoutAStoreReadsGiveDefaultsAndWritesAreDroppedWithOneWarning) {
    SavedState::Use(nullptr);
    EXPECT_EQ(SavedState::Current(), nullptr);
    LogCapture log;
    SavedState::SetInt("Coins", 5);
    SavedState::SetFloat("DH0", 0.5f);
    SavedState::SetString("CurrentScene", "City");
    SavedState::DeleteKey("Coins");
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
