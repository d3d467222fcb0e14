// The windowed game under a virtual display: the boot screen's bar is about half
// filled one second in, as a player would see it, and the benchmark reports real
// drawing at the level asked for.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

bool Have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

TEST(WindowedSmoke, BootBarIsHalfFilledAfterOneSecond) {
    if (!Have("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
    auto dir = std::filesystem::temp_directory_path() / ("torvik-smoke-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto shot = dir / "boot.png";
    {
        std::ofstream script(dir / "script.txt");
        script << "at 1.0 screenshot " << shot.string() << "\nat 1.1 quit\n";
    }
    // One xvfb-run at a time: concurrent "-a" runs can take the same display and fail. The lock is not
    // handed down (-o), so an X server left behind by a killed run cannot hold it for every later run.
    std::string cmd = "flock -o /tmp/torvik-xvfb-run.lock timeout -k 5 150 xvfb-run -a -s '-screen 0 1280x720x24' " + std::string(TORVIK_BINARY_DIR) +
                      "/torvik-drive --resolution 1280x720 --script " + (dir / "script.txt").string() +
                      " --data-dir " + dir.string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(shot.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr) << "no screenshot at " << shot;
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);
    // The bar: 900×34 reference units, 200 below the centre of a 1920×1080 canvas, shown at 2/3 scale.
    const int y = 720 - static_cast<int>((540 - 200) * 2.0 / 3.0);
    const int x0 = 640 - 300 + 6, x1 = 640 + 300 - 6;
    int filled = 0, lastFilled = -1;
    for (int x = x0; x < x1; ++x) {
        const unsigned char* p = px + 3 * (y * w + x);
        bool orange = p[0] > 200 && p[1] > 110 && p[1] < 200 && p[2] < 110;
        if (orange) {
            ++filled;
            lastFilled = x;
        }
    }
    stbi_image_free(px);
    double fraction = double(filled) / (x1 - x0);
    EXPECT_GT(fraction, 0.35) << "bar at 1 s";
    EXPECT_LT(fraction, 0.65) << "bar at 1 s";
    EXPECT_LT(lastFilled, 640 + 60) << "the fill grows from the left";
    std::filesystem::remove_all(dir);
}

/// The `key=value` fields of the first output line that starts with `prefix`.
std::map<std::string, std::string> Fields(const std::string& out, const std::string& prefix) {
    std::istringstream lines(out);
    std::map<std::string, std::string> f;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(prefix + " ", 0) != 0) continue;
        static const std::regex kv(R"((\w+)=("[^"]*"|\S+))");
        for (std::sregex_iterator it(line.begin(), line.end(), kv), end; it != end; ++it) f[(*it)[1]] = (*it)[2];
        break;
    }
    return f;
}

TEST(WindowedSmoke, BenchmarkReportsFramesDrawingAndWhereTheTimeGoes) {
    if (!Have("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
    auto dir = std::filesystem::temp_directory_path() / ("torvik-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // One xvfb-run at a time: concurrent "-a" runs can take the same display and fail.
    std::string cmd = "SDL_AUDIODRIVER=dummy flock -o /tmp/torvik-xvfb-run.lock timeout -k 5 150 xvfb-run -a -s '-screen 0 1280x720x24' " + std::string(TORVIK_BINARY_DIR) +
                      "/torvik-drive --resolution 1280x720 --scene Garage --quality 0 --benchmark 1 --data-dir " +
                      dir.string() + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    ASSERT_EQ(pclose(p), 0) << out;
    auto line = Fields(out, "benchmark");
    ASSERT_FALSE(line.empty()) << out;
    EXPECT_GT(std::stoi(line["frames"]), 0);
    EXPECT_GT(std::stod(line["fps"]), 0.0);
    EXPECT_LE(std::stod(line["median_ms"]), std::stod(line["p95_ms"]));
    EXPECT_GT(std::stod(line["cpu_ms"]), 0.0);
    EXPECT_GT(std::stod(line["draw_calls"]), 0.0);
    EXPECT_GT(std::stod(line["triangles"]), 0.0);
    EXPECT_EQ(line["quality"], "\"Very Low\"");
    auto passes = Fields(out, "benchmark_passes");
    ASSERT_FALSE(passes.empty()) << out;
    EXPECT_GT(std::stoi(passes["frames"]), 0);
    EXPECT_GT(std::stod(passes["opaque_ms"]), 0.0);
    EXPECT_GT(std::stod(passes["ui_ms"]), 0.0);
    for (const char* k : {"scene_ms", "sky_ms", "transparent_ms", "post_ms", "present_ms", "other_ms"})
        EXPECT_GE(std::stod(passes[k]), 0.0) << k;
    std::filesystem::remove_all(dir);
}

}  // namespace
