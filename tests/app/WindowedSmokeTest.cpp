// The windowed game under a virtual display: the boot screen's bar is about half
// filled one second in, as a player would see it.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    std::string cmd = "xvfb-run -a -s '-screen 0 1280x720x24' " + std::string(TORVIK_BINARY_DIR) +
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

}  // namespace
