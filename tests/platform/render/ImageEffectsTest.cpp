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

#include "platform/engine/ContentJson.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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
    EXPECT_GT(At(on, near, 45).Max(), 12) << "no glow beside the square";
    EXPECT_GT(At(on, 80, 45 + 11).Max(), 12) << "no glow above the square";
    EXPECT_EQ(At(on, 80, 45).Max(), 255) << "the square itself";
    EXPECT_LT(At(on, 3, 3).Max(), 3) << "the glow reaches the corner";
    // More iterations reach farther.
    bloom.Iterations = 1;
    int narrow = At(Frame(), 80 + 24, 45).Max();
    bloom.Iterations = 4;
    int wide = At(Frame(), 80 + 24, 45).Max();
    EXPECT_GT(wide, narrow + 3);

    bloom.SetEnabled(false);
    EXPECT_EQ(Frame(), bare) << "disabled bloom still changes the picture";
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
    for (const Case& c : cases) {
        grading.SetCurves(GradingCurves::FromJson(Json::parse(c.Curves)));
        auto px = Frame();
        if (std::string(c.Curves) == "{}") {
            int worst = 0;
            for (size_t i = 0; i < px.size(); ++i) worst = std::max(worst, std::abs(px[i] - bare[i]));
            EXPECT_LE(worst, 1) << "the identity grade moves pixels";
        }
        for (auto [got, want, where] : {std::tuple(At(px, 80, 45), c.Quad, "quad"), std::tuple(At(px, 2, 2), c.Background, "sky")}) {
            EXPECT_NEAR(got.R, want.R, 4) << c.Name << ", " << where;
            EXPECT_NEAR(got.G, want.G, 4) << c.Name << ", " << where;
            EXPECT_NEAR(got.B, want.B, 4) << c.Name << ", " << where;
        }
    }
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
