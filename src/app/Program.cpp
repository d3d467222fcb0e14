#include "app/Program.h"

#include "app/AnalyticsRun.h"
#include "app/ContentErrorScreen.h"
#include "app/EventLogPrinter.h"
#include "app/GameRegistry.h"
#include "app/LevelLauncher.h"
#include "app/Options.h"
#include "core/Event.h"
#include "game/levels/LevelCatalog.h"
#include "platform/ads/AdsSdkSystem.h"
#include "platform/ads/EventLogBridge.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Application.h"
#include "platform/engine/ContentCheck.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EventLog.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/InputDevices.h"
#include "platform/input/ScriptRunner.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Benchmark.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/store/SavedState.h"
#include "platform/ui/UISystem.h"
#include "settings/Settings.h"

#include <SDL.h>
#include "platform/store/Store.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

namespace Torvik::App {

using namespace Torvik::Engine;

namespace {

// Long enough to read two lines; the notice does not block play.
constexpr double PlayerNoticeSeconds = 10.0;

int Run(const Options& o) {
    if (!o.DataDir.empty()) Paths::SetDataDirOverride(o.DataDir);
    if (!o.ContentDir.empty()) Paths::SetContentDirOverride(o.ContentDir);
    // Before anything is written: a game whose level list cannot be read cannot be played.
    {
        std::string error;
        auto catalog = Game::LevelCatalog::Load(Paths::ContentDir(), &error);
        if (!catalog) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        // A level with nothing to reach would run for ever: refuse it now, not after the menus.
        if (o.Level && *o.Level <= catalog->Count() && !catalog->HasRoute(*o.Level - 1)) {
            std::fprintf(stderr, "%s/%s: level %d (\"%s\") has no route (no \"finish\"); it cannot be played.\n",
                         Paths::ContentDir().c_str(), std::string(Game::LevelCatalog::RelativePath).c_str(), *o.Level,
                         catalog->Name(*o.Level - 1).c_str());
            return 2;
        }
    }
    const std::string dataDir = Paths::DataDir();
    const std::string stateDir = Paths::StateDir();
    if (!Paths::EnsureDir(dataDir) || !Paths::EnsureDir(stateDir)) return 1;

    const std::string logPath = stateDir + "/torvik-drive.log";
    if (!Log::OpenFile(logPath)) std::fprintf(stderr, "Cannot write the log file %s; logging to stderr only.\n", logPath.c_str());

    std::string error;
    auto store = Store::Store::OpenInDir(dataDir, &error);
    if (!store) {
        Log::Error("{}", error);
        return 1;
    }
    Store::SavedState::Use(store.get());
    std::fprintf(stderr, "Saved state: %s\nLog: %s\n", store->FilePath().c_str(), logPath.c_str());

    // Analytics records wait in their own file beside the saved state and leave from a worker thread.
    std::optional<AnalyticsRun> analytics;
    if (!o.NoAnalytics) analytics.emplace(dataDir, o.AnalyticsEndpoint);

    Application::SetHeadless(o.Headless);
    Application::SetHasTouchScreen(o.Touch);
    if (o.Seed) Random::Seed(*o.Seed);
    EventLog::SetEnabled(o.LogEvents);

    int exitCode = 0;
    {
        std::unique_ptr<Clock> clock;
        if (o.Headless) clock = std::make_unique<SimulatedClock>();
        else clock = std::make_unique<RealClock>();
        Engine::Engine engine(std::move(clock));
        // Hub lists replaced during a frame are freed here, when no send can be reading them.
        engine.AddBetweenFramesCallback([] { ReclaimRetiredHubLists(); });

        if (o.Quality) {
            const auto names = Render::GraphicsQuality::Names();
            if (*o.Quality >= static_cast<int>(names.size())) {
                std::fprintf(stderr, "--quality: there are %zu levels, 0 to %zu\n", names.size(), names.size() - 1);
                return 2;
            }
            // As the settings' quality dropdown does: the sample count stays the anti-aliasing setting's.
            Render::GraphicsQuality::SetLevel(*o.Quality, false);
        }
        // What the command line asks for wins over the stored settings for this run.
        Menu::Settings::BeginRun({.Quality = o.Quality.has_value(),
                                  .Screen = o.ResolutionGiven || o.Fullscreen || o.Windowed});
        if (o.RenderScale) Render::GraphicsQuality::SetRenderScale(*o.RenderScale);
        if (o.TargetFrameMs) Render::GraphicsQuality::SetTargetFrameMs(*o.TargetFrameMs);
        // Platform services, in the order the frame needs them: the renderer owns the window,
        // scripted actions land before the devices are read, the UI routes what input saw.
        Render::WindowOptions window;
        window.Width = o.Width;
        window.Height = o.Height;
        window.Mode = o.Fullscreen ? Render::WindowMode::FullscreenDesktop : Render::WindowMode::Windowed;
        std::string windowError;
        auto* render = Render::RenderSystem::Install(engine, window, &windowError);
        if (!render) {
            Log::Error("Cannot open the game window: {}. Run with --headless to play without one.", windowError);
            return 1;
        }
        // A new player starts at what this machine holds the frame rate at; a stored choice wins later.
        if (!o.Quality && render->GetWindow() && render->GetWindow()->SoftwareRenderer())
            Render::GraphicsQuality::SetLevel(Render::GraphicsQuality::StartingLevel(true), false);
        if (!o.Script.empty()) {
            auto script = Input::LoadScriptFile(o.Script);
            if (!script.Ok()) {
                std::fprintf(stderr, "%s:%d: %s\n", o.Script.c_str(), script.Error->Line, script.Error->Message.c_str());
                return 2;
            }
            engine.AddSystem<Input::ScriptRunner>(std::move(script.Actions));
        }
        auto& input = engine.AddSystem<Input::InputDevices>(render->GetWindow());
        // What the store must tell the player (a damaged file kept aside, progress that cannot be
        // saved) goes on screen, each once, whenever it happens.
        engine.AddBetweenFramesCallback([&store, &input] {
            const std::string notice = store->TakePlayerNotice();
            if (notice.empty()) return;
            input.ShowNotice(notice, PlayerNoticeSeconds);
        });
        engine.AddSystem<UI::UISystem>();
        engine.AddSystem<Audio::AudioSystem>();
        engine.AddSystem<Physics::PhysicsWorld>();
        if (!o.Headless)
            Application::SetUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });

