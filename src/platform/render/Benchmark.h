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
};

/// Runs frames of the engine's current scene for `seconds` of wall-clock time (vertical
/// sync off meanwhile, so the display does not set the pace) and prints one line,
/// FormatBenchmarkLine's, on stdout. Frame times are wall-clock per RunFrame, present included.
BenchmarkResult RunBenchmark(Engine::Engine& engine, double seconds);

/// "benchmark frames=N median_ms=M p95_ms=P fps=F"
std::string FormatBenchmarkLine(const BenchmarkResult& result);

}  // namespace Torvik::Render
