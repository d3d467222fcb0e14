#pragma once
// The program's --benchmark SECONDS: frames of the current scene, timed.

#include "platform/engine/Engine.h"

#include <string>

namespace Torvik::Render {

struct BenchmarkResult {
    int Frames = 0;
    double MedianMs = 0.0;
    double P95Ms = 0.0;
    double Fps = 0.0;
    double CpuMs = 0.0;        // processor time of the whole process (driver threads too) per frame
    double DrawCalls = 0.0;    // per frame
    double Triangles = 0.0;    // per frame
    double RenderScale = 1.0;  // mean share of the window's size the 3D was drawn at
    std::string Quality;       // the quality level's name
};

/// Where a frame's time goes, in milliseconds, measured over extra frames with GL finished at
/// each part (so the parts do not overlap; their sum is more than a normal frame).
struct BenchmarkPasses {
    int Frames = 0;
    double SceneMs = 0, OpaqueMs = 0, SkyMs = 0, TransparentMs = 0, UiMs = 0, PostMs = 0, PresentMs = 0;
    double OtherMs = 0;  // the rest of the frame: game, physics, input
};

/// Runs frames of the engine's current scene for `seconds` of wall-clock time (vertical sync
/// off meanwhile, so the display does not set the pace) and prints FormatBenchmarkLine's line
/// on stdout. Each frame is waited for until GL has finished it, present included, so the times
/// are the same in every video driver. With a window it then runs up to a second more with
/// pass timing and prints FormatPassesLine's line.
BenchmarkResult RunBenchmark(Engine::Engine& engine, double seconds);

/// "benchmark frames=N median_ms=M p95_ms=P fps=F cpu_ms=C draw_calls=D triangles=T render_scale=S quality="NAME""
std::string FormatBenchmarkLine(const BenchmarkResult& result);
/// "benchmark_passes frames=N scene_ms=… opaque_ms=… sky_ms=… transparent_ms=… ui_ms=… post_ms=… present_ms=… other_ms=…"
std::string FormatPassesLine(const BenchmarkPasses& passes);

}  // namespace Torvik::Render