        // The desktop's ad network; its notifications reach the game at the start of each frame.
        engine.AddSystem<AdsSdk::AdsSdkSystem>(
            std::make_unique<AdsSdk::LocalAdNetwork>(AdsSdk::LocalNetworkSettings::Load()));

        std::unique_ptr<EventLogPrinter> printer;
        std::unique_ptr<AdsSdk::EventLogBridge> adsPrinter;
        if (o.LogEvents) {
            printer = std::make_unique<EventLogPrinter>();
            adsPrinter = std::make_unique<AdsSdk::EventLogBridge>();
        }

        RegisterGame();
        LevelLauncher launcher(o.Level, o.Autoplay);
        engine.AddBetweenFramesCallback([&launcher] { launcher.Tick(); });
        const std::string first = o.Scene.empty() ? "Boot" : o.Scene;
        // Broken content is refused before any scene runs, so nothing is written to the saved state.
        auto contentErrors = ContentCheck::CheckAll();
        if (!contentErrors.empty()) {
            // Each fault is already on stderr and in the log, as it was found.
            std::fprintf(stderr, "The content in %s has %zu fault%s; not starting.\n", Paths::ContentDir().c_str(),
                         contentErrors.size(), contentErrors.size() == 1 ? "" : "s");
            if (!o.Headless) ShowContentErrors(engine, contentErrors, o.Seconds);
            exitCode = 2;
        } else if (!SceneManager::LoadImmediately(first)) {
            Log::Error("Cannot start: scene \"{}\" does not exist.", first);
            exitCode = 2;
        } else if (o.Benchmark) {
            // A level is measured once it is on screen, not the menus on the way there.
            if (o.Level) engine.RunUntil([] { return SceneManager::ActiveName() == "City"; }, 60 * 60);
            Render::RunBenchmark(engine, *o.Benchmark);
            exitCode = 0;
        } else {
            while (!engine.QuitRequested()) {
                engine.RunFrame();
                if (o.Seconds && Time::RealTime() + 1e-9 >= *o.Seconds) break;
            }
            exitCode = engine.QuitRequested() ? engine.ExitCode() : (o.Autoplay ? LevelLauncher::ExitTimeRanOut : 0);
        }
        printer.reset();
        adsPrinter.reset();
    }
    if (analytics) {
        analytics->Finish();
        analytics.reset();
    }
    Store::SavedState::Use(nullptr);
    // Before the log closes, so what could not be saved is in it.
    store->Close(Store::Store::DefaultExitWait);
    ReclaimRetiredHubLists();
    Log::CloseFile();
    return exitCode;
}

}  // namespace

int RunProgram(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseOptions(args);
    if (!parsed.Parsed) {
        std::fputs(parsed.Output.c_str(), stdout);
        std::fputs(parsed.Errors.c_str(), stderr);
        return parsed.ExitCode;
    }
    return Run(*parsed.Parsed);
}

}  // namespace Torvik::App
