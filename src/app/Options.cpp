#include "app/Options.h"

#include "game/levels/LevelCatalog.h"
#include "platform/engine/Application.h"
#include "platform/engine/Paths.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <regex>

namespace Torvik::App {

ParseResult ParseOptions(const std::vector<std::string>& args) {
    CLI::App app{"Torvik Drive: parking and delivery levels, a free-roam city and a garage.", "torvik-drive"};
    Options o;
    std::string resolution;
    double seconds = 0, bench = 0;
    int level = 0, quality = 0;
    unsigned seed = 0;
    app.add_flag("--headless", o.Headless, "Run without a window or sound, on a simulated clock, as fast as possible");
    app.add_option("--data-dir", o.DataDir, "Folder for the saved state, log and screenshots");
    app.add_option("--content", o.ContentDir, "Folder of the game's content files");
    auto* secondsOpt = app.add_option("--seconds", seconds, "Quit normally after this many seconds (simulated when headless)")
                           ->check(CLI::PositiveNumber);
    app.add_flag("--log-events", o.LogEvents, "Print one JSON object per line on stdout for each game event");
    app.add_option("--script", o.Script, "Run timed actions from a file (click, key, tap, screenshot, quit)")
        ->check(CLI::ExistingFile);
    app.add_flag("--autoplay", o.Autoplay, "Let the autopilot drive the level like a player");
    auto* benchOpt = app.add_option("--benchmark", bench, "Render for this many seconds, print frame times and quit")
                         ->check(CLI::PositiveNumber);
    auto* levelOpt = app.add_option("--level", level, "Start level N from the garage (1 to the number of levels the content lists)")
                         ->check(CLI::PositiveNumber);
    auto* qualityOpt = app.add_option("--quality", quality, "Graphics quality level N, 0 the lowest (default: the project's)")
                           ->check(CLI::NonNegativeNumber);
    app.add_option("--scene", o.Scene, "Start in this scene instead of the boot scene");
    app.add_flag("--fullscreen", o.Fullscreen, "Start in desktop fullscreen");
    app.add_flag("--windowed", o.Windowed, "Start in a window");
    app.add_option("--resolution", resolution, "Window size as WxH, e.g. 1280x720");
    app.add_flag("--touch", o.Touch, "Show the on-screen driving controls as on a touch device");
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the random numbers");
    app.set_version_flag("--version", "torvik-drive " + Engine::Application::Version());

    ParseResult r;
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        r.Output = app.help();
        return r;
    } catch (const CLI::CallForVersion&) {
        r.Output = app.version() + "\n";
        return r;
    } catch (const CLI::ParseError& e) {
        r.ExitCode = 2;
        r.Errors = std::string(e.what()) + "\n\n" + app.help();
        return r;
    }
    if (!resolution.empty()) {
        std::smatch m;
        static const std::regex re(R"((\d{2,5})x(\d{2,5}))");
        if (!std::regex_match(resolution, m, re)) {
            r.ExitCode = 2;
            r.Errors = "--resolution: expected WxH such as 1280x720, got \"" + resolution + "\"\n\n" + app.help();
            return r;
        }
        o.Width = std::stoi(m[1]);
        o.Height = std::stoi(m[2]);
    }
    if (o.Fullscreen && o.Windowed) {
        r.ExitCode = 2;
        r.Errors = "--fullscreen and --windowed exclude each other\n\n" + app.help();
        return r;
    }
    if (*secondsOpt) o.Seconds = seconds;
    if (*benchOpt) o.Benchmark = bench;
    if (*levelOpt) {
        // The upper bound is the content's: levels/levels.json of the chosen content folder.
        std::string error;
        auto catalog = Game::LevelCatalog::Load(o.ContentDir.empty() ? Engine::Paths::ContentDir() : o.ContentDir, &error);
        if (!catalog) {
            r.ExitCode = 2;
            r.Errors = error + "\n";
            return r;
        }
        if (level > catalog->Count()) {
            r.ExitCode = 2;
            r.Errors = "--level: " + std::to_string(level) + " is not a level; there are " + std::to_string(catalog->Count()) +
                       "\n\n" + app.help();
            return r;
        }
        o.Level = level;
    }
    if (*qualityOpt) o.Quality = quality;
    if (*seedOpt) o.Seed = seed;
    r.Parsed = o;
    return r;
}

}  // namespace Torvik::App
