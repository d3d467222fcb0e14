// The program as shipped: it creates the local ad network, and --log-events prints
// every ad notification as one JSON line, in the order the game receives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <unistd.h>

namespace {

std::string RunGame(const std::string& args) {
    const std::string cmd = std::string(TORVIK_BINARY_DIR) + "/torvik-drive " + args + " 2>/dev/null";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf;
        size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
        pclose(p);
    }
    return out;
}

TEST(ProgramAds, HeadlessBootPrintsTheAdNotificationsWithTheirTimes) {
    auto dir = std::filesystem::temp_directory_path() / ("torvik-ads-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const std::string out = RunGame("--headless --seconds 4.5 --log-events --data-dir " + dir.string());
    std::filesystem::remove_all(dir);

    std::vector<std::pair<double, std::string>> ads;
    const std::regex line(R"re(\{"t":(\d+\.\d{3}),"kind":"ad","notification":"([a-z ]+)"\})re");
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it)
        ads.push_back({std::stod((*it)[1]), (*it)[2]});
    ASSERT_GE(ads.size(), 6u) << out;
    // The boot's controller starts the network on the first frame; it answers two frames later.
    EXPECT_EQ(ads[0].second, "initialisation completed");
    EXPECT_NEAR(ads[0].first, 2.0 / 60, 0.001);
    // Its loads take 1.5 s of (simulated) real time and reach the game a frame later.
    for (const char* ready : {"interstitial ready", "banner loaded", "rewarded availability changed"}) {
        auto found = std::find_if(ads.begin(), ads.end(), [&](const auto& a) { return a.second == ready; });
        ASSERT_NE(found, ads.end()) << ready << "\n" << out;
        EXPECT_NEAR(found->first, 1.5 + 2.0 / 60, 0.001) << ready;
    }
    // The garage starts it again and shows the banner: its impression is reported.
    EXPECT_EQ(std::count_if(ads.begin(), ads.end(), [](const auto& a) { return a.second == "initialisation completed"; }), 2);
    EXPECT_TRUE(std::any_of(ads.begin(), ads.end(), [](const auto& a) { return a.second == "impression succeeded"; }));
    EXPECT_EQ(out.find("interstitial opened"), std::string::npos) << "the boot never shows one";
}

// Each scene starts the ad SDK again; the log tells of its start-up once per process.
TEST(ProgramAds, SdkStartUpIsLoggedOncePerProcess) {
    auto dir = std::filesystem::temp_directory_path() / ("torvik-ads-log-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const std::string out = RunGame("--headless --seconds 4.5 --log-events --data-dir " + dir.string());
    std::ifstream in(dir / "torvik-drive.log");
    const std::string log((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove_all(dir);
    auto count = [](const std::string& text, const std::string& needle) {
        int n = 0;
        for (size_t at = 0; (at = text.find(needle, at)) != std::string::npos; at += needle.size()) ++n;
        return n;
    };
    ASSERT_EQ(count(out, "\"notification\":\"initialisation completed\""), 2) << "boot and garage both start it";
    EXPECT_EQ(count(log, "integration valid"), 1) << log;
    EXPECT_EQ(count(log, "SDK initialized"), 1) << log;
}

}  // namespace
