// The garage as a player meets it, through the real program: earn dollars on level 1, buy a car
// with them, paint it, and drive level 1 with it.
#include "../app/ProgramRun.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using TorvikTest::Exec;
using TorvikTest::StoredInt;

namespace {

/// The sedan's price as the catalogue sets it.
int SedanPrice() {
    std::ifstream in(std::string(TORVIK_TEST_CONTENT_DIR) + "/garage/catalogue.json");
    const auto catalogue = nlohmann::json::parse(in, nullptr, false);
    if (catalogue.is_discarded()) return -1;
    return catalogue["cars"][1].value("price", -1);
}

TEST(GarageEndToEnd, EarnBuyPaintAndDriveTheBoughtCar) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("torvik-garage-e2e-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string db = (dir / "saved-state.db").string();
    const std::string data = " --headless --log-events --data-dir " + dir.string();

    auto first = Exec("--autoplay --level 1 --seconds 300" + data);
    ASSERT_EQ(first.exitCode, 0) << first.out;
    const int reward = StoredInt(db, "Coins");
    ASSERT_GT(reward, 0);

    // The second arrival brings the rating prompt: the player closes it, then shops.
    const fs::path script = dir / "shop.txt";
    std::ofstream(script) << "at 3 click Menu/Rate Popup/Not Now\n"
                             "at 3.5 click Menu/Right Arrow\n"
                             "at 4 click Menu/Lock/Buy Button\n"
                             "at 4.5 click Menu/Confirmation/Confirm\n"
                             "at 5 click Menu/Paint/Colour 7\n"
                             "at 6 quit\n";
    auto shop = Exec("--script " + script.string() + data);
    ASSERT_EQ(shop.exitCode, 0) << shop.out;
    EXPECT_EQ(StoredInt(db, "BoughtCar1"), 1);
    EXPECT_EQ(StoredInt(db, "CarColor1"), 7);
    EXPECT_EQ(StoredInt(db, "CarIndex"), 1);
    EXPECT_EQ(StoredInt(db, "CarID"), 1);
    const int price = SedanPrice();
    ASSERT_GT(price, 0);
    ASSERT_LE(price, reward) << "one pass of level 1 must pay for the sedan";
    EXPECT_EQ(StoredInt(db, "Coins"), reward - price);

    auto drive = Exec("--autoplay --level 1 --seconds 300" + data);
    EXPECT_EQ(drive.exitCode, 0) << drive.out;
    EXPECT_NE(drive.out.find(R"("kind":"level","level":1,"result":"passed")"), std::string::npos) << drive.out;
    EXPECT_EQ(StoredInt(db, "CarIndex"), 1) << "the bought car was the one driven";
    EXPECT_EQ(StoredInt(db, "Coins"), 2 * reward - price);
    fs::remove_all(dir);
}

}  // namespace
