// Level 1's frame at the lowest quality level (1280×720, SDL's offscreen driver) through
// the whole program, game and UI included, against a bare GL loop that draws the meshes
// the engine drew in that frame (levels of detail as picked) with the same shader variant
// from one instance buffer filled once, clears and swaps. Both wait for GL each frame, so
// `ratio level1_frame_vs_bare_gl` is what the engine and the game add to the bare drawing.

#include "Ratios.h"
#include "app/GameRegistry.h"
#include "app/LevelLauncher.h"
#include "core/Event.h"
#include "platform/ads/AdsSdkSystem.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/InputDevices.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorGrading.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SunShafts.h"
#include "platform/render/detail/GlRenderer.h"
#include "platform/render/detail/MeshUpload.h"
#include "platform/render/detail/Shaders.h"
#include "platform/store/SavedState.h"
#include "platform/store/Store.h"
#include "platform/ui/UISystem.h"

#include <glm/gtc/type_ptr.hpp>

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace Torvik;
using Render::detail::InstanceData;

// With --shots=DIR, each effect's measured frame is also written there, to look at;
// --quality=N runs at that quality level instead of the lowest.
std::string g_shots;
int g_quality = 0;

Render::WindowOptions BenchWindow() {
    Render::WindowOptions o;
    o.Title = "Torvik Drive level benchmark";
    o.Width = 1280;
    o.Height = 720;
    o.Resizable = false;
    o.Hidden = true;
    return o;
}

/// The program's frame: the same systems in the same order, level 1 started from the garage.
struct Level1 {
    std::unique_ptr<Store::Store> store = Store::Store::OpenInMemory();
    // Declared here so the scene goes (with the engine) while the store is still in use.
    struct StoreGuard {
        ~StoreGuard() { Store::SavedState::Use(nullptr); }
    } storeGuard;
    Engine::Engine engine;
    Render::RenderSystem* render = nullptr;
    std::unique_ptr<App::LevelLauncher> launcher;

    bool Start(std::string& error) {
        Engine::Log::SetStderrEnabled(false);
        Store::SavedState::Use(store.get());
        auto window = Render::Window::Create(BenchWindow(), &error);
        if (!window) return false;
        render = &engine.AddSystem<Render::RenderSystem>(std::move(window));
        engine.AddSystem<Input::InputDevices>(render->GetWindow());
        engine.AddSystem<UI::UISystem>();
        engine.AddSystem<Audio::AudioSystem>();
        engine.AddSystem<Physics::PhysicsWorld>();
        engine.AddSystem<AdsSdk::AdsSdkSystem>(
            std::make_unique<AdsSdk::LocalAdNetwork>(AdsSdk::LocalNetworkSettings::Load()));
        engine.AddBetweenFramesCallback([] { ReclaimRetiredHubLists(); });
        App::RegisterGame();
        Render::GraphicsQuality::SetLevel(g_quality);
        Render::GraphicsQuality::SetVSyncCount(0);
        launcher = std::make_unique<App::LevelLauncher>(1, false);
        engine.AddBetweenFramesCallback([this] { launcher->Tick(); });
        if (!Engine::SceneManager::LoadImmediately("Boot")) {
            error = "no boot scene";
            return false;
        }
        engine.RunUntil([] { return Engine::SceneManager::ActiveName() == "City"; }, 60 * 60);
        if (Engine::SceneManager::ActiveName() != "City") {
            error = "level 1 did not start";
            return false;
        }
        // The opening animation over, the camera settled behind the car; each frame finished, as
        // the offscreen driver's present does not wait and would leave the backlog to the first timed frame.
        for (int i = 0; i < 120; ++i) {
            engine.RunFrame();
            glFinish();
        }
        return true;
    }
    ~Level1() { Engine::Log::SetStderrEnabled(true); }
};

