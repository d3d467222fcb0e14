// The image effects drawn for real (SDL's offscreen driver when there is no display):
// each one changes the picture the way it should, and one switched off leaves the
// picture exactly as drawn without it.
#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorGrading.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShape.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SunShafts.h"
#include "platform/render/detail/PostEffects.h"

#include "platform/engine/ContentJson.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <functional>
#include <stdexcept>
#include <string>

using namespace Torvik::Engine;
using namespace Torvik::Render;

namespace {

constexpr int W = 160, H = 90;

SceneObject& AddQuad(Scene& s, Vec3 at, Vec3 scale, const Vec4& color) {
    auto& o = s.CreateObject("Quad");
    o.GetTransform().SetPosition(at);
    o.GetTransform().SetLocalScale(scale);
    o.AddComponent<MeshShape>(Meshes::Builtin("quad"));
    auto m = std::make_shared<Material>(*Shader::Find("Unlit"));
    m->SetColor(color);
    o.AddComponent<MeshRenderer>(m);
    return o;
}

struct Rgb {
    int R, G, B;
    int Max() const { return std::max(R, std::max(G, B)); }
};

class ImageEffects : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        auto window = Window::Create({.Title = "effects test", .Width = W, .Height = H, .Hidden = true}, &error);
        if (!window) GTEST_SKIP() << "No GL context can be made on this machine at all (" << error << ").";
        system = &engine.AddSystem<RenderSystem>(std::move(window));
        ASSERT_TRUE(system->Drawing());
    }
    void TearDown() override { GraphicsQuality::Reset(); }

    /// A camera at z = -2 looking along +z, clearing to `background`; `build` adds the rest.
    Camera& Load(const Vec4& background, const std::function<void(Scene&)>& build) {
        SceneManager::Register("T", [&, build](Scene& s) {
            auto& o = s.CreateObject("Camera");
            o.GetTransform().SetPosition({0.0f, 0.0f, -2.0f});
            auto& c = o.AddComponent<Camera>();
            c.SetClearFlags(CameraClear::SolidColor);
            c.SetBackgroundColor(background);
            camera = &c;
            build(s);
        });
        EXPECT_TRUE(SceneManager::LoadImmediately("T"));
        return *camera;
    }
    std::vector<std::uint8_t> Frame() {
        engine.RunFrame();
        return system->ReadScreenPixels();
    }
    static Rgb At(const std::vector<std::uint8_t>& px, int x, int y) {
        size_t i = (static_cast<size_t>(y) * W + x) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }

    Engine engine;
    RenderSystem* system = nullptr;
    Camera* camera = nullptr;
};

// A small white square on black: bloom spreads it into its surroundings and leaves far
// corners dark; disabled, not one pixel differs from a camera without it.
TEST_F(ImageEffects, BloomSpreadsABrightSpotAndOffIsOff) {
    Camera& cam = Load({0, 0, 0, 1}, [](Scene& s) { AddQuad(s, {0, 0, 0}, Vec3(0.4f), {1, 1, 1, 1}); });
    auto bare = Frame();
    ASSERT_EQ(bare.size(), static_cast<size_t>(W) * H * 4);
    const int near = 80 + 16;  // a few pixels right of the square's edge (it is about 16 pixels wide)
    ASSERT_EQ(At(bare, near, 45).Max(), 0) << "the square is wider than the test thinks";

    auto& bloom = cam.Object().AddComponent<Bloom>();
    auto on = Frame();
    EXPECT_GT(At(on, near, 45).Max(), 5) << "no glow beside the square";
    EXPECT_GT(At(on, 80, 45 + 11).Max(), 12) << "no glow above the square";
    EXPECT_EQ(At(on, 80, 45).Max(), 255) << "the square itself";
    EXPECT_LT(At(on, 3, 3).Max(), 3) << "the glow reaches the corner";
    // More iterations reach farther.
    bloom.Iterations = 1;
    auto px1 = Frame();
    bloom.Iterations = 4;
    auto px4 = Frame();
    // The light along the row from two square widths out to the edge.
    int narrow = 0, wide = 0;
    for (int x = 80 + 24; x < W; ++x) {
        narrow += At(px1, x, 45).Max();
        wide += At(px4, x, 45).Max();
    }
    EXPECT_GT(wide, 2 * narrow + 20);

    bloom.SetEnabled(false);
    EXPECT_EQ(Frame(), bare) << "disabled bloom still changes the picture";
}

