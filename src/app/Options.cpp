/*
 * Turns the command line into an Options value, or into text and an exit code for the caller.
 * CLI11 fills the flags and plain strings, while numbers and sizes arrive as text and are checked
 * afterwards, one option after another. The first bad value ends the parse with a message. Parsed
 * is assigned only at the very end, so help, version and errors all return without it. Checking a
 * level number reads the level catalog from disk.
 */
#include "app/Options.h"

#include "game/levels/LevelCatalog.h"
#include "platform/analytics/EndpointPolicy.h"
#include "platform/engine/Application.h"
#include "platform/engine/Paths.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <regex>

namespace Torvik::App {

namespace {

// What the player typed, cut short so a pasted 300-digit number stays one readable line.
std::string Quoted(const std::string& text) {
    constexpr size_t MaxShown = 24;
    // Text of exactly 24 characters is shown whole; a 300-digit number becomes its first 24
    // digits, "..." and "(300 characters)".
    if (text.size() <= MaxShown) return "\"" + text + "\"";
    return "\"" + text.substr(0, MaxShown) + "...\" (" + std::to_string(text.size()) + " characters)";
}

// The whole text must be the number: "2s", " 2" and "0x10" are refused.
template <class T>
std::optional<T> Whole(const std::string& text) {
    T v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars skips no leading space and stops at the first character that does not fit: for
    // "2s" it reads 2 and leaves end at the "s", so only the second test refuses it. Empty text
    // and values too large for T are caught by the error code.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args) {
    CLI::App app{"Torvik Drive: parking and delivery levels, a free-roam city and a garage.", "torvik-drive"};
    Options o;
    // Numbers and sizes are taken as text and checked below, so a bad value gets a message that
    // names the flag and repeats the value as typed.
    std::string resolution, seconds, bench, level, quality, seed, renderScale, targetMs;
    app.add_flag("--headless", o.Headless, "Run without a window or sound, on a simulated clock, as fast as possible");
    // The option pointers are kept for those flags where an empty value given by the player must
    // be told apart from an absent flag.
    auto* dataDirOpt = app.add_option("--data-dir", o.DataDir, "Folder for the saved state, log and screenshots");
    auto* contentOpt = app.add_option("--content", o.ContentDir, "Folder of the game's content files");
    app.add_option("--seconds", seconds, "Quit normally after this many seconds (simulated when headless)");
    app.add_flag("--log-events", o.LogEvents, "Print one JSON object per line on stdout for each game event");
    // A script path that does not exist fails inside parse and so comes back as a usage error.
    app.add_option("--script", o.Script, "Run timed actions from a file (click, key, tap, screenshot, quit)")
        ->check(CLI::ExistingFile);
    app.add_flag("--autoplay", o.Autoplay, "Let the autopilot drive the level like a player");
    app.add_option("--benchmark", bench, "Render for this many seconds, print frame times and quit");
    app.add_option("--level", level, "Start level N from the garage (1 to the number of levels the content lists)");
    app.add_option("--quality", quality, "Graphics quality level N, 0 the lowest (default: the project's)");
    app.add_option("--render-scale", renderScale, "Draw the 3D at most at this share of the window's size (0.25-1; the lowest quality level draws it at 0.5); the UI stays sharp");
    app.add_option("--target-frame-ms", targetMs, "Lower the 3D's resolution as needed to hold this frame time");
    auto* sceneOpt = app.add_option("--scene", o.Scene, "Start in this scene instead of the boot scene");
    app.add_flag("--fullscreen", o.Fullscreen, "Start in desktop fullscreen");
    app.add_flag("--windowed", o.Windowed, "Start in a window");
    app.add_option("--resolution", resolution, "Window size as WxH, e.g. 1280x720 (each side 64 to 16384)");
    app.add_flag("--touch", o.Touch, "Show the on-screen driving controls as on a touch device");
    app.add_option("--seed", seed, "Seed of the random numbers (0 to 4294967295)");
    auto* endpointOpt = app.add_option("--analytics-endpoint", o.AnalyticsEndpoint,
                                       "Send analytics to this address for this run (https, or http to 127.0.0.1)");
    app.add_flag("--no-analytics", o.NoAnalytics, "Record and send no analytics this run");
    app.set_version_flag("--version", "torvik-drive " + Engine::Application::Version());

    ParseResult r;
    // Fills r by reference and also returns a copy, so a caller can return the result directly or,
    // like positiveSeconds, ignore it and let r be returned later.
    auto usageError = [&](const std::string& message) {
        r.ExitCode = 2;
        r.Errors = message + "\n\n" + app.help();
        return r;
    };
    // CLI11's vector form of parse takes the arguments last first; in typed order, values would
    // come before their flags.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        // Help and version requests are thrown as types derived from ParseError, so their handlers
        // must stand before the general one, or --help would end as a usage error with exit code
        // 2.
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        r.Output = app.help();
        return r;
    } catch (const CLI::CallForVersion&) {
        r.Output = app.version() + "\n";
        return r;
    } catch (const CLI::ParseError& e) {
        return usageError(e.what());
    }

