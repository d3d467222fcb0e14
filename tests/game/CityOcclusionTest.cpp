// The renderer's occlusion cull on the real city of level 1, drawn through GL: from spots all
// over the streets (a driver's eye on the lanes, beside walls, through gaps, above the roofs,
// from outside the edge) the picture is the same pixel for pixel with the cull as without it, at
// the two lowest quality levels and at Medium with its shadows, while the cull leaves out a good
// part of the city. Small probes the cull may leave out too stand just off every building's
// sides and roof, where a wall's outline on the screen is, and about the streets: the slightest
// overreach of a hiding box shows there.
#include "GameFixture.h"

#include "platform/render/Camera.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShape.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

#include <cstdlib>
#include <random>

namespace TorvikTest {
namespace {

using Render::GraphicsQuality;

struct Spot {
    Vec3 Eye, Target;
    float Near = 0.3f;
};

class CityOcclusion : public CityTest {
protected:
    static constexpr int Width = 480, Height = 270;

    void SetUp() override {
        CityTest::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        auto window = Render::Window::Create({.Title = "cull test", .Width = Width, .Height = Height, .Hidden = true}, &error);
        if (!window) GTEST_SKIP() << "No GL context can be made on this machine at all (" << error << ").";
        system = &engine.AddSystem<Render::RenderSystem>(std::move(window));
    }
    void TearDown() override {
        GraphicsQuality::Reset();
        CityTest::TearDown();
    }

    /// The level's main camera, held still by hand: the components that steer it are off.
    Render::Camera& StillCamera() {
        SceneObject& o = Find("Main Camera");
        for (const auto& c : o.Components())
            if (!dynamic_cast<Render::Camera*>(c.get())) c->SetEnabled(false);
        return *o.GetComponent<Render::Camera>();
    }

    struct Picture {
        std::vector<std::uint8_t> Pixels;
        Render::RenderStats Stats;
    };
    Picture Draw(bool cull) {
        system->SetOcclusionCulling(cull);
        system->Render();
        return {system->ReadScreenPixels(), system->FrameStats()};
    }

    /// Small bright boxes, each a renderer the cull may leave out like the merged scenery: just
    /// off each building's sides and roof, and on the ground about the streets.
    void AddProbes() {
        auto look = std::make_shared<Render::Material>(*Render::Shader::Find("Unlit"));
        look->SetColor({1.0f, 0.0f, 1.0f, 1.0f});
        auto probe = [&](const Vec3& at) {
            SceneObject& o = Engine::SceneManager::Active()->CreateObject("Probe");
            o.GetTransform().SetPosition(at);
            o.GetTransform().SetLocalScale(Vec3(0.2f));
            o.AddComponent<Render::MeshShape>(Render::Meshes::Builtin("box"));
            o.AddComponent<Render::MeshRenderer>(look).Scenery = true;
        };
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        int buildings = 0;
        for (SceneObject* block : Find("City/Blocks").Children())
            for (SceneObject* b : block->Children())
                for (auto* box : b->GetComponents<Physics::BoxCollider>()) {
                    Vec3 c = box->WorldCenter(), h = box->Size() * 0.5f;
                    ++buildings;
                    // Off its sides and above its roof, a hand or less away.
                    for (int i = 0; i < 16; ++i) {
                        Vec3 at = c + (Vec3(unit(rng), unit(rng), unit(rng)) * 2.0f - 1.0f) * h;
                        float out = 0.12f + 0.8f * unit(rng) * unit(rng);
                        int side = i % 5;
                        if (side < 4) at[side < 2 ? 0 : 2] = c[side < 2 ? 0 : 2] + (side % 2 ? 1.0f : -1.0f) * ((side < 2 ? h.x : h.z) + out);
                        else at.y = c.y + h.y + out + 0.3f;
                        probe(at);
                    }
                }
        ASSERT_GT(buildings, 40);
        std::uniform_real_distribution<float> across(-135.0f, 135.0f);
        for (int i = 0; i < 150; ++i) probe({across(rng), 0.4f, across(rng)});
    }