// Bright squares anywhere on the picture, the corners too: the glow reaches out on every side of
// each (the last pass adds it only where it finds some, so a misplaced part would cut it off) and
// leaves the far side of the picture exactly as drawn.
TEST_F(ImageEffects, BloomGlowsRoundBrightSpotsAnywhere) {
    struct Spot {
        const char* Name;
        Vec3 At;
    };
    const Spot spots[] = {{"up, left of the middle", {-0.55f, 0.3f, 0.0f}},
                          {"low, right of the middle", {0.6f, -0.32f, 0.0f}},
                          {"by the right edge", {1.75f, 0.1f, 0.0f}},
                          {"by the top left corner", {-1.7f, 0.85f, 0.0f}}};
    SceneObject* square = nullptr;
    Camera& cam = Load({0, 0, 0, 1}, [&](Scene& s) { square = &AddQuad(s, {0, 0, 0}, Vec3(0.3f), {1, 1, 1, 1}); });
    auto& bloom = cam.Object().AddComponent<Bloom>();
    bloom.Iterations = 1;  // a glow narrower than the picture
    for (const Spot& spot : spots) {
        square->GetTransform().SetPosition(spot.At);
        bloom.SetEnabled(false);
        auto bare = Frame();
        int x0 = W, x1 = -1, y0 = H, y1 = -1;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (At(bare, x, y).Max() == 255) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        ASSERT_LE(x0, x1) << spot.Name << ": the square is not in view";
        bloom.SetEnabled(true);
        auto on = Frame();
        const int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        const std::pair<int, int> beside[] = {{x0 - 3, cy}, {x1 + 3, cy}, {cx, y0 - 3}, {cx, y1 + 3}};
        for (auto [x, y] : beside) {
            if (x < 0 || x >= W || y < 0 || y >= H) continue;
            EXPECT_GT(At(on, x, y).Max(), 4) << spot.Name << ": no glow at " << x << ", " << y;
        }
        // The far side of the picture, as drawn.
        int changed = 0;
        for (int y = 0; y < H; ++y)
            for (int x = cx < W / 2 ? W / 2 + 20 : 0; x < (cx < W / 2 ? W : W / 2 - 20); ++x) changed += At(on, x, y).Max() != At(bare, x, y).Max();
        EXPECT_EQ(changed, 0) << spot.Name;
        // Without the read-back (as on a graphics card) the whole window reads the glow: the same
        // picture, but for the faintest glow left out of the squares the glow does not light, and a
        // step of rounding where the software renderer filters and adds the glow in eight bits.
        system->SetGlowReadBack(false);
        auto whole = Frame();
        system->SetGlowReadBack(true);
        int off = 0;
        for (size_t i = 0; i < whole.size(); ++i) off = std::max(off, std::abs(whole[i] - on[i]));
        EXPECT_LE(off, Torvik::Render::detail::GlowFloor + 1) << spot.Name << ": the glow's squares change the picture";
    }
}

