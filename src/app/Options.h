#pragma once
// The command line.

#include <optional>
#include <string>
#include <vector>

namespace Torvik::App {

struct Options {
    bool Headless = false;
    std::string DataDir;
    std::string ContentDir;
    std::optional<double> Seconds;
    bool LogEvents = false;
    std::string Script;
    bool Autoplay = false;
    std::optional<double> Benchmark;
    std::optional<int> Level;
    std::optional<int> Quality;  // index of the graphics quality level, 0 the lowest
    std::optional<float> RenderScale;     // share of the window's size the 3D is drawn at
    std::optional<double> TargetFrameMs;  // the 3D's scale follows the frame time to hold this
    std::string Scene;
    bool Fullscreen = false;
    bool Windowed = false;
    int Width = 1280;
    int Height = 720;
    bool ResolutionGiven = false;  // --resolution was on the command line
    bool Touch = false;
    std::optional<unsigned> Seed;
    std::string AnalyticsEndpoint;  // replaces the content's analytics endpoints for this run
    bool NoAnalytics = false;       // nothing recorded or sent this run; the queue file is left alone
};

struct ParseResult {
    std::optional<Options> Parsed;  // empty: exit with ExitCode after printing Output
    int ExitCode = 0;
    std::string Output;   // for stdout (help, version)
    std::string Errors;   // for stderr
};

ParseResult ParseOptions(const std::vector<std::string>& args);

}  // namespace Torvik::App
