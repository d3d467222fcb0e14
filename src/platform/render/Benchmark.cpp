/*
 * Measures how long the engine's frames take and prints the results on stdout. RunBenchmark
 * collects whole-frame times and renderer counters first, then hands over to TimePasses for a
 * short separate run, so the cost of timing the parts stays out of the main figures. The run
 * changes the global vertical sync count and the renderer's frame waiting, and puts vertical sync
 * back and turns waiting off at the end.
 */
#include "platform/render/Benchmark.h"

#include "platform/render/GraphicsQuality.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/detail/GlRenderer.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace Torvik::Render {

namespace {

using Clock = std::chrono::steady_clock;

// User plus system time summed over the process's threads, so it can grow faster than wall-clock
// time. Callers use the difference between two readings.
double ProcessCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

double Since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

BenchmarkPasses TimePasses(Engine::Engine& engine, RenderSystem& render) {
    detail::PassTimes t;
    BenchmarkPasses p;
    double total = 0;
    // The renderer holds a pointer to this local while frames run, so it must be cleared before
    // the function returns.
    render.SetPassTiming(&t);
    auto start = Clock::now();
    // Stops at 60 frames, one second or a quit request. Time is checked before a frame starts, so
    // a slow last frame can overrun the second.
    while (!engine.QuitRequested() && p.Frames < 60 && Since(start) < 1000.0) {
        auto frame = Clock::now();
        engine.RunFrame();
        total += Since(frame);
        ++p.Frames;
    }
    render.SetPassTiming(nullptr);
    if (p.Frames == 0) return p;
    double n = p.Frames;
    p.SceneMs = t.Scene / n;
    p.OpaqueMs = t.Opaque / n;
    p.SkyMs = t.Sky / n;
    p.TransparentMs = t.Transparent / n;
    p.UiMs = t.Ui / n;
    p.PostMs = t.Post / n;
    p.PresentMs = t.Present / n;
    double parts = t.Scene + t.Opaque + t.Sky + t.Transparent + t.Ui + t.Post + t.Present;
    // What the parts do not cover: 600 ms in total with 540 ms in parts over 60 frames gives 1 ms.
    // The floor hides small negative differences between the clocks.
    p.OtherMs = std::max(0.0, total - parts) / n;
    return p;
}

}  // namespace

BenchmarkResult RunBenchmark(Engine::Engine& engine, double seconds) {
    auto* render = engine.FindSystem<RenderSystem>();
    int vsync = GraphicsQuality::VSyncCount();
    GraphicsQuality::SetVSyncCount(0);
    if (render) render->SetWaitForFrames(true);

    std::vector<double> frameMs;
    double drawCalls = 0, triangles = 0, scale = 0;
    double cpuStart = ProcessCpuMs();
    auto start = Clock::now(), last = start;
    auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (!engine.QuitRequested()) {
        engine.RunFrame();
        auto now = Clock::now();
        // Measured from the end of one frame to the end of the next, so the entries add up to the
        // elapsed time, including the bookkeeping between frames.
        frameMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
        if (render) {
            drawCalls += render->LastFrameStats().DrawCalls;
            triangles += static_cast<double>(render->LastFrameStats().Triangles);
            scale += render->LastRenderScale();
        }
        // Tested after the frame, so even a duration of zero yields one sample unless a quit was
        // already requested.
        if (now >= end) break;
    }
    double elapsed = std::chrono::duration<double>(last - start).count();
    double cpu = ProcessCpuMs() - cpuStart;

    BenchmarkResult r;
    r.Frames = static_cast<int>(frameMs.size());
    r.Quality = GraphicsQuality::Current().Name;
    if (!frameMs.empty()) {
        double n = static_cast<double>(frameMs.size());
        r.CpuMs = cpu / n;
        r.DrawCalls = drawCalls / n;
        r.Triangles = triangles / n;
        r.RenderScale = render ? scale / n : 1.0;
        std::sort(frameMs.begin(), frameMs.end());
        auto at = [&](double q) {
            // Nearest rank on the sorted times: of 10 frames, 0.5 picks index 4 and 0.95 picks
            // index 9. The result is a measured frame time, not an interpolated one.
            size_t i = static_cast<size_t>(std::ceil(q * frameMs.size())) - 1;
            return frameMs[std::min(i, frameMs.size() - 1)];
        };
        r.MedianMs = at(0.5);
        r.P95Ms = at(0.95);
        r.Fps = elapsed > 0.0 ? r.Frames / elapsed : 0.0;
    }
    // Flushed before the pass timing starts, so this line is already out if the second run is cut
    // short.
    std::printf("%s\n", FormatBenchmarkLine(r).c_str());
    std::fflush(stdout);
    if (render && render->Drawing() && !engine.QuitRequested()) {
        std::printf("%s\n", FormatPassesLine(TimePasses(engine, *render)).c_str());
        std::fflush(stdout);
    }
    if (render) render->SetWaitForFrames(false);
    GraphicsQuality::SetVSyncCount(vsync);
    return r;
}

std::string FormatBenchmarkLine(const BenchmarkResult& r) {
    // The name is quoted because it may contain spaces. Means of counts are rounded, so 812.6 draw
    // calls print as 813.
    return fmt::format("benchmark frames={} median_ms={:.2f} p95_ms={:.2f} fps={:.1f} cpu_ms={:.2f} draw_calls={:.0f} "
                       "triangles={:.0f} render_scale={:.2f} quality=\"{}\"",
                       r.Frames, r.MedianMs, r.P95Ms, r.Fps, r.CpuMs, r.DrawCalls, r.Triangles, r.RenderScale, r.Quality);
}

std::string FormatPassesLine(const BenchmarkPasses& p) {
    return fmt::format("benchmark_passes frames={} scene_ms={:.2f} opaque_ms={:.2f} sky_ms={:.2f} transparent_ms={:.2f} "
                       "ui_ms={:.2f} post_ms={:.2f} present_ms={:.2f} other_ms={:.2f}",
                       p.Frames, p.SceneMs, p.OpaqueMs, p.SkyMs, p.TransparentMs, p.UiMs, p.PostMs, p.PresentMs,
                       p.OtherMs);
}

}  // namespace Torvik::Render
