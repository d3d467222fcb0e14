// The log file is rotated by size and keeps a few old files.
#include "platform/engine/Log.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Torvik::Engine {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LogFile, RotatesBySizeAndKeepsAFewOldFiles) {
    std::string pattern = (fs::temp_directory_path() / "torvik-log-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const fs::path log = dir / "torvik-drive.log";
    Log::SetStderrEnabled(false);

    // A file left large by an earlier run is set aside when the log opens.
    std::ofstream(log) << std::string(5000, 'x') << "\n";
    ASSERT_TRUE(Log::OpenFile(log.string(), 1000, 2));
    EXPECT_EQ(Read(dir / "torvik-drive.log.1").size(), 5001u);
    EXPECT_EQ(fs::file_size(log), 0u);

    for (int i = 0; i < 200; ++i) Log::Info("line {} of the rotation test", i);
    Log::CloseFile();
    Log::SetStderrEnabled(true);

    EXPECT_TRUE(fs::exists(dir / "torvik-drive.log.2"));
    EXPECT_FALSE(fs::exists(dir / "torvik-drive.log.3")) << "only two old files are kept";
    for (const char* name : {"torvik-drive.log", "torvik-drive.log.1", "torvik-drive.log.2"}) {
        SCOPED_TRACE(name);
        EXPECT_LE(fs::file_size(dir / name), 1100u) << "each file stays near the limit";
    }
    // Nothing is lost between the current file and the one before it.
    const std::string recent = Read(dir / "torvik-drive.log.1") + Read(log);
    EXPECT_NE(recent.find("line 199 of"), std::string::npos);
    EXPECT_NE(Read(log).find("line 199 of"), std::string::npos) << "the newest line is in the current file";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace Torvik::Engine
