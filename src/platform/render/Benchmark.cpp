#include "platform/render/Benchmark.h"

#include "platform/render/GraphicsQuality.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace Torvik::Render {

BenchmarkResult RunBenchmark(Engine::Engine& engine, double seconds) {
    using Clock = std::chrono::steady_clock;
    int vsync = GraphicsQuality::VSyncCount();
    GraphicsQuality::SetVSyncCount(0);

    std::vector<double> frameMs;
    auto start = Clock::now(), last = start;
    auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (!engine.QuitRequested()) {
        engine.RunFrame();
        auto now = Clock::now();
        frameMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
        if (now >= end) break;
    }
    double elapsed = std::chrono::duration<double>(last - start).count();
    GraphicsQuality::SetVSyncCount(vsync);

    BenchmarkResult r;
    r.Frames = static_cast<int>(frameMs.size());
    if (!frameMs.empty()) {
        std::sort(frameMs.begin(), frameMs.end());
        auto at = [&](double q) {
            size_t i = static_cast<size_t>(std::ceil(q * frameMs.size())) - 1;
            return frameMs[std::min(i, frameMs.size() - 1)];
        };
        r.MedianMs = at(0.5);
        r.P95Ms = at(0.95);
        r.Fps = elapsed > 0.0 ? r.Frames / elapsed : 0.0;
    }
    std::printf("%s\n", FormatBenchmarkLine(r).c_str());
    std::fflush(stdout);
    return r;
}

std::string FormatBenchmarkLine(const BenchmarkResult& r) {
    return fmt::format("benchmark frames={} median_ms={:.2f} p95_ms={:.2f} fps={:.1f}", r.Frames, r.MedianMs, r.P95Ms,
                       r.Fps);
}

}  // namespace Torvik::Render
