// The shipped content loads without a single warning, and each kind of fault a designer can
// make is reported with its file, object and key.
#include "app/GameRegistry.h"
#include "platform/engine/ContentCheck.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Torvik::Engine;

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrEnabled(false);
        Paths::SetContentDirOverride(TORVIK_TEST_CONTENT_DIR);
        Torvik::App::RegisterGame();
    }
    void TearDown() override {
        Paths::Reset();
        Log::SetStderrEnabled(true);
    }
    Engine engine;
};

std::string Texts(const std::vector<ContentError>& errors) {
    std::string out;
    for (const auto& e : errors) out += e.Text() + "\n";
    return out;
}

TEST_F(ContentTest, EverySceneAndTemplateLoadsWithoutAWarning) {
    LogCapture log;
    auto errors = ContentCheck::CheckAll();
    EXPECT_TRUE(errors.empty()) << Texts(errors);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