    Render::RenderSystem* system = nullptr;
};

/// Spots a camera takes in the city: on the lanes at a driver's or a chase camera's height looking
/// anywhere round, and the awkward ones.
std::vector<Spot> Spots() {
    std::vector<Spot> out = {
        {{-100, 2.5f, 2}, {120, 2, 2}},              // down a long street
        {{62, 3, -30}, {0, 4, 40}},                  // across the blocks toward the centre
        {{0, 3, 0}, {60, 6, 60}},                    // a crossing, diagonally
        {{-85, 1.2f, -55.3f}, {-40, 4, -55.3f}, 0.1f},  // a hood's eye along a pavement's edge
        {{-93.5f, 1.6f, -62}, {-93.5f, 1.6f, -40}},  // close to a wall, looking at it
        {{-60, 1.5f, -80}, {-40, 1.5f, -110}},       // between buildings
        {{0, 32, -140}, {0, 0, 0}},                  // above the roofs, looking down over the city
        {{150, 2, 10}, {0, 5, 10}},                  // from outside the edge
        {{5, 8, 60}, {-60, 30, 20}},                 // looking up at the towers
        {{-31, 2, 31}, {-31, 2, -100}},              // along a block from a lot or the park
    };
    std::mt19937 rng(12);
    std::uniform_real_distribution<float> along(-140.0f, 140.0f), lane(-5.0f, 5.0f), height(1.0f, 6.0f), turn(0.0f, 6.2832f);
    const float roads[] = {-124, -62, 0, 62, 124};
    for (int i = 0; i < 40; ++i) {
        float road = roads[rng() % 5] + lane(rng), a = along(rng);
        Vec3 eye = i % 2 ? Vec3(road, height(rng), a) : Vec3(a, height(rng), road);
        float heading = turn(rng);
        out.push_back({eye, eye + Vec3(std::sin(heading), -0.05f, std::cos(heading)) * 20.0f});
    }
    return out;
}

TEST_F(CityOcclusion, TheCullHidesNothingThatIsSeen) {
    LoadCity(0);
    AddProbes();
    Render::Camera& camera = StillCamera();
    int occluded = 0, spotsCulled = 0;
    long long triangles = 0, trianglesAll = 0;
    for (const char* level : {"Very Low", "Low", "Medium"}) {
        const auto names = GraphicsQuality::Names();
        GraphicsQuality::SetLevel(static_cast<int>(std::find(names.begin(), names.end(), level) - names.begin()));
        ASSERT_EQ(GraphicsQuality::Current().Name, level);
        int spot = 0;
        for (const Spot& s : Spots()) {
            camera.SetNearClip(s.Near);
            camera.GetTransform().SetPosition(s.Eye);
            camera.GetTransform().LookAt(s.Target);
            Picture culled = Draw(true), whole = Draw(false);
            ASSERT_EQ(culled.Pixels.size(), static_cast<size_t>(Width) * Height * 4);
            ASSERT_EQ(culled.Pixels.size(), whole.Pixels.size());
            int differ = 0, firstX = -1, firstY = -1;
            for (size_t i = 0; i < culled.Pixels.size(); i += 4)
                if (culled.Pixels[i] != whole.Pixels[i] || culled.Pixels[i + 1] != whole.Pixels[i + 1] ||
                    culled.Pixels[i + 2] != whole.Pixels[i + 2]) {
                    if (differ++ == 0) firstX = static_cast<int>(i / 4 % Width), firstY = Height - 1 - static_cast<int>(i / 4 / Width);
                }
            EXPECT_EQ(differ, 0) << level << ", spot " << spot << " at (" << s.Eye.x << ", " << s.Eye.y << ", " << s.Eye.z
                                 << "): pixels differ, the first at " << firstX << ", " << firstY << " from the top left";
            EXPECT_EQ(whole.Stats.Occluded, 0);
            occluded += culled.Stats.Occluded;
            spotsCulled += culled.Stats.Occluded > 0;
            triangles += culled.Stats.Triangles;
            trianglesAll += whole.Stats.Triangles;
            ++spot;
        }
    }
    // It pays: most spots leave something out, and far fewer triangles go to GL.
    EXPECT_GT(spotsCulled, static_cast<int>(Spots().size()));
    EXPECT_LT(triangles, trianglesAll * 17 / 20) << occluded << " renderers left out";
}

}  // namespace
}  // namespace TorvikTest
