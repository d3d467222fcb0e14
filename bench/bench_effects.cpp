// The image effects alone on a fixed 1280×720 picture (SDL's offscreen driver), so a change
// to one pass shows without the noise of a whole level's frame. Each frame draws the same
// stand-in scene (the picture, copied pixel for pixel) and presents it: into a picture of its
// own that the effects then bring to the window, or (BM_Effects with no effect) straight into
// the window. `ratio NAME_vs_frame` is a frame with the effect over the frame without it that
// the game draws (its 3D copied to the window by the last pass), the two taken in turn
// (BM_EffectsAlternating), so it holds everything the effect adds. The picture has open sky
// (alpha 0) in its upper half with a bright sun and lamps below.

#include "Ratios.h"
#include "platform/render/ColorGrading.h"
#include "platform/render/Window.h"
#include "platform/render/detail/PostEffects.h"
#include "platform/render/detail/Shaders.h"

#include <nlohmann/json.hpp>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Torvik;
using Render::detail::PostEffects;
using Render::detail::PostFrame;
using Render::detail::PostTimes;

constexpr int W = 1280, H = 720;

// The stand-in scene: the picture, alpha and all, one pixel for each.
const char* const SceneVertex = R"(
precision highp float;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* const SceneFragment = R"(
precision highp float;
uniform sampler2D u_Picture;
layout(location = 0) out vec4 o_Color;
void main() { o_Color = texelFetch(u_Picture, ivec2(gl_FragCoord.xy), 0); }
)";

std::vector<std::uint8_t> Picture() {
    std::vector<std::uint8_t> px(static_cast<size_t>(W) * H * 4);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            std::uint8_t* p = &px[(static_cast<size_t>(y) * W + x) * 4];
            bool sky = y > H / 2;
            float sun = std::exp(-std::hypot(x - 800.0f, y - 520.0f) / 60.0f);
            float lamp = (x / 40) % 8 == 0 && (y / 20) % 6 == 0 ? 1.0f : 0.0f;
            float v = sky ? 0.55f + 0.45f * sun : 0.25f + 0.2f * static_cast<float>((x ^ y) & 31) / 31.0f + 0.7f * lamp;
            v = std::fmin(v, 1.0f);
            p[0] = static_cast<std::uint8_t>(v * 255.0f);
            p[1] = static_cast<std::uint8_t>(v * 240.0f);
            p[2] = static_cast<std::uint8_t>(v * 220.0f);
            p[3] = sky ? 0 : 255;
        }
    return px;
}

// What every effects benchmark draws with: a window, the stand-in scene and the picture the effects read.
struct Stage {
    std::unique_ptr<Render::Window> window;
    PostEffects post;
    GLuint sceneProgram = 0, picture = 0, color = 0, sceneFbo = 0, depth = 0, vao = 0, nearest = 0;
    Render::ColorGrading grading;