void BM_Level1Frame(benchmark::State& state) {
    Level1 level;
    std::string error;
    if (!level.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        level.engine.RunFrame();
        glFinish();
    }
    const auto& st = level.render->LastFrameStats();
    state.counters["draw_calls"] = st.DrawCalls;
    state.counters["triangles"] = static_cast<double>(st.Triangles);
}
BENCHMARK(BM_Level1Frame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Level1BareGl(benchmark::State& state) {
    Level1 level;
    std::string error;
    if (!level.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Render::Camera* cam = Render::Camera::Main();
    if (!cam) {
        state.SkipWithError("no main camera");
        return;
    }
    // What the engine drew for the main camera in its last frame, grouped once by mesh and material state.
    const std::vector<Render::detail::DrawItem> drawn = level.render->LastCameraItems();
    using Key = std::tuple<const Render::Mesh*, int, std::uint64_t>;
    std::map<Key, std::vector<InstanceData>> groups;
    for (const auto& d : drawn) {
        if (d.Mat->Transparent()) continue;
        InstanceData data;
        std::memcpy(data.Model, glm::value_ptr(*d.Model), sizeof data.Model);
        Engine::Vec4 c = d.Mat->Color();
        std::memcpy(data.Color, glm::value_ptr(c), sizeof data.Color);
        groups[Key(d.MeshData, d.SubMesh, d.Hash)].push_back(data);
    }
    struct Batch {
        GLuint Vao;
        Render::SubMesh Sub;
        std::size_t First, Count;
    };
    std::vector<InstanceData> all;
    std::vector<Batch> batches;
    for (auto& [key, list] : groups) {
        const Render::Mesh* mesh = std::get<0>(key);
        batches.push_back({Render::detail::PrepareMesh(*mesh), mesh->GetSubMesh(std::get<1>(key)), all.size(), list.size()});
        all.insert(all.end(), list.begin(), list.end());
    }
    GLuint instances = 0;
    glGenBuffers(1, &instances);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(InstanceData)), all.data(),
                 GL_STATIC_DRAW);

    // The variant the lowest level draws lit surfaces with.
    const auto& env = Render::RenderSettings::Current();
    Render::detail::MeshVariant variant{.VertexLit = true, .Gamma2 = true, .Fog = env.Fog ? 1 : 0};
    Render::detail::MeshProgram lit;
    if (!lit.Build(variant)) {
        state.SkipWithError("the shader does not build");
        return;
    }
    glUseProgram(lit.Program);
    Engine::Mat4 vp = cam->ViewProjectionMatrix();
    Engine::Vec3 eye = cam->EyePosition();
    glUniformMatrix4fv(lit.ViewProj, 1, GL_FALSE, glm::value_ptr(vp));
    glUniform3fv(lit.CameraPos, 1, glm::value_ptr(eye));
    auto sq = [](Engine::Vec4 c) { return Engine::Vec3(c) * Engine::Vec3(c); };
    if (auto* sun = Render::Light::Main()) {
        Engine::Vec3 toward = -glm::normalize(sun->Direction());
        Engine::Vec3 color = sq(sun->Color()) * sun->Intensity();
        glUniform3fv(lit.LightDir, 1, glm::value_ptr(toward));
        glUniform3fv(lit.LightColor, 1, glm::value_ptr(color));
    }
    Engine::Vec3 ambient = sq(env.AmbientLight), fog = sq(env.FogColor);
    glUniform3fv(lit.Ambient, 1, glm::value_ptr(ambient));
    glUniform3fv(lit.FogColor, 1, glm::value_ptr(fog));
    glUniform3f(lit.FogParams, env.FogStart, env.FogEnd, env.FogDensity);

    Render::Window& window = *level.render->GetWindow();
    window.SetSwapInterval(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.Width(), window.Height());
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glClearColor(0.5f, 0.6f, 0.7f, 1.0f);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (const auto& b : batches) {
            glBindVertexArray(b.Vao);
            Render::detail::PointInstanceAttributes(instances, b.First * sizeof(InstanceData));
            glDrawElementsInstanced(GL_TRIANGLES, b.Sub.IndexCount, GL_UNSIGNED_INT,
                                    reinterpret_cast<void*>(static_cast<std::size_t>(b.Sub.IndexStart) * 4),
                                    static_cast<GLsizei>(b.Count));
        }
        window.Present();
        glFinish();
    }
    state.counters["draw_calls"] = static_cast<double>(batches.size());
    glDeleteBuffers(1, &instances);
    lit.Release();
}
BENCHMARK(BM_Level1BareGl)->Unit(benchmark::kMillisecond)->UseRealTime();

