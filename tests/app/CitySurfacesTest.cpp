// The shipped city is drawn with its surfaces: seen from above, a stretch of road and a pavement
// each show their texture's pattern, not one flat colour.
#include "app/GameRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using namespace Torvik::Engine;
using namespace Torvik::Render;

struct View {
    const char* what;
    Vec3 at;
    Vec3 euler;
    int minSpread;  // of the green channel over the middle of the view, 0..255 (flat colours: under 8)
};

TEST(CitySurfaces, TheRealCityDrawsTexturedRoadsAndPavements) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Log::SetStderrEnabled(false);
    Paths::SetContentDirOverride(TORVIK_TEST_CONTENT_DIR);
    Engine engine;
    Torvik::App::RegisterGame();
    std::string error;
    auto window = Window::Create({.Title = "city surfaces", .Width = 96, .Height = 96, .Hidden = true}, &error);
    if (!window) GTEST_SKIP() << "No GL context can be made on this machine (" << error << ").";
    engine.AddSystem<RenderSystem>(std::move(window));

    // Road: inside a lane between the dashes; pavement: a block's corner, clear of lamps and trees.
    const View views[] = {
        {"road", {65.5f, 2.5f, 31.0f}, {90.0f, 0.0f, 0.0f}, 20},
        {"pavement", {-115.0f, 2.5f, -110.0f}, {90.0f, 0.0f, 0.0f}, 20},
    };
    auto target = std::make_shared<RenderTexture>(96, 96, 16);
    for (const View& v : views) {
        SCOPED_TRACE(v.what);
        SceneManager::Register("T", [&](Scene& s) {
            ASSERT_NE(Template::Get("Prefabs/City/Streets"), nullptr);
            Template::Get("Prefabs/City/Streets")->BuildInto(s, nullptr, nullptr, nullptr, true);
            auto& cam = s.CreateObject("Camera");
            cam.GetTransform().SetPosition(v.at);
            cam.GetTransform().SetEulerAngles(v.euler);
            cam.AddComponent<Camera>().SetTargetTexture(target);
            auto& sun = s.CreateObject("Sun");
            sun.GetTransform().SetEulerAngles({50.0f, 35.0f, 0.0f});
            sun.AddComponent<Light>();
        });
        ASSERT_TRUE(SceneManager::LoadImmediately("T"));
        engine.RunFrame();
        auto px = target->ReadPixels();
        ASSERT_EQ(px.size(), 96u * 96u * 4u);
        int lo = 255, hi = 0;
        for (int y = 24; y < 72; ++y)
            for (int x = 24; x < 72; ++x) {
                int g = px[(static_cast<size_t>(y) * 96 + x) * 4 + 1];
                lo = std::min(lo, g);
                hi = std::max(hi, g);
            }
        EXPECT_GE(hi - lo, v.minSpread) << "from " << lo << " to " << hi;
    }
    Paths::Reset();
    Log::SetStderrEnabled(true);
}

}  // namespace