    // Empty when it is ready, else why not.
    std::string Open() {
        std::string error;
        Render::WindowOptions o;
        o.Title = "Torvik Drive effects benchmark";
        o.Width = W;
        o.Height = H;
        o.Resizable = false;
        o.Hidden = true;
        window = Render::Window::Create(o, &error);
        if (!window) return "no GL context: " + error;
        window->SetSwapInterval(0);
        if (!post.Init()) return "the effects' shaders do not build";
        sceneProgram = Render::detail::BuildProgram("Bench/Scene", "", SceneVertex, SceneFragment);
        if (!sceneProgram) return "the stand-in scene's shader does not build";
        // Unsized, in the window's byte order, as the renderer asks for its 3D's picture.
        auto texture = [](const void* pixels) {
            GLuint t = 0;
            glGenTextures(1, &t);
            glBindTexture(GL_TEXTURE_2D, t);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, W, H, 0, pixels ? GL_RGBA : GL_BGRA, GL_UNSIGNED_BYTE, pixels);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            return t;
        };
        auto px = Picture();
        picture = texture(px.data());
        // The effects' source, as the renderer's screen picture when effects are on.
        color = texture(nullptr);
        glGenFramebuffers(1, &sceneFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, W, H);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
        glGenVertexArrays(1, &vao);
        // The renderer's plain copy at full size reads the nearest texel.
        glGenSamplers(1, &nearest);
        glSamplerParameteri(nearest, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glSamplerParameteri(nearest, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glSamplerParameteri(nearest, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(nearest, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The shape of the game's own grade: an S curve for all channels, red and blue bent apart.
        grading.SetCurves(Render::GradingCurves::FromJson(Engine::Json::parse(
            R"({"all": [[0,0.02],[0.25,0.22],[0.5,0.5],[0.75,0.78],[1,0.98]], "red": [[0,0],[0.5,0.52],[1,1]],
                "blue": [[0,0.03],[0.5,0.48],[1,0.96]], "saturation": 1.12})")));
        return {};
    }
    ~Stage() {
        if (!window) return;
        glDeleteTextures(1, &color);
        glDeleteTextures(1, &picture);
        glDeleteFramebuffers(1, &sceneFbo);
        glDeleteRenderbuffers(1, &depth);
        glDeleteVertexArrays(1, &vao);
        glDeleteSamplers(1, &nearest);
        glDeleteProgram(sceneProgram);
        post.Release();
    }

    // Effect 0 none, 1 sun shafts, 2 colour grading, 3 bloom, 4 all three; `fine` the higher quality levels' setting.
    PostFrame Effects(int which, bool fine) const {
        PostFrame f;
        f.Shafts = which == 1 || which == 4;
        f.SunUv = {800.0f / W, 520.0f / H};
        f.ShaftColor = Engine::Vec3(0.9f, 0.85f, 0.75f);
        f.ShaftDetail = fine;
        f.Grading = which == 2 || which == 4;
        f.Curves = &grading.Bends();
        f.CurvesVersion = grading.Version();
        f.Saturation = grading.Curves().Saturation;
        f.Bloom = which == 3 || which == 4;
        f.BloomIterations = fine ? 3 : 2;
        return f;
    }

    // With `copied`, a frame of no effect goes through the effects' last pass too, as a scaled picture does.
    // With `shot`, the window's pixels (rgb, bottom row first) before they are presented.
    void Frame(const PostFrame& f, PostTimes* times, bool copied = false, std::vector<std::uint8_t>* shot = nullptr) {
        const bool offscreen = f.Any() || copied;
        glBindFramebuffer(GL_FRAMEBUFFER, offscreen ? sceneFbo : 0);
        glViewport(0, 0, W, H);
        glDisable(GL_DEPTH_TEST);
        glUseProgram(sceneProgram);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, picture);
        glBindVertexArray(vao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        if (offscreen && !f.Any()) glBindSampler(0, nearest);
        if (offscreen) post.Run(f, color, W, H, W, H, times);
        glBindSampler(0, 0);
        if (shot) {
            shot->resize(static_cast<size_t>(W) * H * 3);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, W, H, GL_RGB, GL_UNSIGNED_BYTE, shot->data());
        }
        window->Present();
        glFinish();
    }
};

// The rasteriser's threads' time too: on a loaded machine the wall clock says more about
// the other programs than about these passes.
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void BM_Effects(benchmark::State& state) {
    Stage stage;
    if (std::string error = stage.Open(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const PostFrame f = stage.Effects(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (int i = 0; i < 5; ++i) stage.Frame(f, nullptr);
    double cpuStart = CpuMs();
    for (auto _ : state) stage.Frame(f, nullptr);
    state.counters["all_threads_cpu_ms"] = (CpuMs() - cpuStart) / static_cast<double>(state.iterations());
    PostTimes parts;
    constexpr int Timed = 30;
    for (int i = 0; i < Timed; ++i) stage.Frame(f, &parts);
    state.counters["bloom_ms"] = parts.Bloom / Timed;
    state.counters["shafts_ms"] = parts.Shafts / Timed;
    state.counters["composite_ms"] = parts.Composite / Timed;
}

// Every effect's frame in turn, round after round, in one process: what each adds is the
// median over the rounds of its frame's time less that of the frames either side of it,
// which draw the picture through the effects' last pass with no effect on (as the game
// draws a frame without effects), so the host's drifting speed, which makes runs of one
// effect at a time differ by a quarter or more, falls on both sides alike. Counters
// `NAME_ms` and `plain_ms`; the `ratio effects_*_vs_frame` lines are (plain + added) / plain.
void BM_EffectsAlternating(benchmark::State& state) {
    Stage stage;
    if (std::string error = stage.Open(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    struct Variant {
        const char* Name;
        const char* Ratio;
        PostFrame Frame;
        std::vector<double> Added;
    };
    std::vector<Variant> variants = {{"shafts", "effects_sun_shafts_vs_frame", stage.Effects(1, false), {}},
                                     {"shafts_fine", "effects_sun_shafts_fine_vs_frame", stage.Effects(1, true), {}},
                                     {"grading", "effects_color_grading_vs_frame", stage.Effects(2, false), {}},
                                     {"bloom", "effects_bloom_vs_frame", stage.Effects(3, false), {}},
                                     {"bloom_fine", "effects_bloom_fine_vs_frame", stage.Effects(3, true), {}},
                                     {"all_fine", "effects_all_fine_vs_frame", stage.Effects(4, true), {}}};
    std::vector<double> plainFrames;
    const PostFrame plain = stage.Effects(0, false);
    auto timed = [&](const PostFrame& f) {
        auto start = std::chrono::steady_clock::now();
        stage.Frame(f, nullptr, true);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    for (int i = 0; i < 3; ++i)
        for (const Variant& v : variants) timed(v.Frame);
    double before = timed(plain);
    // With BENCH_EFFECTS_SHOTS set to a folder, each effect's picture is written there, to compare looks.
    if (const char* shots = std::getenv("BENCH_EFFECTS_SHOTS"))
        for (const Variant& v : variants) {
            std::vector<std::uint8_t> px;
            stage.Frame(v.Frame, nullptr, true, &px);
            stbi_flip_vertically_on_write(1);
            stbi_write_png((std::string(shots) + "/" + v.Name + ".png").c_str(), W, H, 3, px.data(), W * 3);
        }
    for (auto _ : state)
        for (Variant& v : variants) {
            double with = timed(v.Frame);
            double after = timed(plain);
            v.Added.push_back(with - (before + after) / 2.0);
            plainFrames.push_back(after);
            before = after;
        }
    auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double plainMs = median(plainFrames);
    state.counters["plain_ms"] = plainMs;
    for (Variant& v : variants) {
        const double added = median(v.Added);
        state.counters[std::string(v.Name) + "_ms"] = added;
        TorvikBench::Measured()[v.Ratio] = (plainMs + added) / plainMs;
    }
}
BENCHMARK(BM_EffectsAlternating)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

// Second argument: the finer setting of the higher quality levels (two shaft blurs, three bloom steps).
BENCHMARK(BM_Effects)
    ->ArgNames({"effect", "fine"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Each effect's frame against the frame without it, taken in turn (BM_EffectsAlternating): runs of
    // one effect at a time, as BM_Effects makes, take the host's drift between them into the ratio.
    std::vector<TorvikBench::Ratio> ratios;
    for (const char* name : {"effects_sun_shafts_vs_frame", "effects_sun_shafts_fine_vs_frame", "effects_color_grading_vs_frame",
                             "effects_bloom_vs_frame", "effects_bloom_fine_vs_frame", "effects_all_fine_vs_frame"})
        ratios.push_back({.name = name, .measured = true});
    return TorvikBench::Main(argc, argv, ratios);
}