// The last pass is cut by where the glow reaches: every window pixel is drawn exactly once, each one
// that reads a lit texel of the glow when it samples it filtered among the glow's rectangles, and
// with little lit the glow's rectangles cover little of the window. A faint glow over the whole
// picture (at the floor) lights nothing.
TEST(GlowRects, EveryPixelOnceAndEveryGlowingOneLit) {
    struct Case {
        const char* Name;
        int Gw, Gh, OutW, OutH;
        std::vector<std::pair<int, int>> Lit;  // texels, bottom row 0
    };
    const Case cases[] = {
        {"one texel in the middle", 40, 22, 160, 90, {{20, 11}}},
        {"opposite corners", 40, 22, 160, 90, {{0, 0}, {39, 21}}},
        {"near the top only", 80, 45, 1280, 720, {{10, 43}, {11, 43}}},
        {"window no multiple of the squares or the glow", 33, 19, 1000, 601, {{32, 5}, {3, 18}, {17, 9}}},
        {"nothing lit", 40, 22, 160, 90, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> glow(static_cast<size_t>(c.Gw) * c.Gh * 4, 0);
        for (size_t i = 0; i < glow.size(); i += 4) glow[i + (i / 4) % 3] = Torvik::Render::detail::GlowFloor;
        for (size_t i = 0; i < c.Lit.size(); ++i)  // one channel each, the others faint
            glow[(static_cast<size_t>(c.Lit[i].second) * c.Gw + c.Lit[i].first) * 4 + i % 3] = Torvik::Render::detail::GlowFloor + 1;
        std::vector<float> lit, rest;
        Torvik::Render::detail::GlowRects(glow.data(), c.Gw, c.Gh, c.OutW, c.OutH, 32, lit, rest);
        // Which pixel centres each list's triangles hold.
        std::vector<int> drawn(static_cast<size_t>(c.OutW) * c.OutH, 0), inLit(drawn.size(), 0);
        for (auto* list : {&lit, &rest}) {
            ASSERT_EQ(list->size() % 6, 0u) << c.Name;
            for (size_t t = 0; t + 6 <= list->size(); t += 6) {
                std::array<float, 6> v;
                for (int k = 0; k < 6; ++k) v[k] = (*list)[t + k] * (k % 2 ? c.OutH : c.OutW);
                auto side = [&](int a, int b, float px, float py) {
                    return (v[b * 2] - v[a * 2]) * (py - v[a * 2 + 1]) - (v[b * 2 + 1] - v[a * 2 + 1]) * (px - v[a * 2]);
                };
                const int bx0 = std::max(0, static_cast<int>(std::min({v[0], v[2], v[4]})));
                const int bx1 = std::min(c.OutW, static_cast<int>(std::ceil(std::max({v[0], v[2], v[4]}))));
                const int by0 = std::max(0, static_cast<int>(std::min({v[1], v[3], v[5]})));
                const int by1 = std::min(c.OutH, static_cast<int>(std::ceil(std::max({v[1], v[3], v[5]}))));
                for (int y = by0; y < by1; ++y)
                    for (int x = bx0; x < bx1; ++x) {
                        // Just off the centre, so that one on an edge two triangles share falls in one.
                        const float px = x + 0.501f, py = y + 0.502f;
                        const float a = side(0, 1, px, py), b = side(1, 2, px, py), d = side(2, 0, px, py);
                        if ((a > 0 && b > 0 && d > 0) || (a < 0 && b < 0 && d < 0)) {
                            ++drawn[static_cast<size_t>(y) * c.OutW + x];
                            if (list == &lit) inLit[static_cast<size_t>(y) * c.OutW + x] = 1;
                        }
                    }
            }
        }
        // A filtered read at a pixel's centre weighs the texels either side of it (clamped at the edges).
        auto weighed = [](int pixel, int out, int size, int texel) {
            const double u = (pixel + 0.5) * size / out - 0.5, first = std::floor(u), f = u - first;
            const int i0 = std::clamp(static_cast<int>(first), 0, size - 1), i1 = std::clamp(static_cast<int>(first) + 1, 0, size - 1);
            return (i0 == texel && f < 1.0) || (i1 == texel && f > 0.0);
        };
        int wrong = 0, missed = 0, litPixels = 0;
        for (int y = 0; y < c.OutH; ++y)
            for (int x = 0; x < c.OutW; ++x) {
                const size_t i = static_cast<size_t>(y) * c.OutW + x;
                if (drawn[i] != 1 && ++wrong <= 3) ADD_FAILURE() << c.Name << ": pixel " << x << ", " << y << " drawn " << drawn[i] << " times";
                litPixels += inLit[i];
                bool reads = false;
                for (auto [tx, ty] : c.Lit) reads = reads || (weighed(x, c.OutW, c.Gw, tx) && weighed(y, c.OutH, c.Gh, ty));
                if (reads && !inLit[i] && ++missed <= 3) ADD_FAILURE() << c.Name << ": pixel " << x << ", " << y << " misses the glow";
            }
        EXPECT_LE(litPixels, c.OutW * c.OutH / 4 + (c.Lit.size() > 2 ? c.OutW * c.OutH / 8 : 0)) << c.Name << ": the glow's part is most of the window";
        if (c.Lit.empty()) {
            EXPECT_TRUE(lit.empty()) << c.Name;
        }
    }
}

// Known colours through known curves come out as the curves say (within a few levels of
// rounding), the identity curves leave every pixel within a level, and a disabled grading
// changes nothing.
TEST_F(ImageEffects, ColorGradingMapsKnownColoursAndOffIsOff) {
    const Vec4 grey(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1.0f);
    Camera& cam = Load({0.2f, 0.6f, 1.0f, 1.0f}, [&](Scene& s) { AddQuad(s, {0, 0, 0}, Vec3(0.8f), grey); });
    auto bare = Frame();
    auto& grading = cam.Object().AddComponent<ColorGrading>();

    struct Case {
        const char* Name;
        const char* Curves;
        Rgb Quad, Background;
    };
    const Case cases[] = {
        {"identity", R"({})", {128, 128, 128}, {51, 153, 255}},
        {"channel curves", R"({"red": [[0,0],[0.6,0.9],[1,1]], "blue": [[0,0],[1,0]]})", {192, 128, 0}, {77, 153, 0}},
        {"master curve after the channels", R"({"all": [[0,1],[1,0]]})", {127, 127, 127}, {204, 102, 0}},
        {"no saturation: grey by luminance", R"({"saturation": 0})", {128, 128, 128}, {138, 138, 138}},
    };
    // The software renderer grades the window's copy of the picture in a pass of its own; without the
    // read-back (as on a graphics card) the grading is part of the one last pass.
    for (bool own : {true, false}) {
        system->SetGlowReadBack(own);
        const char* pass = own ? " (its own pass)" : " (in the last pass)";
        for (const Case& c : cases) {
            grading.SetCurves(GradingCurves::FromJson(Json::parse(c.Curves)));
            auto px = Frame();
            if (std::string(c.Curves) == "{}") {
                int worst = 0;
                for (size_t i = 0; i < px.size(); ++i) worst = std::max(worst, std::abs(px[i] - bare[i]));
                EXPECT_LE(worst, 1) << "the identity grade moves pixels" << pass;
            }
            for (auto [got, want, where] : {std::tuple(At(px, 80, 45), c.Quad, "quad"), std::tuple(At(px, 2, 2), c.Background, "sky")}) {
                EXPECT_NEAR(got.R, want.R, 4) << c.Name << ", " << where << pass;
                EXPECT_NEAR(got.G, want.G, 4) << c.Name << ", " << where << pass;
                EXPECT_NEAR(got.B, want.B, 4) << c.Name << ", " << where << pass;
            }
        }
    }
    system->SetGlowReadBack(true);
    // The game's own grade, as drawn, against the curves it is made of.
    std::ifstream file(std::string(Paths::ContentDir()) + "/looks/Grading.json");
    ASSERT_TRUE(file);
    grading.SetCurves(GradingCurves::FromJson(Json::parse(file)));
    auto shipped = Frame();
    for (auto [got, in] : {std::pair(At(shipped, 80, 45), Vec3(128.0f / 255.0f)), std::pair(At(shipped, 2, 2), Vec3(0.2f, 0.6f, 1.0f))}) {
        Vec3 want = grading.Curves().Apply(in) * 255.0f;
        EXPECT_NEAR(got.R, want.x, 2);
        EXPECT_NEAR(got.G, want.y, 2);
        EXPECT_NEAR(got.B, want.z, 2);
    }
    grading.SetEnabled(false);
    EXPECT_EQ(Frame(), bare);
}

// The sun straight ahead: open sky round it streams light outward; an occluder in front of
// the sun gives no light however bright it is, and takes most of the shafts away; behind
// the camera, nothing.
TEST_F(ImageEffects, SunShaftsStreamFromOpenSkyAndStopAtOccluders) {
    const Vec4 sky(0.7f, 0.7f, 0.7f, 1.0f), wall(0.6f, 0.6f, 0.6f, 1.0f);
    SceneObject* sun = nullptr;
    SceneObject* occluder = nullptr;
    Camera& cam = Load(sky, [&](Scene& s) {
        sun = &s.CreateObject("Sun");
        sun->GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});  // shines along -z, toward the camera
        sun->AddComponent<Light>();
        occluder = &AddQuad(s, {0, 0, 0}, Vec3(0.5f), wall);
        occluder->SetActive(false);
    });
    auto bare = Frame();
    auto& shafts = cam.Object().AddComponent<SunShafts>();
    const int probe = 80 + 30;  // sky beside where the occluder will be
    int open = At(Frame(), probe, 45).Max();
    EXPECT_GT(open, At(bare, probe, 45).Max() + 25) << "no shafts from open sky";
    EXPECT_TRUE(system->LastFrameStats().Effects);
    // Bloom shares the shafts' buffer and, both on, their reading of the picture; over a sky too
    // dim to glow it must change nothing of them, and the shafts follow the picture as it changes.
    auto& bloom = cam.Object().AddComponent<Bloom>();
    EXPECT_NEAR(At(Frame(), probe, 45).Max(), open, 2) << "bloom and the shafts spoil each other's light";

    occluder->SetActive(true);
    for (bool withBloom : {true, false}) {
        bloom.SetEnabled(withBloom);
        auto covered = Frame();
        const char* with = withBloom ? " (bloom on)" : "";
        EXPECT_LT(At(covered, 80, 45).Max(), 153 + 6) << "the occluder glows" << with;
        EXPECT_LT(At(covered, probe, 45).Max(), open - 10) << "the occluder does not block the shafts" << with;
    }

    occluder->SetActive(false);
    sun->GetTransform().SetEulerAngles({0.0f, 0.0f, 0.0f});  // the sun behind the camera
    EXPECT_EQ(Frame(), bare);
    // Nor any cost: no picture of its own to draw the effects from, copied to the window.
    EXPECT_FALSE(system->LastFrameStats().Effects) << "the shafts cost a frame with the sun out of view";
    shafts.SetEnabled(false);
    sun->GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    EXPECT_EQ(Frame(), bare);
}