    // An empty folder or name would silently mean "the default" further on.
    for (auto [opt, value] : {std::pair{dataDirOpt, &o.DataDir}, {contentOpt, &o.ContentDir}, {sceneOpt, &o.Scene}}) {
        if (opt->count() > 0 && value->empty()) return usageError(opt->get_name() + ": the value is empty");
    }

    // Tests the count, not the text, so an explicitly empty address is put to the policy too. An
    // empty refusal means the address is accepted.
    if (endpointOpt->count() > 0) {
        const std::string refusal = AnalyticsSdk::EndpointPolicy::Refusal(o.AnalyticsEndpoint);
        if (!refusal.empty()) return usageError("--analytics-endpoint: " + refusal);
    }
    if (o.NoAnalytics && !o.AnalyticsEndpoint.empty())
        return usageError("--no-analytics and --analytics-endpoint exclude each other");

    auto positiveSeconds = [&](const char* flag, const std::string& text, std::optional<double>& into) {
        // Empty text counts as not given: the optional stays unset and the check passes. False
        // means that r already holds the error.
        if (text.empty()) return true;
        const auto v = Whole<double>(text);
        // from_chars accepts "inf" and "nan", and NaN would slip past the comparison with 0, hence
        // the finite test.
        if (!v || !std::isfinite(*v) || *v <= 0.0) {
            usageError(std::string(flag) + ": expected a positive number of seconds, got " + Quoted(text));
            return false;
        }
        into = *v;
        return true;
    };
    if (!positiveSeconds("--seconds", seconds, o.Seconds)) return r;
    if (!positiveSeconds("--benchmark", bench, o.Benchmark)) return r;
    if (!renderScale.empty()) {
        const auto v = Whole<float>(renderScale);
        // Written as "not inside the range" so that NaN, for which both comparisons are false, is
        // refused as well.
        if (!v || !(*v >= 0.25f && *v <= 1.0f))
            return usageError("--render-scale: expected a share from 0.25 to 1, got " + Quoted(renderScale));
        o.RenderScale = *v;
    }
    if (!targetMs.empty()) {
        const auto v = Whole<double>(targetMs);
        if (!v || !std::isfinite(*v) || *v <= 0.0)
            return usageError("--target-frame-ms: expected a positive number of milliseconds, got " + Quoted(targetMs));
        o.TargetFrameMs = *v;
    }

    if (!level.empty()) {
        const auto v = Whole<int>(level);
        if (!v || *v < 1) return usageError("--level: expected a level number from 1, got " + Quoted(level));
        // The upper bound is the content's: levels/levels.json of the chosen content folder.
        std::string error;
        auto catalog = Game::LevelCatalog::Load(o.ContentDir.empty() ? Engine::Paths::ContentDir() : o.ContentDir, &error);
        // The flag may be right and the content at fault, so the loader's message is returned
        // without the usage text.
        if (!catalog) {
            r.ExitCode = 2;
            r.Errors = error + "\n";
            return r;
        }
        // Levels count from 1, so with 12 levels 12 is accepted and 13 refused.
        if (*v > catalog->Count())
            return usageError("--level: " + std::to_string(*v) + " is not a level; there are " +
                              std::to_string(catalog->Count()));
        o.Level = *v;
    }
    if (!quality.empty()) {
        const auto v = Whole<int>(quality);
        if (!v || *v < 0) return usageError("--quality: expected a quality level from 0, got " + Quoted(quality));
        o.Quality = *v;
    }
    if (!seed.empty()) {
        // For an unsigned type from_chars takes no minus sign, so "-1" is refused rather than
        // wrapped to a large seed.
        const auto v = Whole<unsigned>(seed);
        if (!v) return usageError("--seed: expected a whole number from 0 to 4294967295, got " + Quoted(seed));
        o.Seed = *v;
    }
    o.ResolutionGiven = !resolution.empty();
    if (!resolution.empty()) {
        constexpr int MinSide = 64, MaxSide = 16384;
        std::smatch m;
        // Nine digits a side at most keeps stoi within an int: 999999999 still converts and is
        // then refused by the size limit. Ten digits do not match at all.
        static const std::regex re(R"((\d{1,9})x(\d{1,9}))");
        const bool shaped = std::regex_match(resolution, m, re);
        // The groups are read only after a match; otherwise both sides are 0 and the test below
        // refuses the text.
        const int w = shaped ? std::stoi(m[1]) : 0, h = shaped ? std::stoi(m[2]) : 0;
        if (!shaped || w < MinSide || h < MinSide || w > MaxSide || h > MaxSide)
            return usageError("--resolution: expected WxH such as 1280x720 (sides 64 to 16384), got " +
                              Quoted(resolution));
        o.Width = w;
        o.Height = h;
    }
    if (o.Fullscreen && o.Windowed) return usageError("--fullscreen and --windowed exclude each other");
    r.Parsed = o;
    return r;
}

}  // namespace Torvik::App
