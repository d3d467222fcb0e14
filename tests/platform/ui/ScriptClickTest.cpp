// A --script played headless: its click goes through the same routing as a real one.
#include "UITestSupport.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/ScriptRunner.h"

using namespace UITest;

namespace {

// A button click lands here as a count: the listeners write through pointers to play and covered,
// so the object must stay in place while its scene is in use. The scene's builder runs inside the
// constructor, and the script plays once a test runs frames.
struct ScriptedRun {
    explicit ScriptedRun(const char* script) {
        auto parsed = Input::ParseScript(script);
        // An ASSERT macro returns from the function, which a constructor does not allow, so a
        // script that fails to parse is reported and the run goes on.
        EXPECT_TRUE(parsed.Ok());
        engine.AddSystem<Input::ScriptRunner>(parsed.Actions);
        engine.AddSystem<Input::InputDevices>();
        engine.AddSystem<UI::UISystem>();
        Engine::SceneManager::Register("Menu", [this](Engine::Scene& s) {
            auto& canvas = s.CreateObject("Canvas");
            canvas.AddComponent<UI::Canvas>();
            auto& menu = s.CreateObject("Menu", &canvas);
            ButtonAt(s, "Play", &menu, {960, 300}, {400, 120}, &play);
            ButtonAt(s, "Covered", &menu, {960, 700}, {400, 120}, &covered);
            // Made after Menu under the same canvas, so it lies on top. It spans x 660 to 1260 and
            // y 600 to 800, round the whole button at 760 to 1160 and 640 to 760.
            Box(s, "Cover", &canvas, {960, 700}, {600, 200}).AddComponent<UI::Image>();
        });
        UI::Screen::ResetSize();
        Engine::SceneManager::LoadImmediately("Menu");
    }
    Engine::Engine engine;
    int play = 0, covered = 0;
};

TEST(ScriptClick, ClicksTheButtonAtItsPathAndQuits) {
    ScriptedRun run("at 0.1 click Canvas/Menu/Play\n"
                    "at 0.2 click Canvas/Menu/Covered\n"
                    "at 0.5 quit\n");
    EXPECT_TRUE(run.engine.RunUntil([&] { return run.engine.QuitRequested(); }, 120));
    EXPECT_EQ(run.play, 1);
    EXPECT_EQ(run.covered, 0);  // the cover on top takes that click
    EXPECT_EQ(run.engine.ExitCode(), 0);
    // The quit falls on a frame, so the clock may be off by one frame of 1/60 s.
    EXPECT_NEAR(Engine::Time::RealTime(), 0.5, 1.0 / 60 + 1e-9);
}

TEST(ScriptClick, PathThatNamesNothingStopsTheRunWithCodeTwo) {
    Engine::LogCapture log;
    Engine::Log::SetStderrEnabled(false);
    ScriptedRun run("\n\nat 0.1 click Canvas/Menu/Ply\nat 1 quit\n");
    EXPECT_TRUE(run.engine.RunUntil([&] { return run.engine.QuitRequested(); }, 120));
    Engine::Log::SetStderrEnabled(true);
    EXPECT_EQ(run.engine.ExitCode(), Input::ScriptRunner::FailureExitCode);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Script line 3"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Canvas/Menu/Ply"));
}

}  // namespace
