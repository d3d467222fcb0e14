// The sun's shadow drawn for real (SDL's offscreen driver when there is no display): a
// slab over lit ground darkens the ground where the sun's light through it would fall, on
// the quality levels with a shadow map and on no other; glass casts none.
#include "platform/render/Camera.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShape.h"
#include "platform/render/RenderSystem.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace Torvik::Engine;
using namespace Torvik::Render;

namespace {

constexpr int W = 160, H = 90;

// Each call makes a new material, so the slab can be turned to glass later while the ground keeps
// its own.
std::shared_ptr<Material> Lit(const Vec4& color) {
    auto m = std::make_shared<Material>(Shader::Lit());
    m->SetColor(color);
    m->SetFloat("_Glossiness", 0.0f);
    return m;
}

MeshRenderer& AddShape(Scene& s, const char* mesh, Vec3 at, Vec3 scale, std::shared_ptr<Material> m) {
    auto& o = s.CreateObject(mesh);
    o.GetTransform().SetPosition(at);
    o.GetTransform().SetLocalScale(scale);
    o.AddComponent<MeshShape>(Meshes::Builtin(mesh));
    return o.AddComponent<MeshRenderer>(std::move(m));
}

class Shadows : public ::testing::TestWithParam<int> {
protected:
    // The video driver is named before the window is made, because SDL reads the variable when it
    // starts its video. A skip here keeps the test body from running, but TearDown still runs.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        auto window = Window::Create({.Title = "shadow test", .Width = W, .Height = H, .Hidden = true}, &error);
        if (!window) GTEST_SKIP() << "No GL context can be made on this machine at all (" << error << ").";
        system = &engine.AddSystem<RenderSystem>(std::move(window));
        ASSERT_TRUE(system->Drawing());
        GraphicsQuality::SetLevel(GetParam());
        GraphicsQuality::SetAntiAliasing(0);
    }
    // The quality settings are static and outlive the fixture; without the reset, the last level
    // would carry over into the next test.
    void TearDown() override { GraphicsQuality::Reset(); }

    Engine engine;
    // Points at the system the engine holds, so it is good only as long as the engine is.
    RenderSystem* system = nullptr;
};

TEST_P(Shadows, ASlabShadowsTheGroundOnlyWithAShadowMapAndGlassCastsNone) {
    Camera* camera = nullptr;
    MeshRenderer* slab = nullptr;
    SceneManager::Register("T", [&](Scene& s) {
        // Looking straight down on the ground from 12 m; the sun at 45° from +x.
        auto& cam = s.CreateObject("Camera");
        cam.GetTransform().SetPosition({0.0f, 12.0f, 0.0f});
        cam.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        camera = &cam.AddComponent<Camera>();
        camera->SetClearFlags(CameraClear::SolidColor);
        auto& sun = s.CreateObject("Sun");
        // The light goes down and towards -x in equal parts, so a slab 2 m up has its shadow moved
        // 2 m towards -x.
        sun.GetTransform().LookAt(Vec3(-1.0f, -1.0f, 0.0f));
        sun.AddComponent<Light>().SetColor({1, 1, 1, 1});
        AddShape(s, "plane", {0, 0, 0}, {60.0f, 1.0f, 60.0f}, Lit({0.7f, 0.7f, 0.7f, 1.0f}));
        // 2 m up at x 3..5: its shadow falls on the ground at x 1..3.
        slab = &AddShape(s, "box", {4.0f, 2.0f, 0.0f}, {2.0f, 0.2f, 4.0f}, Lit({0.7f, 0.7f, 0.7f, 1.0f}));
    });
    ASSERT_TRUE(SceneManager::LoadImmediately("T"));
    // Finds the pixel a world point falls on in the last drawn frame and returns its green byte.
    // Pixel (80, 45) has its green at (45 * 160 + 80) * 4 + 1 = 29121. EXPECT does not stop the
    // test, so the clamps keep the index inside the buffer for a point off the view.
    auto green = [&](const Vec3& world) {
        auto px = system->ReadScreenPixels();
        Vec3 p = camera->WorldToScreenPoint(world);
        int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        EXPECT_TRUE(x >= 0 && x < W && y >= 0 && y < H) << "off the view";
        return static_cast<int>(px[(static_cast<size_t>(std::clamp(y, 0, H - 1)) * W + std::clamp(x, 0, W - 1)) * 4 + 1]);
    };
    engine.RunFrame();
    // From 12 m up, the slab's edge at x 3 hides the ground only from about 3 * 12 / 10 = 3.6
    // outwards, so the point at x 2 shows ground and not slab.
    int shaded = green({2.0f, 0.0f, 0.0f}), open = green({-3.0f, 0.0f, 0.0f});
    const QualityLevel& level = GraphicsQuality::Current();
    if (level.ShadowMapSize > 0) EXPECT_LT(shaded, open - 40) << level.Name << ": no shadow";
    else EXPECT_NEAR(shaded, open, 2) << level.Name << ": a shadow without a shadow map";

    slab->GetMaterial()->SetTransparent(true);
    slab->GetMaterial()->SetColor({0.7f, 0.8f, 0.9f, 0.3f});
    // The pixels come from the last frame, so the changed material shows only after another one.
    engine.RunFrame();
    EXPECT_NEAR(green({2.0f, 0.0f, 0.0f}), green({-3.0f, 0.0f, 0.0f}), 2) << level.Name << ": glass casts a shadow";
}

// Range leaves out its end: six levels would give the parameters 0 to 5, named Level0 to Level5.
INSTANTIATE_TEST_SUITE_P(Levels, Shadows, ::testing::Range(0, static_cast<int>(GraphicsQuality::Levels().size())),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