// All three at once, anti-aliased: the multisampled picture and its depth are resolved for them.
TEST_F(ImageEffects, EffectsRunOnAMultisampledPicture) {
    GraphicsQuality::SetAntiAliasing(4);
    Camera& cam = Load({0, 0, 0, 1}, [](Scene& s) { AddQuad(s, {0, 0, 0}, Vec3(0.4f), {1, 1, 1, 1}); });
    cam.Object().AddComponent<Bloom>();
    cam.Object().AddComponent<ColorGrading>().SetCurves(GradingCurves::FromJson(Json::parse(R"({"blue": [[0,0],[1,0]]})")));
    auto px = Frame();
    EXPECT_GT(At(px, 80 + 16, 45).R, 5) << "no glow";
    EXPECT_EQ(At(px, 80, 45).B, 0);
}

TEST(GradingCurves, FaultyCurveSetsAreRefusedWithTheReason) {
    const char* bad[][2] = {
        {R"({"red": [[0,0]]})", "at least two"},
        {R"({"red": [[0,0],[0.5,0.5],[0.4,1]]})", "rising x"},
        {R"({"green": [[0,0],[1,1.5]]})", "outside 0..1"},
        {R"({"blue": [[0,0],[1]]})", "not [x, y]"},
        {R"({"saturation": -1})", "saturation"},
        {R"([1, 2])", "object"},
    };
    for (auto [text, reason] : bad) {
        try {
            GradingCurves::FromJson(Json::parse(text));
            ADD_FAILURE() << text << " was taken";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << text << ": " << e.what();
        }
    }
}

