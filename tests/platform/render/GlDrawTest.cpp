// Real drawing through GL (SDL's offscreen driver when there is no display):
// a render-texture round trip, face culling and its inversion, screenshots the
// right way up with and without multisampling, window events, the surface array, and glass
// and paint mirroring the sky.
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShape.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderState.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Skybox.h"
#include "platform/render/SurfaceTextures.h"
#include "platform/render/Texture.h"
#include "platform/render/detail/Gl.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

using namespace Torvik::Engine;
using namespace Torvik::Render;

namespace {

const Vec4 Red(1.0f, 0.0f, 0.0f, 1.0f);

SceneObject& AddQuad(Scene& s, Vec3 at, Vec3 scale, float yaw, const Vec4& color) {
    auto& o = s.CreateObject("Quad");
    o.GetTransform().SetPosition(at);
    o.GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
    o.GetTransform().SetLocalScale(scale);
    o.AddComponent<MeshShape>(Meshes::Builtin("quad"));
    auto m = std::make_shared<Material>(*Shader::Find("Unlit"));
    m->SetColor(color);
    o.AddComponent<MeshRenderer>(m);
    return o;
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

// Every quality level draws the same scene: the sky only where no mesh is, a mesh facing
// the sun in its lit colour (per pixel or per vertex, gamma 2.2 or 2), an unlit one in
// exactly its colour.
class GlQuality : public GlDraw, public ::testing::WithParamInterface<int> {};

TEST_P(GlQuality, SkyFillsOnlyWhatMeshesLeaveAndLitColoursHoldAtEveryLevel) {
    GraphicsQuality::SetLevel(GetParam());
    const QualityLevel& level = GraphicsQuality::Current();
    GraphicsQuality::SetAntiAliasing(0);
    const Vec4 skyBlue(0.2f, 0.4f, 0.8f, 1.0f), albedo(0.6f, 0.4f, 0.2f, 1.0f);
    SceneManager::Register("T", [&](Scene& s) {
        Camera& cam = AddCamera(s, {0, 0, 0, 1});
        cam.SetClearFlags(CameraClear::Skybox);
        auto sky = std::make_shared<Material>(*Shader::Find("Skybox/Gradient"));
        for (const char* c : {"_SkyColor", "_HorizonColor", "_GroundColor"}) sky->SetColor(c, skyBlue);
        cam.Object().AddComponent<Skybox>().SetMaterial(sky);
        // The sun shines straight at the quads' fronts (+z, away from the camera); no glow in view.
        s.CreateObject("Sun").AddComponent<Light>().SetColor({1, 1, 1, 1});
        AddQuad(s, {0.4f, 0.0f, 0.0f}, {0.6f, 0.6f, 1.0f}, 0.0f, Red);  // unlit
        auto& lit = s.CreateObject("Lit");
        lit.GetTransform().SetPosition({-0.4f, 0.0f, 0.0f});
        lit.GetTransform().SetLocalScale({0.6f, 0.6f, 1.0f});
        lit.AddComponent<MeshShape>(Meshes::Builtin("quad"));
        auto m = std::make_shared<Material>(Shader::Lit());
        m->SetColor(albedo);
        m->SetFloat("_Glossiness", 0.0f);  // no highlight: the sun's reflection would be in view
        lit.AddComponent<MeshRenderer>(m);
    });
    ASSERT_TRUE(SceneManager::LoadImmediately("T"));
    engine.RunFrame();
    auto px = system->ReadScreenPixels();
    ASSERT_EQ(px.size(), 160u * 90u * 4u);
    ExpectColour(At(px, 160, 2, 2), {51, 102, 204}, "sky, corner");
    ExpectColour(At(px, 160, 80, 80), {51, 102, 204}, "sky, between the quads' tops");
    ExpectColour(At(px, 160, 80 + 16, 45), {255, 0, 0}, "unlit quad");

    // The reference: gamma 2.2, ambient of the default environment from the side (0.8), full sun.
    const Vec4 ambient = RenderSettings::Current().AmbientLight;
    Rgba want{};
    int* channel[3] = {&want.R, &want.G, &want.B};
    for (int k = 0; k < 3; ++k) {
        double lin = std::pow(albedo[k], 2.2) * (std::pow(ambient[k], 2.2) * 0.8 + 1.0);
        *channel[k] = static_cast<int>(std::lround(std::pow(std::min(lin, 1.0), 1.0 / 2.2) * 255.0));
    }
    Rgba got = At(px, 160, 80 - 16, 45);
    int tolerance = level.ExactGamma ? 3 : 8;
    EXPECT_NEAR(got.R, want.R, tolerance) << level.Name;
    EXPECT_NEAR(got.G, want.G, tolerance) << level.Name;
    EXPECT_NEAR(got.B, want.B, tolerance) << level.Name;
    // The two quads, and on the levels with a shadow map the lit one once more into it (the unlit casts none).
    EXPECT_EQ(system->LastFrameStats().DrawCalls, level.ShadowMapSize > 0 ? 3 : 2);
}

INSTANTIATE_TEST_SUITE_P(Levels, GlQuality, ::testing::Range(0, static_cast<int>(GraphicsQuality::Levels().size())),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// Instance data of several cameras in one frame, more than the streaming buffers first
// hold, each camera drawing its own.
TEST_F(GlDraw, CamerasOfOneFrameKeepTheirOwnInstancesPastTheBuffersFirstSize) {
    auto target = std::make_shared<RenderTexture>(64, 64, 16);
    constexpr int Side = 100;  // 10 000 tiles
    SceneManager::Register("T", [&](Scene& s) {
        Camera& offscreen = AddCamera(s, {0, 0, 0, 1});
        offscreen.SetTargetTexture(target);
        offscreen.SetCullingMask(1 << 1);
        offscreen.SetDepth(-1.0f);
        Camera& screen = AddCamera(s, {0, 0, 0, 1});
        screen.SetCullingMask(1 << 2);
        for (int y = 0; y < Side; ++y)
            for (int x = 0; x < Side; ++x) {
                float u = (x + 0.5f) / Side - 0.5f, v = (y + 0.5f) / Side - 0.5f;
                // Green tiles fill the offscreen view; the screen sees one blue quad.
                AddQuad(s, {u * 2.0f, v * 2.0f, 0.0f}, Vec3(2.0f / Side), 0.0f, {0, 1, 0, 1}).SetLayer(1);
            }
        AddQuad(s, {0, 0, 0}, Vec3(1.0f), 0.0f, {0, 0, 1, 1}).SetLayer(2);
    });
    ASSERT_TRUE(SceneManager::LoadImmediately("T"));
    for (int frame = 0; frame < 2; ++frame) {
        engine.RunFrame();
        auto tex = target->ReadPixels();
        ExpectColour(At(tex, 64, 32, 32), {0, 255, 0}, "offscreen, centre");
        ExpectColour(At(tex, 64, 8, 56), {0, 255, 0}, "offscreen, a corner tile drawn last");
        auto px = system->ReadScreenPixels();
        ExpectColour(At(px, 160, 80, 45), {0, 0, 255}, "screen");
    }
    EXPECT_EQ(system->LastFrameStats().Instances, Side * Side + 1);
}

// Particles are blended: drawn far to near, whatever order their systems were made in, and a
// system's particles go in a few instanced draws rather than one draw each.
TEST_F(GlDraw, BlendedParticlesDrawFarToNearInAFewInstancedDraws) {
    auto puff = [](Scene& s, const char* name, Vec3 at, float size, Vec4 color, int count, float speed) {
        auto& o = s.CreateObject(name);
        o.GetTransform().SetPosition(at);
        auto& p = o.AddComponent<ParticleSystem>();
        p.Burst = count;
        p.MaxParticles = count;
        p.Rate = 0.0f;
        p.Lifetime = 10.0f;
        p.Speed = {speed, speed};
        p.Spread = 180.0f;
        p.Size = {size, size};
        p.StartColor = p.EndColor = color;
        p.PlayOnStart = true;
    };
    SceneManager::Register("T", [&](Scene& s) {
        AddCamera(s, {0, 0, 0, 1});
        // The near one is made first: drawn in the order made, the far one would cover it.
        puff(s, "Near", {0, 0, 1}, 1.0f, {1, 0, 0, 0.5f}, 1, 0.0f);
        puff(s, "Far", {0, 0, 4}, 3.0f, {0, 0, 1, 0.5f}, 1, 0.0f);
    });
    ASSERT_TRUE(SceneManager::LoadImmediately("T"));
    engine.RunFrames(2);
    auto px = system->ReadScreenPixels();
    const Rgba centre = At(px, 160, 80, 45);
    // Blue laid first, red over it: red ends up stronger than blue.
    EXPECT_GT(centre.R, centre.B + 30) << centre.R << " " << centre.G << " " << centre.B;
    EXPECT_GT(centre.B, 20) << "the far puff shows through";

    SceneManager::Register("T", [&](Scene& s) {
        AddCamera(s, {0, 0, 0, 1});
        puff(s, "Cloud", {0, 0, 6}, 0.3f, {1, 1, 1, 0.5f}, 40, 1.5f);
    });
    ASSERT_TRUE(SceneManager::LoadImmediately("T"));
    engine.RunFrames(10);
    const auto stats = system->LastFrameStats();
    EXPECT_EQ(stats.Instances, 40);
    EXPECT_LE(stats.DrawCalls, 4) << "40 particles, sorted, share their mesh and material";
}

// Small round shapes are drawn with fewer triangles, and those under a pixel not at all.
TEST_F(GlDraw, DistantRoundShapesDrawCoarserAndSpecksAreLeftOut) {
    GraphicsQuality::SetLevel(0);
    SceneObject* ball = nullptr;
    SceneManager::Register("T", [&](Scene& s) {
        AddCamera(s, {0, 0, 0, 1});
        ball = &s.CreateObject("Ball");
        ball->AddComponent<MeshShape>(Meshes::Builtin("sphere"));
        ball->AddComponent<MeshRenderer>(std::make_shared<Material>(Shader::Lit()));
    });
    ASSERT_TRUE(SceneManager::LoadImmediately("T"));
    long long previous = 0;
    for (float z : {-1.2f, 8.0f, 60.0f}) {
        ball->GetTransform().SetPosition({0.0f, 0.0f, z});
        engine.RunFrame();
        long long triangles = system->LastFrameStats().Triangles;
        EXPECT_GT(triangles, 0) << z;
        if (previous) {
            EXPECT_LT(triangles, previous) << z;
        }
        previous = triangles;
    }
    EXPECT_EQ(previous, Meshes::Builtin("sphere")->Lods.back().Stand->TriangleCount());
    ball->GetTransform().SetPosition({0.0f, 0.0f, 5000.0f});
    engine.RunFrame();
    EXPECT_EQ(system->LastFrameStats().Renderers, 0);
}

// On the lowest levels the merged scenery takes its coarser stand-ins sooner than other meshes
// of the same size (the cars); from Medium up both take the same.
TEST_F(GlDraw, SceneryCoarsensSoonerOnlyOnTheLowestLevels) {
    SceneObject* ball = nullptr;
    Camera* camera = nullptr;
    SceneManager::Register("T", [&](Scene& s) {
        camera = &AddCamera(s, {0, 0, 0, 1});
        ball = &s.CreateObject("Ball");
        ball->AddComponent<MeshShape>(Meshes::Builtin("sphere"));
        ball->AddComponent<MeshRenderer>(std::make_shared<Material>(Shader::Lit()));
    });
    ASSERT_TRUE(SceneManager::LoadImmediately("T"));
    auto& renderer = *ball->GetComponent<MeshRenderer>();
    const auto& lods = Meshes::Builtin("sphere")->Lods;
    for (int level = 0; level < static_cast<int>(GraphicsQuality::Levels().size()); ++level) {
        GraphicsQuality::SetLevel(level);
        const QualityLevel& q = GraphicsQuality::Current();
        // Where the sphere, seen with the level's bias, is just above the switch to its coarsest
        // stand-in (10% over it).
        float radius = glm::length(Meshes::Builtin("sphere")->GetBounds().Extents);
        float height = lods.back().ScreenHeight * 1.1f / q.LodBias;
        float distance = radius * std::abs(camera->ProjectionMatrix()[1][1]) / height;
        ball->GetTransform().SetPosition(camera->EyePosition() + Vec3(0.0f, 0.0f, distance));
        auto triangles = [&](bool scenery) {
            renderer.Scenery = scenery;
            engine.RunFrame();
            return system->LastFrameStats().Triangles;
        };
        long long plain = triangles(false), scenery = triangles(true);
        SCOPED_TRACE(q.Name);
        EXPECT_EQ(plain, lods[lods.size() - 2].Stand->TriangleCount());
        if (q.SceneryLodBias < 0.9f) EXPECT_EQ(scenery, lods.back().Stand->TriangleCount());
        else EXPECT_EQ(scenery, plain);
        EXPECT_EQ(q.SceneryLodBias < 1.0f, level < 2) << "Very Low and Low only";
    }
}

// At a render scale the 3D is drawn smaller and scaled up to the window; the UI (an overlay)
// is still drawn at the window's own pixels.
TEST_F(GlDraw, RenderScaleDrawsThe3dSmallerAndTheUiAtFullSize) {
    GraphicsQuality::SetRenderScale(0.5f);
    SceneManager::Register("T", [&](Scene& s) {
        AddCamera(s, {0, 0, 1, 1});
        AddQuad(s, {-1.0f, 0.0f, 0.0f}, {2.0f, 3.0f, 1.0f}, 0.0f, Red);  // the left half of the view
    });
    ASSERT_TRUE(SceneManager::LoadImmediately("T"));
    system->AddOverlay([] {
        glEnable(GL_SCISSOR_TEST);
        glScissor(101, 11, 1, 1);  // one window pixel
        glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    });
    for (int frame = 0; frame < 2; ++frame) {
        engine.RunFrame();
        EXPECT_FLOAT_EQ(system->LastRenderScale(), 0.5f);
        auto px = system->ReadScreenPixels();
        ExpectColour(At(px, 160, 20, 45), {255, 0, 0}, "left, the quad");
        ExpectColour(At(px, 160, 140, 45), {0, 0, 255}, "right, the background");
        ExpectColour(At(px, 160, 101, 11), {0, 255, 0}, "the overlay's pixel");
        ExpectColour(At(px, 160, 102, 11), {0, 0, 255}, "its neighbour");
        ExpectColour(At(px, 160, 101, 12), {0, 0, 255}, "its neighbour above");
    }
    GraphicsQuality::SetRenderScale(1.0f);
    engine.RunFrame();
    EXPECT_FLOAT_EQ(system->LastRenderScale(), 1.0f);
    ExpectColour(At(system->ReadScreenPixels(), 160, 20, 45), {255, 0, 0}, "full size again");

    // Across the quad's edge at half size: another level filters the picture up, blending the
    // pixels beside the edge; the lowest repeats each pixel, so every one is red or blue.
    auto blended = [&] {
        auto px = system->ReadScreenPixels();
        int n = 0;
        for (int x = 60; x < 100; ++x) {
            Rgba c = At(px, 160, x, 45);
            n += !(c.R > 250 && c.B < 5) && !(c.B > 250 && c.R < 5);
        }
        return n;
    };
    GraphicsQuality::SetLevel(1);
    GraphicsQuality::SetRenderScale(0.5f);
    engine.RunFrame();
    EXPECT_GT(blended(), 0) << "filtered";
    GraphicsQuality::SetLevel(0);
    engine.RunFrame();
    EXPECT_EQ(blended(), 0) << "pixels repeated";
    GraphicsQuality::SetRenderScale(1.0f);

    // The lowest level draws its 3D at half size whatever the setting; a lower setting still wins.
    GraphicsQuality::SetLevel(0);
    for (float setting : {1.0f, 0.25f}) {
        GraphicsQuality::SetRenderScale(setting);
        engine.RunFrame();
        EXPECT_FLOAT_EQ(system->LastRenderScale(), std::min(setting, 0.5f));
        auto px = system->ReadScreenPixels();
        ExpectColour(At(px, 160, 20, 45), {255, 0, 0}, "the quad, lowest level");
        ExpectColour(At(px, 160, 140, 45), {0, 0, 255}, "the background, lowest level");
    }
}

// A frame whose 3D is drawn into a buffer of its own is swapped once the next frame's 3D is sent,
// and still read whole meanwhile; the swap is never lost, whatever the next frame draws into.
TEST_F(GlDraw, AnOffscreenFrameIsSwappedBeforeTheWindowIsDrawnAgain) {
    SceneManager::Register("T", [&](Scene& s) {
        AddCamera(s, {0, 0, 1, 1});
        AddQuad(s, {-1.0f, 0.0f, 0.0f}, {2.0f, 3.0f, 1.0f}, 0.0f, Red);
    });
    ASSERT_TRUE(SceneManager::LoadImmediately("T"));
    const Window& window = *system->GetWindow();
    GraphicsQuality::SetRenderScale(0.5f);
    const long long before = window.Presents();
    engine.RunFrame();
    EXPECT_EQ(window.Presents(), before) << "the half-size frame waits for the next one";
    ExpectColour(At(system->ReadScreenPixels(), 160, 20, 45), {255, 0, 0}, "the waiting frame, read whole");
    engine.RunFrame();
    EXPECT_EQ(window.Presents(), before + 1);
    // At full size the 3D has its own buffer too (the window has no depth buffer): the same order.
    GraphicsQuality::SetRenderScale(1.0f);
    engine.RunFrame();
    EXPECT_EQ(window.Presents(), before + 2);
    ExpectColour(At(system->ReadScreenPixels(), 160, 20, 45), {255, 0, 0}, "full size");
    engine.RunFrame();
    EXPECT_EQ(window.Presents(), before + 3);
    GLint depth = -1;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depth);
    EXPECT_EQ(depth, GL_NONE) << "a depth buffer in the window keeps a software renderer off its fast copy";
}

// A black mirror shows the sky's environment cube: straight up the sky's colour, level the
// horizon's; a changed sky is redrawn into the cube; the levels without sky reflections show
// only the black. The sky's exponent decides how soon the horizon gives way to the sky, so
// each case picks one that makes its pixel's colour plain.
TEST_F(GlDraw, MirrorsShowTheSkysEnvironmentCubeAndFollowItsChanges) {
    std::shared_ptr<Material> sky;
    SceneManager::Register("T", [&](Scene& s) {
        Camera& cam = AddCamera(s, {0, 0, 0, 1});
        cam.SetClearFlags(CameraClear::Skybox);
        sky = std::make_shared<Material>(*Shader::Find("Skybox/Gradient"));
        sky->SetFloat("_CloudCover", 0.0f);
        cam.Object().AddComponent<Skybox>().SetMaterial(sky);
        auto mirror = std::make_shared<Material>(Shader::Lit());
        mirror->SetColor({0, 0, 0, 1});
        mirror->SetFloat("_Glossiness", 1.0f);
        mirror->SetFloat("_SkyReflection", 1.0f);
        // Left: faces the camera, so it reflects the view back level. Right: leans back by 45
        // degrees, so the view ahead reflects straight up.
        for (auto [x, pitch] : {std::pair{-0.5f, 0.0f}, std::pair{0.5f, 45.0f}}) {
            auto& q = s.CreateObject("Mirror");
            q.GetTransform().SetPosition({x, 0.0f, 0.0f});
            q.GetTransform().SetEulerAngles({pitch, 0.0f, 0.0f});
            q.GetTransform().SetLocalScale({0.6f, 0.6f, 1.0f});
            q.AddComponent<MeshShape>(Meshes::Builtin("quad"));
            q.AddComponent<MeshRenderer>(mirror);
        }
    });
    ASSERT_TRUE(SceneManager::LoadImmediately("T"));
    const Vec4 blue(0.1f, 0.3f, 0.9f, 1), orange(0.9f, 0.5f, 0.1f, 1), green(0.2f, 0.7f, 0.3f, 1), grey(0.5f, 0.5f, 0.5f, 1);
    struct Case {
        const char* Name;
        int Level;
        Vec4 Sky, Horizon;
        float Exponent;
        int X, Y;  // the pixel read
        Rgba Want;
    };
    const Case cases[] = {
        {"up: the sky", 2, blue, orange, 0.05f, 100, 45, {26, 77, 230}},
        {"level: the horizon", 2, blue, orange, 8.0f, 60, 50, {230, 128, 26}},
        {"up, the sky changed", 2, green, orange, 0.05f, 100, 45, {51, 179, 77}},
        {"level, the horizon changed", 5, green, grey, 8.0f, 60, 50, {128, 128, 128}},
        {"no reflections at the lowest level", 0, green, grey, 8.0f, 60, 50, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        GraphicsQuality::SetLevel(c.Level);
        GraphicsQuality::SetAntiAliasing(0);
        sky->SetColor("_SkyColor", c.Sky);
        sky->SetColor("_HorizonColor", c.Horizon);
        sky->SetColor("_GroundColor", c.Horizon);
        sky->SetFloat("_Exponent", c.Exponent);
        engine.RunFrame();
        ExpectColour(At(system->ReadScreenPixels(), 160, c.X, c.Y), c.Want, c.Name);
    }
}

// Paint with a clear coat shows a second, sharper and brighter highlight than the same paint without.
TEST_F(GlDraw, ClearCoatAddsABrighterHighlightToThePaint) {
    std::shared_ptr<Material> paint;
    SceneManager::Register("T", [&](Scene& s) {
        AddCamera(s, {0, 0, 0, 1});
        s.CreateObject("Sun").AddComponent<Light>().SetColor({1, 1, 1, 1});  // from behind the camera
        auto& ball = s.CreateObject("Ball");
        ball.GetTransform().SetPosition({0.0f, 0.0f, 1.0f});
        ball.AddComponent<MeshShape>(Meshes::Builtin("sphere"));
        paint = std::make_shared<Material>(Shader::Lit());
        paint->SetColor({0.5f, 0.05f, 0.05f, 1});
        paint->SetFloat("_Glossiness", 0.6f);
        ball.AddComponent<MeshRenderer>(paint);
    });
    ASSERT_TRUE(SceneManager::LoadImmediately("T"));
    // The brightest green on the ball: only the white highlight has much.
    auto highlight = [&](float coat) {
        paint->SetFloat("_ClearCoat", coat);
        engine.RunFrame();
        auto px = system->ReadScreenPixels();
        int most = 0;
        for (size_t i = 0; i < px.size(); i += 4) most = std::max<int>(most, px[i + 1]);
        return most;
    };
    int plain = highlight(0.0f), coated = highlight(1.0f);
    EXPECT_GT(coated, plain + 40) << "plain " << plain << ", coated " << coated;
    GraphicsQuality::SetLevel(0);  // no clear coat at the lowest level
    EXPECT_EQ(highlight(1.0f), highlight(0.0f));
}

}  // namespace

namespace {

// A surface is drawn from the array texture in world space, and the texture limit moves the
// GPU's first level of that array.
TEST_F(GlDraw, ASurfaceDrawsItsTextureAndTheLimitDropsItsLevels) {
    auto target = std::make_shared<RenderTexture>(64, 64, 16);
    SceneManager::Register("T", [&](Scene& s) {
        AddCamera(s, {0, 0, 0, 1}).SetTargetTexture(target);
        auto& wall = s.CreateObject("Wall");
        wall.GetTransform().SetPosition({0.0f, 4.0f, 2.0f});
        wall.GetTransform().SetLocalScale({12.0f, 12.0f, 1.0f});
        wall.AddComponent<MeshShape>(Meshes::Builtin("box"));
        auto m = SurfaceTextures::MakeMaterial("Facade");
        wall.AddComponent<MeshRenderer>(m);
        s.CreateObject("Sun").AddComponent<Light>();
    });
    ASSERT_TRUE(SceneManager::LoadImmediately("T"));
    engine.RunFrame();
    auto spread = [&] {
        auto px = target->ReadPixels();
        if (px.size() != 64u * 64u * 4u) return std::pair<int, int>(0, 0);
        int lo = 255, hi = 0;
        for (int y = 8; y < 56; ++y)
            for (int x = 8; x < 56; ++x) lo = std::min(lo, At(px, 64, x, y).G), hi = std::max(hi, At(px, 64, x, y).G);
        return std::pair<int, int>(lo, hi);
    };
    auto [lo, hi] = spread();
    EXPECT_GT(hi - lo, 40) << "windows and walls, not one colour";

    auto level = [] {
        GLint base = -1;
        glBindTexture(GL_TEXTURE_2D_ARRAY, SurfaceTextures::Atlas()->PrepareForSampling());
        glGetTexParameteriv(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_BASE_LEVEL, &base);
        GLint width = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D_ARRAY, base, GL_TEXTURE_WIDTH, &width);
        return std::pair<int, int>(base, width);
    };
    EXPECT_EQ(level(), std::make_pair(0, SurfaceTextures::Size));
    GraphicsQuality::SetMasterTextureLimit(2);
    engine.RunFrame();
    EXPECT_EQ(level(), std::make_pair(2, SurfaceTextures::Size / 4));

    // Where the level samples no surfaces, each face takes its layer's mean: even, and not white.
    GraphicsQuality::SetLevel(0);
    ASSERT_FALSE(GraphicsQuality::Current().SurfaceTextures);
    engine.RunFrame();
    auto [flatLo, flatHi] = spread();
    EXPECT_LE(flatHi - flatLo, 6);
    EXPECT_LT(flatHi, 235);
    EXPECT_GT(flatLo, 60);
}

}  // namespace
