// The real program on a broken copy of the content: it refuses to start (exit 2), says which
// file, object and key are at fault, and leaves the saved state as it was.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Run {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

Run Exec(const std::string& command) {
    Run r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string Binary() { return std::string(TORVIK_BINARY_DIR) + "/torvik-drive"; }

struct Breakage {
    const char* what;
    const char* file;  // under content/
    const char* from;  // first occurrence replaced by `to`; empty: the file is cut to half its length
    const char* to;
    const char* expected;  // what stderr must say
};

class BrokenContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_root = fs::temp_directory_path() / ("torvik-broken-content-" + std::to_string(::getpid()));
        fs::remove_all(s_root);
        // A saved state a player already has: one boot into the garage.
        auto r = Exec(Binary() + " --headless --seconds 3 --data-dir " + (s_root / "played").string());
        ASSERT_EQ(r.exitCode, 0) << r.output;
    }
    static void TearDownTestSuite() { fs::remove_all(s_root); }

    // A copy of the shipped content with one breakage, and a copy of the played data folder.
    void Prepare(const Breakage& b, const std::string& name) {
        content = s_root / name / "content";
        data = s_root / name / "data";
        fs::create_directories(content.parent_path());
        fs::copy(TORVIK_TEST_CONTENT_DIR, content, fs::copy_options::recursive);
        fs::copy(s_root / "played", data, fs::copy_options::recursive);
        std::string text = Read(content / b.file);
        if (*b.from == '\0') {
            text.resize(text.size() / 2);
        } else {
            auto at = text.find(b.from);
            ASSERT_NE(at, std::string::npos) << b.from << " is not in " << b.file;
            text.replace(at, std::string(b.from).size(), b.to);
        }
        Write(content / b.file, text);
        savedBefore = Read(data / "saved-state.db");
        ASSERT_FALSE(savedBefore.empty());
    }

    static inline fs::path s_root;
    fs::path content, data;
    std::string savedBefore;
};

const Breakage Breakages[] = {
    {"unknown key", "Prefabs/Cars/02_Sedan.json", R"("maxSpeed")", R"("maxSped")",
     R"(content/Prefabs/Cars/02_Sedan.json: object "/Sedan", key "VehicleController.maxSped": unknown key)"},
    {"unknown drive type", "Prefabs/Cars/01_Hatchback.json", R"("drive": "front")", R"("drive": "hover")",
     R"(content/Prefabs/Cars/01_Hatchback.json: object "/Hatchback", key "VehicleController.drive": "hover" is not one of)"},
    {"missing template", "scenes/City.json", R"("Prefabs/Levels/Level03")", R"("Prefabs/Levels/Level33")",
     R"(content/scenes/City.json: object "/Levels/<Prefabs/Levels/Level33>", key "template": names content/Prefabs/Levels/Level33.json, which is missing)"},
    {"self-including template", "Prefabs/Levels/Level07.json", R"("active": false,)",
     R"("active": false, "template": "Prefabs/Levels/Level07",)",
     R"(content/Prefabs/Levels/Level07.json: object "/Level 7", key "template": template "Prefabs/Levels/Level07" includes itself)"},
    {"truncated boot scene", "scenes/Boot.json", "", "", "content/scenes/Boot.json: is not valid JSON: parse error at line"},
    {"truncated garage scene", "scenes/Garage.json", "", "", "content/scenes/Garage.json: is not valid JSON"},
};

TEST_F(BrokenContentTest, RefusesToStartNamesTheFaultAndLeavesTheSavedStateAlone) {
    int i = 0;
    for (const auto& b : Breakages) {
        SCOPED_TRACE(b.what);
        Prepare(b, "case" + std::to_string(++i));
        auto r = Exec(Binary() + " --headless --seconds 5 --log-events --content " + content.string() + " --data-dir " +
                      data.string());
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find(b.expected), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("not starting"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find(R"("kind":"scene")"), std::string::npos) << "a scene ran:\n" << r.output;
        EXPECT_TRUE(Read(data / "saved-state.db") == savedBefore) << "the saved state was written";
    }
}

TEST_F(BrokenContentTest, AWindowShowsTheFaultsInsteadOfABlankScene) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
    Prepare(Breakages[4], "windowed");
    auto shot = data / "faults.png";
    Write(data / "script.txt", "at 1.0 screenshot " + shot.string() + "\nat 1.1 quit\n");
    // One xvfb-run at a time: concurrent "-a" runs can take the same display and fail.
    auto r = Exec("flock -o /tmp/torvik-xvfb-run.lock timeout -k 5 150 xvfb-run -a -s '-screen 0 1280x720x24' " + Binary() + " --resolution 1280x720 --seconds 10 --script " +
                  (data / "script.txt").string() + " --content " + content.string() + " --data-dir " + data.string());
    EXPECT_EQ(r.exitCode, 2) << r.output;
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(shot.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr) << "no screenshot at " << shot << "\n" << r.output;
    // Light text on a dark page: a blank scene has no light pixels at all.
    int light = 0;
    for (int k = 0; k < w * h; ++k) light += px[3 * k] > 180 && px[3 * k + 1] > 160;
    stbi_image_free(px);
    EXPECT_GT(light, 2000) << "the faults are not on screen";
    EXPECT_TRUE(Read(data / "saved-state.db") == savedBefore) << "the saved state was written";
}

}  // namespace