// Level 1's frame with one image effect on (0: none), for each effect's cost as a share of the
// frame without it. The sun is turned to stand in the view, as the sun shafts cost nothing otherwise.
void BM_Level1Effect(benchmark::State& state) {
    Level1 level;
    std::string error;
    if (!level.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Render::Camera* cam = Render::Camera::Main();
    Render::Light* sun = Render::Light::Main();
    if (!cam || !sun) {
        state.SkipWithError("no main camera or no sun");
        return;
    }
    auto& camObject = cam->Object();
    auto enable = [&](auto* effect) {
        if (effect) effect->SetEnabled(state.range(0) != 0);
    };
    auto* shafts = camObject.GetComponent<Render::SunShafts>();
    auto* grading = camObject.GetComponent<Render::ColorGrading>();
    auto* bloom = camObject.GetComponent<Render::Bloom>();
    if (!shafts || !grading || !bloom) {
        state.SkipWithError("the main camera does not carry the image effects");
        return;
    }
    for (Engine::Component* c : {static_cast<Engine::Component*>(shafts), static_cast<Engine::Component*>(grading),
                                 static_cast<Engine::Component*>(bloom)})
        c->SetEnabled(false);
    if (state.range(0) == 1) enable(shafts);
    if (state.range(0) == 2) enable(grading);
    if (state.range(0) == 3) enable(bloom);
    auto frame = [&] {
        // The camera follows the car: keep the sun ahead of it, low, in the sky at the end of the street.
        Engine::Vec3 ahead = cam->GetTransform().Forward();
        Engine::Vec3 toward = glm::normalize(Engine::Vec3(ahead.x, 0.0f, ahead.z) + Engine::Vec3(0.0f, 0.12f, 0.0f));
        sun->GetTransform().LookAt(sun->GetTransform().Position() - toward);
        level.engine.RunFrame();
        glFinish();
    };
    // The effects' buffers made and their last pass built before the clock runs.
    for (int i = 0; i < 10; ++i) frame();
    for (auto _ : state) frame();
    // Where the time goes: GL finished at each part of the frame (slower in all, so apart from the timing).
    Render::detail::PassTimes parts;
    level.render->SetPassTiming(&parts);
    constexpr int Timed = 20;
    for (int i = 0; i < Timed; ++i) frame();
    level.render->SetPassTiming(nullptr);
    state.counters["opaque_ms"] = parts.Opaque / Timed;
    state.counters["post_ms"] = parts.Post / Timed;
    state.counters["bloom_ms"] = parts.Effects.Bloom / Timed;
    state.counters["shafts_ms"] = parts.Effects.Shafts / Timed;
    state.counters["composite_ms"] = parts.Effects.Composite / Timed;
    if (!g_shots.empty()) {
        const char* names[] = {"none", "sun-shafts", "color-grading", "bloom"};
        level.render->RequestScreenshot(g_shots + "/level1-" + names[state.range(0)] + ".png");
        frame();
    }
}
BENCHMARK(BM_Level1Effect)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // As the program does (see its main).
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (int i = 1; i < argc;) {
        bool shots = std::strncmp(argv[i], "--shots=", 8) == 0, quality = std::strncmp(argv[i], "--quality=", 10) == 0;
        if (!shots && !quality) {
            ++i;
            continue;
        }
        if (shots) g_shots = argv[i] + 8;
        else g_quality = std::atoi(argv[i] + 10);
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
    }
    return TorvikBench::Main(argc, argv,
                             {{"level1_frame_vs_bare_gl", "BM_Level1Frame/real_time", "BM_Level1BareGl/real_time"},
                              {"sun_shafts_vs_frame", "BM_Level1Effect/1/real_time", "BM_Level1Effect/0/real_time"},
                              {"color_grading_vs_frame", "BM_Level1Effect/2/real_time", "BM_Level1Effect/0/real_time"},
                              {"bloom_vs_frame", "BM_Level1Effect/3/real_time", "BM_Level1Effect/0/real_time"}});
}
