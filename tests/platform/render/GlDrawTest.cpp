// Real drawing through GL (SDL's offscreen driver when there is no display):
// a render-texture round trip, face culling and its inversion, screenshots the
// right way up with and without multisampling, and window events.
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShape.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/render/RenderState.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>

using namespace Torvik::Engine;
using namespace Torvik::Render;

namespace {

const Vec4 Red(1.0f, 0.0f, 0.0f, 1.0f);

void AddQuad(Scene& s, Vec3 at, Vec3 scale, float yaw, const Vec4& color) {
    auto& o = s.CreateObject("Quad");
    o.GetTransform().SetPosition(at);
    o.GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
    o.GetTransform().SetLocalScale(scale);
    o.AddComponent<MeshShape>(Meshes::Builtin("quad"));
    auto m = std::make_shared<Material>(*Shader::Find("Unlit"));
    m->SetColor(color);
    o.AddComponent<MeshRenderer>(m);
}

Camera& AddCamera(Scene& s, const Vec4& background) {
    auto& o = s.CreateObject("Camera");
    o.GetTransform().SetPosition({0.0f, 0.0f, -2.0f});
    auto& c = o.AddComponent<Camera>();
    c.SetClearFlags(CameraClear::SolidColor);
    c.SetBackgroundColor(background);
    return c;
}

class GlDraw : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        auto window = Window::Create({.Title = "render test", .Width = 160, .Height = 90, .Hidden = true}, &error);
        if (!window) GTEST_SKIP() << "No GL context can be made on this machine at all (" << error << ").";
        system = &engine.AddSystem<RenderSystem>(std::move(window));
        ASSERT_TRUE(system->Drawing());
    }
    void TearDown() override {
        GraphicsQuality::Reset();
        RenderState::SetInvertCulling(false);
    }

    Engine engine;
    RenderSystem* system = nullptr;
};

struct Rgba {
    int R, G, B;
};
Rgba At(const std::vector<std::uint8_t>& px, int width, int x, int y, int channels = 4) {
    size_t i = (static_cast<size_t>(y) * width + x) * channels;
    return {px[i], px[i + 1], px[i + 2]};
}
void ExpectColour(Rgba got, Rgba want, const char* where) {
    EXPECT_NEAR(got.R, want.R, 3) << where;
    EXPECT_NEAR(got.G, want.G, 3) << where;
    EXPECT_NEAR(got.B, want.B, 3) << where;
}

TEST_F(GlDraw, RedQuadRoundTripsThroughARenderTextureAndBackFacesAreCulled) {
    auto target = std::make_shared<RenderTexture>(64, 64, 16);
    SceneManager::Register("T", [&](Scene& s) {
        AddCamera(s, {0, 0, 0, 1}).SetTargetTexture(target);
        AddQuad(s, {0.0f, 0.0f, 0.0f}, Vec3(1.0f), 0.0f, Red);
        AddQuad(s, {-0.85f, 0.0f, 0.0f}, Vec3(0.4f), 0.0f, Red);    // faces the camera
        AddQuad(s, {0.85f, 0.0f, 0.0f}, Vec3(0.4f), 180.0f, Red);   // turned away
    });
    ASSERT_TRUE(SceneManager::LoadImmediately("T"));
    engine.RunFrame();
    auto px = target->ReadPixels();
    ASSERT_EQ(px.size(), 64u * 64u * 4u);
    ExpectColour(At(px, 64, 32, 32), {255, 0, 0}, "centre");
    ExpectColour(At(px, 64, 2, 2), {0, 0, 0}, "corner");
    ExpectColour(At(px, 64, 8, 32), {255, 0, 0}, "left, facing");
    ExpectColour(At(px, 64, 56, 32), {0, 0, 0}, "right, turned away");

    // A mirrored render turns the winding round.
    RenderState::SetInvertCulling(true);
    engine.RunFrame();
    px = target->ReadPixels();
    ExpectColour(At(px, 64, 8, 32), {0, 0, 0}, "left, inverted");
    ExpectColour(At(px, 64, 56, 32), {255, 0, 0}, "right, inverted");
}

class GlScreenshot : public GlDraw, public ::testing::WithParamInterface<int> {};

TEST_P(GlScreenshot, PngIsWrittenTopRowFirstIntoNewFolders) {
    GraphicsQuality::SetAntiAliasing(GetParam());
    SceneManager::Register("T", [&](Scene& s) {
        AddCamera(s, {0, 0, 1, 1});
        AddQuad(s, {0.0f, 0.6f, 0.0f}, {10.0f, 1.2f, 1.0f}, 0.0f, Red);  // the upper half of the view
    });
    ASSERT_TRUE(SceneManager::LoadImmediately("T"));
    auto dir = std::filesystem::temp_directory_path() / ("torvik-render-shot-" + std::to_string(GetParam()));
    std::filesystem::remove_all(dir);
    auto path = (dir / "nested" / "frame.png").string();
    system->RequestScreenshot(path);
    engine.RunFrame();

    int w = 0, h = 0, n = 0;
    stbi_set_flip_vertically_on_load(0);
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3);
    ASSERT_NE(data, nullptr) << "no PNG at " << path;
    std::vector<std::uint8_t> px(data, data + w * h * 3);
    stbi_image_free(data);
    EXPECT_EQ(w, 160);
    EXPECT_EQ(h, 90);
    ExpectColour(At(px, w, 80, 10, 3), {255, 0, 0}, "top row");
    ExpectColour(At(px, w, 80, 80, 3), {0, 0, 255}, "bottom row");
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Samples, GlScreenshot, ::testing::Values(0, 4),
                         [](const auto& info) { return "Msaa" + std::to_string(info.param); });

TEST_F(GlDraw, FocusAndMinimiseEventsPauseTheAppAndResizeChangesTheScreen) {
    Window& w = *system->GetWindow();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(w.SdlWindow());
    auto send = [&](Uint8 kind) {
        e.window.event = kind;
        w.HandleEvent(e);
    };
    send(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(engine.AppPaused());
    send(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_FALSE(engine.AppPaused());
    send(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(engine.AppPaused());
    send(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(engine.AppPaused());
    e.window.windowID += 1;  // another window's event
    send(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(engine.AppPaused());

    Screen::SetResolution(200, 120, false);
    EXPECT_EQ(Screen::Width(), 200);
    EXPECT_EQ(Screen::Height(), 120);
}

}  // namespace
