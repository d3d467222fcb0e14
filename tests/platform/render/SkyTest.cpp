// The sky drawn for real: clouds break up an even sky on the levels that draw them, and
// a cover of 0 or a level without clouds leaves it even; below the horizon the sky is its
// ground colour all the way down, where its dome ends as much as where it reaches.
#include "platform/render/Camera.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Skybox.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace Torvik::Engine;
using namespace Torvik::Render;

namespace {

constexpr int W = 160, H = 90;

TEST(Sky, CloudsBreakUpTheSkyOnlyWhereTheLevelAndTheCoverAskForThem) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine engine;
    std::string error;
    auto window = Window::Create({.Title = "sky test", .Width = W, .Height = H, .Hidden = true}, &error);
    if (!window) GTEST_SKIP() << "No GL context can be made on this machine at all (" << error << ").";
    auto& system = engine.AddSystem<RenderSystem>(std::move(window));
    std::shared_ptr<Material> sky;
    SceneManager::Register("T", [&](Scene& s) {
        auto& o = s.CreateObject("Camera");
        o.GetTransform().SetEulerAngles({-60.0f, 0.0f, 0.0f});  // looking up
        auto& cam = o.AddComponent<Camera>();
        cam.SetClearFlags(CameraClear::Skybox);
        sky = std::make_shared<Material>(*Shader::Find("Skybox/Gradient"));
        for (const char* c : {"_SkyColor", "_HorizonColor", "_GroundColor"}) sky->SetColor(c, {0.2f, 0.4f, 0.8f, 1.0f});
        o.AddComponent<Skybox>().SetMaterial(sky);
    });
    ASSERT_TRUE(SceneManager::LoadImmediately("T"));
    // The spread of the blue channel over the view.
    auto spread = [&] {
        engine.RunFrame();
        auto px = system.ReadScreenPixels();
        int lo = 255, hi = 0;
        for (size_t i = 0; i < px.size(); i += 4) {
            lo = std::min<int>(lo, px[i]);
            hi = std::max<int>(hi, px[i]);
        }
        return hi - lo;
    };
    struct Case {
        int Level;
        float Cover;
        bool Clouds;
    };
    for (Case c : {Case{2, 0.5f, true}, Case{5, 0.8f, true}, Case{2, 0.0f, false}, Case{0, 0.5f, false}}) {
        GraphicsQuality::SetLevel(c.Level);
        sky->SetFloat("_CloudCover", c.Cover);
        int s = spread();
        if (c.Clouds) EXPECT_GT(s, 40) << "level " << c.Level << ", cover " << c.Cover << ": no clouds";
        else EXPECT_LT(s, 3) << "level " << c.Level << ", cover " << c.Cover << ": clouds";
    }
    GraphicsQuality::Reset();
}

TEST(Sky, LookingDownTheWholeViewIsTheGroundColourAndAboveTheHorizonTheSkys) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine engine;
    std::string error;
    auto window = Window::Create({.Title = "sky test", .Width = W, .Height = H, .Hidden = true}, &error);
    if (!window) GTEST_SKIP() << "No GL context can be made on this machine at all (" << error << ").";
    auto& system = engine.AddSystem<RenderSystem>(std::move(window));
    Transform* eye = nullptr;
    SceneManager::Register("T", [&](Scene& s) {
        auto& o = s.CreateObject("Camera");
        eye = &o.GetTransform();
        auto& cam = o.AddComponent<Camera>();
        cam.SetClearFlags(CameraClear::Skybox);
        cam.SetFieldOfView(60.0f);
        auto sky = std::make_shared<Material>(*Shader::Find("Skybox/Gradient"));
        sky->SetColor("_SkyColor", {0.9f, 0.9f, 0.9f, 1.0f});
        sky->SetColor("_HorizonColor", {0.9f, 0.9f, 0.9f, 1.0f});
        sky->SetColor("_GroundColor", {0.5f, 0.3f, 0.1f, 1.0f});
        sky->SetFloat("_CloudCover", 0.0f);
        o.AddComponent<Skybox>().SetMaterial(sky);
    });
    ASSERT_TRUE(SceneManager::LoadImmediately("T"));
    for (int level : {0, 2}) {
        GraphicsQuality::SetLevel(level);
        // 40 degrees down: the middle of the view runs from 10 to 70 degrees below the horizon.
        eye->SetEulerAngles({40.0f, 0.0f, 0.0f});
        engine.RunFrame();
        auto px = system.ReadScreenPixels();
        // Down the middle of the view (its corners are nearer the horizon, where the colour still turns).
        int worst = 0;
        for (int y = 0; y < H; ++y) {
            const size_t i = (static_cast<size_t>(y) * W + W / 2) * 4;
            worst = std::max({worst, std::abs(px[i] - 128), std::abs(px[i + 1] - 77), std::abs(px[i + 2] - 26)});
        }
        EXPECT_LE(worst, 3) << "level " << level << ": not all ground colour";
        eye->SetEulerAngles({-3.0f, 0.0f, 0.0f});  // the middle of the view just above the horizon
        engine.RunFrame();
        px = system.ReadScreenPixels();
        const size_t centre = (static_cast<size_t>(H / 2) * W + W / 2) * 4;
        EXPECT_NEAR(px[centre], 230, 3) << "level " << level << ": above the horizon";
        EXPECT_NEAR(px[centre + 2], 230, 3) << "level " << level << ": above the horizon";
    }
    GraphicsQuality::Reset();
}

}  // namespace