// The bends the last pass evaluates are the curves themselves, corners and flat ends included,
// for the shipped profile and hand-made sets; a curve of more corners than the pass takes keeps
// to its course.
TEST(GradingCurves, TheBendsAreTheCurves) {
    std::ifstream file(std::string(Paths::ContentDir()) + "/looks/Grading.json");
    ASSERT_TRUE(file);
    std::string wave = "[[0,0]";
    for (int i = 1; i <= 16; ++i) wave += ",[" + std::to_string(i / 16.0) + "," + std::to_string(std::sqrt(i / 16.0)) + "]";
    wave += "]";
    const std::pair<std::string, float> sets[] = {
        {std::string(std::istreambuf_iterator<char>(file), {}), 1e-4f},
        {R"({"red": [[0,0],[0.6,0.9],[1,1]], "blue": [[0,0],[1,0]]})", 1e-4f},
        {R"({"all": [[0,1],[1,0]], "green": [[0.2,0.1],[0.3,0.7],[0.8,0.75]]})", 1e-4f},
        {R"({"all": [[0,0],[0.1,0.3],[0.4,0.35],[0.45,0.9],[1,1]], "red": [[0,1],[0.5,0],[1,1]]})", 1e-4f},
        {R"({"green": )" + wave + "}", 1.0f / 255.0f},
    };
    for (const auto& [text, tolerance] : sets) {
        GradingCurves g = GradingCurves::FromJson(Json::parse(text));
        GradingBends bends = GradingBends::Of(g);
        float worst = 0.0f;
        for (int i = 0; i <= 1000; ++i) {
            Vec3 x(i / 1000.0f);
            Vec3 d = glm::abs(bends.Eval(x) - glm::clamp(g.ApplyCurves(x), Vec3(0.0f), Vec3(1.0f)));
            worst = std::max(worst, std::max(d.x, std::max(d.y, d.z)));
        }
        EXPECT_LE(worst, tolerance) << text;
        for (const auto& ch : bends.Channels) EXPECT_LE(static_cast<int>(ch.Bends.size()), GradingBends::MaxKnots) << text;
    }
}

// The game's own profile loads, keeps black and white near their places and darkens the
// mid-tones no more than a grade should; a profile path may not leave the content folder.
TEST(GradingCurves, TheShippedProfileLoadsAndPathsStayInsideTheContent) {
    ColorGrading grading;
    Scene scene("T");
    TemplateContext context(scene, nullptr);
    grading.Configure(Json::parse(R"({"profile": "looks/Grading.json"})"), context);
    const GradingCurves& g = grading.Curves();
    EXPECT_LT(glm::length(g.Apply(Vec3(0.0f))), 0.12f);
    EXPECT_GT(g.Apply(Vec3(1.0f)).x, 0.9f);
    Vec3 mid = g.Apply(Vec3(0.5f));
    EXPECT_NEAR(mid.x, 0.5f, 0.12f);
    EXPECT_NE(mid, Vec3(0.5f)) << "the shipped grade does nothing";
    for (const char* path : {"../secret.json", "/etc/passwd", "looks/../../x.json", "looks/None.json"})
        EXPECT_THROW(grading.Configure(Json::parse(std::string(R"({"profile": ")") + path + "\"}"), context),
                     std::invalid_argument)
            << path;
}

}  // namespace
