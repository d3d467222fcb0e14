// The free drive in the real program, as a player reaches it: from the garage's race window
// through the online variant into the city, driving into the coins ahead of the spawn point.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace TorvikTest {
namespace {

namespace fs = std::filesystem;

TEST(FreeDriveEndToEnd, OnlineThenCityDrivesTheFreeCityAndCollectsCoinsByDriving) {
    const fs::path dir = fs::temp_directory_path() / ("torvik-free-drive-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        // Holding the throttle from the free drive's spawn point for a few seconds runs through
        // coins 1 and 2, which lie straight ahead in its lane.
        std::ofstream script(dir / "script.txt");
        script << "at 1.0 click Menu/Play Button\n"
                  "at 2.0 click Menu/Type Of Race/Online\n"
                  "at 5.0 key down Up\n"
                  "at 10.0 quit\n";
    }
    const auto r = Exec("--headless --scene Garage --log-events --script " + (dir / "script.txt").string() +
                        " --data-dir " + (dir / "data").string());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    const auto online = r.out.find(R"("event":"SceneChanged","parameter":"SceneName","value":"Online")");
    const auto city = r.out.find(R"("event":"SceneChanged","parameter":"SceneName","value":"City")");
    ASSERT_NE(online, std::string::npos) << r.out;
    ASSERT_NE(city, std::string::npos) << r.out;
    EXPECT_LT(online, city) << "\"Online\" first, then \"City\"";
    EXPECT_NE(r.out.find(R"("kind":"scene","name":"City")"), std::string::npos) << r.out;

    const std::string db = (dir / "data" / "saved-state.db").string();
    EXPECT_EQ(StoredInt(db, "Num1"), 1);
    EXPECT_EQ(StoredInt(db, "Num2"), 1);
    const int collected = StoredInt(db, "AllCoinCount");
    EXPECT_GE(collected, 2);
    EXPECT_EQ(StoredInt(db, "Coins"), collected * 10) << "each coin pays its dollars (content/Prefabs/City/Coin.json)";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace TorvikTest
