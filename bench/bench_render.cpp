// Renderer: a frame of the placeholder city (2000 objects, 1280×720) through the
// engine against a bare GL loop that draws the same meshes with the same shaders
// from instance buffers filled once, clears and swaps. Both wait for the GPU each
// frame, so the ratio is the engine's whole per-frame overhead.
//
// The software GL driver allocates vertex buffers of some megabytes per draw. With
// glibc's adaptive mmap threshold, whether they come back as fresh pages each frame
// (a page fault per 4 KiB: several milliseconds) depends on what the process happened
// to allocate and free before; fixed thresholds keep that out of both figures.
//
//   bench_render                       the Google Benchmark pair and `ratio frame_vs_bare_gl`
//                                      (SDL's offscreen driver)
//   bench_render --benchmark SECONDS [--screenshot PATH] [--objects N]
//                                      the program's benchmark line on whatever display
//                                      there is (e.g. under xvfb-run), and a screenshot

#include "Ratios.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Benchmark.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShape.h"
#include "platform/render/PlaceholderCity.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/detail/MeshUpload.h"
#include "platform/render/detail/Shaders.h"

#include <glm/gtc/type_ptr.hpp>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>

namespace {

using namespace Torvik;
using Render::detail::InstanceData;

constexpr int Objects = 2000;

Render::WindowOptions BenchWindow(bool hidden) {
    Render::WindowOptions o;
    o.Title = "Torvik Drive benchmark";
    o.Width = 1280;
    o.Height = 720;
    o.Resizable = false;
    o.Hidden = hidden;
    return o;
}

void RegisterCity(int objects, bool solidClear) {
    Engine::SceneManager::Register("Bench City", [objects, solidClear](Engine::Scene& s) {
        auto info = Render::BuildPlaceholderCity(s, objects);
        // The bare loop only clears; so does the engine's camera here, to compare equal work.
        if (solidClear) info.MainCamera->SetClearFlags(Render::CameraClear::SolidColor);
    });
}

void BM_EngineCityFrame(benchmark::State& state) {
    std::string error;
    auto window = Render::Window::Create(BenchWindow(true), &error);
    if (!window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    Engine::Engine engine;
    auto& system = engine.AddSystem<Render::RenderSystem>(std::move(window));
    Render::GraphicsQuality::SetVSyncCount(0);
    RegisterCity(Objects, true);
    Engine::SceneManager::LoadImmediately("Bench City");
    engine.RunFrames(3);  // shaders and buffers made
    for (auto _ : state) {
        engine.RunFrame();
        glFinish();
    }
    state.counters["drawn"] = system.LastFrameStats().Renderers;
    state.counters["draw_calls"] = system.LastFrameStats().DrawCalls;
}
BENCHMARK(BM_EngineCityFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareGlCityFrame(benchmark::State& state) {
    std::string error;
    auto window = Render::Window::Create(BenchWindow(true), &error);
    if (!window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    // The same city, used only as data: its meshes, transforms and colours.
    Engine::Engine engine;
    Engine::Scene scene("Bare");
    auto info = Render::BuildPlaceholderCity(scene, Objects);
    Render::Camera& cam = *info.MainCamera;

    // Group once by mesh and material state; one static instance buffer.
    std::map<std::tuple<const Render::Mesh*, std::uint64_t>, std::vector<InstanceData>> groups;
    std::map<std::tuple<const Render::Mesh*, std::uint64_t>, const Render::Material*> groupMaterial;
    for (auto* o : scene.AllObjects()) {
        auto* r = o->GetComponent<Render::MeshRenderer>();
        auto* shape = o->GetComponent<Render::MeshShape>();
        if (!r || !shape) continue;
        const Render::Material* m = r->SharedMaterial();
        auto key = std::tuple(shape->GetMesh().get(), m->BatchHash());
        InstanceData d;
        std::memcpy(d.Model, glm::value_ptr(o->GetTransform().LocalToWorld()), sizeof d.Model);
        std::memcpy(d.Color, glm::value_ptr(m->Color()), sizeof d.Color);
        groups[key].push_back(d);
        groupMaterial[key] = m;
    }
    std::vector<InstanceData> all;
    struct Batch {
        GLuint Vao;
        GLsizei Indices;
        std::size_t First, Count;
        float Gloss;
    };
    std::vector<Batch> batches;
    for (auto& [key, list] : groups) {
        const Render::Mesh* mesh = std::get<0>(key);
        batches.push_back({Render::detail::PrepareMesh(*mesh), static_cast<GLsizei>(mesh->Indices.size()), all.size(),
                           list.size(), groupMaterial[key]->GetFloat("_Glossiness")});
        all.insert(all.end(), list.begin(), list.end());
    }
    GLuint instances = 0;
    glGenBuffers(1, &instances);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(InstanceData)), all.data(),
                 GL_STATIC_DRAW);

    // The variants the engine draws these lit, untextured surfaces with at this quality level.
    Render::detail::MeshProgram lit, glossy;
    if (!lit.Build({.Fog = 1}) || !glossy.Build({.Specular = true, .Fog = 1})) {
        state.SkipWithError("the shader does not build");
        return;
    }
    Engine::Mat4 vp = cam.ViewProjectionMatrix();
    Engine::Vec3 eye = cam.EyePosition();
    auto* sun = scene.FindFirst<Render::Light>(true);
    Engine::Vec3 toward = -glm::normalize(sun->Direction());
    Engine::Vec3 lightColor = glm::pow(Engine::Vec3(sun->Color()), Engine::Vec3(2.2f)) * sun->Intensity();
    const auto& env = scene.FindFirst<Render::RenderSettings>(true)->Settings;
    Engine::Vec3 ambient = glm::pow(Engine::Vec3(env.AmbientLight), Engine::Vec3(2.2f));
    Engine::Vec3 fog = glm::pow(Engine::Vec3(env.FogColor), Engine::Vec3(2.2f));
    for (auto* p : {&lit, &glossy}) {
        glUseProgram(p->Program);
        glUniformMatrix4fv(p->ViewProj, 1, GL_FALSE, glm::value_ptr(vp));
        glUniform3fv(p->CameraPos, 1, glm::value_ptr(eye));
        glUniform3fv(p->LightDir, 1, glm::value_ptr(toward));
        glUniform3fv(p->LightColor, 1, glm::value_ptr(lightColor));
        glUniform3fv(p->Ambient, 1, glm::value_ptr(ambient));
        glUniform3fv(p->FogColor, 1, glm::value_ptr(fog));
        glUniform3f(p->FogParams, env.FogStart, env.FogEnd, env.FogDensity);
    }

    window->SetSwapInterval(0);
    glViewport(0, 0, window->Width(), window->Height());
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    Engine::Vec4 bg = cam.BackgroundColor();
    glClearColor(bg.x, bg.y, bg.z, 1.0f);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (const auto& b : batches) {
            if (b.Gloss > 0.0f) {
                glUseProgram(glossy.Program);
                glUniform1f(glossy.Glossiness, b.Gloss);
            } else {
                glUseProgram(lit.Program);
            }
            glBindVertexArray(b.Vao);
            Render::detail::PointInstanceAttributes(instances, b.First * sizeof(InstanceData));
            glDrawElementsInstanced(GL_TRIANGLES, b.Indices, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.Count));
        }
        window->Present();
        glFinish();
    }
    state.counters["drawn"] = static_cast<double>(all.size());
    state.counters["draw_calls"] = static_cast<double>(batches.size());
    glDeleteBuffers(1, &instances);
    lit.Release();
    glossy.Release();
}
BENCHMARK(BM_BareGlCityFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The program's benchmark line, on the display at hand.
int RunBenchmarkLine(double seconds, const char* screenshot, int objects) {
    std::string error;
    auto window = Render::Window::Create(BenchWindow(false), &error);
    if (!window) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        return 1;
    }
    Engine::Engine engine(std::make_unique<Engine::RealClock>());
    auto& system = engine.AddSystem<Render::RenderSystem>(std::move(window));
    RegisterCity(objects, false);
    Engine::SceneManager::LoadImmediately("Bench City");
    Render::RunBenchmark(engine, seconds);
    std::fprintf(stderr, "drawn=%d draw_calls=%d driver=%s\n", system.LastFrameStats().Renderers,
                 system.LastFrameStats().DrawCalls, system.GetWindow()->VideoDriver().c_str());
    if (screenshot) {
        system.RequestScreenshot(screenshot);
        engine.RunFrame();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    double seconds = -1.0;
    const char* screenshot = nullptr;
    int objects = Objects;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--benchmark") == 0) seconds = std::atof(argv[i + 1]);
        if (std::strcmp(argv[i], "--screenshot") == 0) screenshot = argv[i + 1];
        if (std::strcmp(argv[i], "--objects") == 0) objects = std::atoi(argv[i + 1]);
    }
    if (seconds > 0.0 || screenshot) return RunBenchmarkLine(seconds > 0.0 ? seconds : 0.5, screenshot, objects);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return TorvikBench::Main(argc, argv, {{"frame_vs_bare_gl", "BM_EngineCityFrame/real_time", "BM_BareGlCityFrame/real_time"}});
}
