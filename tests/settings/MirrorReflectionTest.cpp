// The planar mirror, headless (the renderer walks the cameras and calls the hooks without GL):
// the reflected view, the recursion guard, the texture's life and its size by quality, and the
// garage's real mirror floor.
#include "settings/MirrorReflection.h"

#include "../garage/GarageFixture.h"

#include "platform/render/Camera.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShape.h"
#include "platform/render/RenderState.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Skybox.h"
#include "platform/render/Texture.h"

namespace TorvikTest {
namespace {

using Engine::Mat4;
using Engine::Vec4;
using Menu::MirrorReflection;
using Render::Camera;
using Render::Material;

constexpr float Eps = 1e-4f;

// Runs the mirror under a real render system without drawing. The quality settings are static and
// outlive a test, so they are reset both before and after; otherwise a level set in one test would
// change the texture sizes in the next.
class Mirror : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Render::GraphicsQuality::Reset();
        render = &engine.AddSystem<Render::RenderSystem>();
    }
    void TearDown() override {
        Render::GraphicsQuality::Reset();
        GameTest::TearDown();
    }

    // Builds a thin 10 by 10 box whose local up axis is the mirror's normal, so the Euler angles
    // decide which way it reflects. Without a material given, each mirror gets a Reflective one of
    // its own, so two mirrors do not share a texture slot.
    static MirrorReflection& MakeMirror(Scene& s, const std::string& name, Vec3 at, Vec3 euler,
                                        std::shared_ptr<Material> material = nullptr) {
        auto& o = s.CreateObject(name);
        o.GetTransform().SetPosition(at);
        o.GetTransform().SetEulerAngles(euler);
        o.GetTransform().SetLocalScale({10.0f, 0.1f, 10.0f});
        o.AddComponent<Render::MeshShape>(Render::Meshes::Builtin("box"));
        o.AddComponent<Render::MeshRenderer>(material ? material : std::make_shared<Material>(*Render::Shader::Find("Reflective")));
        return o.AddComponent<MirrorReflection>();
    }
    static Camera& MakeViewer(Scene& s, Vec3 at, Vec3 euler) {
        auto& o = s.CreateObject("Viewer");
        o.GetTransform().SetPosition(at);
        o.GetTransform().SetEulerAngles(euler);
        return o.AddComponent<Camera>();
    }
    // Gives the renderer's shared material itself, so a test sees the texture the mirror has bound
    // to it.
    static Material& MaterialOf(MirrorReflection& m) { return *m.GetComponent<Render::MeshRenderer>()->SharedMaterial(); }

    Render::RenderSystem* render = nullptr;
};

TEST(MirrorMath, TheReflectionMatrixMirrorsPointsInThePlane) {
    struct Case {
        Vec4 Plane;
        Vec3 Point, Expected;
    };
    // A plane is written as its normal and a distance d, with normal · p + d = 0 on the surface.
    // For {0, 1, 0, -1} the point at y = 3 lies 2 above the plane and lands 2 below it, at y = -1.
    // In the last case the origin is 2 away from z = -2 and ends at z = -4.
    for (const Case& c : {Case{{0, 1, 0, 0}, {1, 2, 3}, {1, -2, 3}},
                          Case{{0, 1, 0, -1}, {0, 3, 0}, {0, -1, 0}},   // the plane y = 1
                          Case{{1, 0, 0, 0}, {2, 5, -1}, {-2, 5, -1}},
                          Case{{0, 0, 1, 2}, {0, 0, 0}, {0, 0, -4}}}) {  // z = -2
        const Vec3 got = Vec3(MirrorReflection::CalculateReflectionMatrix(c.Plane) * Vec4(c.Point, 1.0f));
        EXPECT_NEAR(got.x, c.Expected.x, Eps);
        EXPECT_NEAR(got.y, c.Expected.y, Eps);
        EXPECT_NEAR(got.z, c.Expected.z, Eps);
    }
    // The clip plane keeps what lies above the mirror (pushed by the offset) and drops what is below.
    const Vec4 plane = MirrorReflection::CameraSpacePlane(Mat4(1.0f), {0, 1, 0}, {0, 1, 0}, 0.07f);
    // With an identity view, camera space equals world space. The plane through y = 1 is pushed up
    // by 0.07, so a point at 1.5 is 1.5 - 1.07 = 0.43 above it, and one at 0.9 is 0.17 below.
    EXPECT_NEAR(glm::dot(plane, Vec4(0, 1.5f, 0, 1)), 0.43f, Eps);
    EXPECT_LT(glm::dot(plane, Vec4(0, 0.9f, 0, 1)), 0.0f);
}

TEST_F(Mirror, RendersTheViewMirroredIntoItsTextureOncePerViewingCamera) {
    MirrorReflection* mirror = nullptr;
    Camera* viewer = nullptr;
    Load([&](Scene& s) {
        viewer = &MakeViewer(s, {0, 2, -5}, {20, 10, 0});
        viewer->SetClearFlags(Render::CameraClear::SolidColor);
        viewer->SetBackgroundColor({0.1f, 0.2f, 0.3f, 1.0f});
        viewer->SetFieldOfView(47.0f);
        mirror = &MakeMirror(s, "Floor", {0, 0, 0}, {0, 0, 0});
    });
    engine.RunFrame();
    Camera* refl = mirror->ReflectionCameraFor(*viewer);
    ASSERT_NE(refl, nullptr);
    EXPECT_EQ(render->LastFrameStats().Cameras, 2);  // the viewer and the reflection, once each
    // The camera was rendered this frame although it is disabled: the mirror drives it, and it
    // takes no turn of its own among the scene's cameras.
    EXPECT_FALSE(refl->Enabled());
    EXPECT_EQ(refl->Object().Name(), "Mirror Refl Camera id" + std::to_string(mirror->InstanceId()) + " for " +
                                         std::to_string(viewer->InstanceId()));
    // Seen from below the floor, at the height mirrored in the plane pushed up by the offset.
    const Vec3 eye = refl->EyePosition();
    EXPECT_NEAR(eye.x, 0.0f, 1e-3f);
    // The mirror plane sits at y = 0.07, so an eye at height 2 lands at 2 * 0.07 - 2 = -1.86; x
    // and z do not change because the floor is level.
    EXPECT_NEAR(eye.y, -2.0f + 2 * 0.07f, 1e-3f);
    EXPECT_NEAR(eye.z, -5.0f, 1e-3f);
    EXPECT_EQ(refl->BackgroundColor(), viewer->BackgroundColor());
    EXPECT_EQ(refl->ClearFlags(), Render::CameraClear::SolidColor);
    EXPECT_FLOAT_EQ(refl->FieldOfView(), 47.0f);
    // Only the bit of layer 4 is cleared; the check on bit 0 makes sure the mask has not simply
    // been emptied.
    EXPECT_EQ(refl->CullingMask() & (1u << 4), 0u);  // layer 4 is never reflected
    EXPECT_NE(refl->CullingMask() & 1u, 0u);
    ASSERT_NE(mirror->ReflectionTexture(), nullptr);
    EXPECT_EQ(refl->TargetTexture(), mirror->ReflectionTexture());
    EXPECT_EQ(mirror->ReflectionTexture()->Width(), 256);
    EXPECT_TRUE(mirror->ReflectionTexture()->IsPowerOfTwo());
    EXPECT_EQ(MaterialOf(*mirror).GetTexture("_ReflectionTex"), mirror->ReflectionTexture().get());
    // Mirroring a view reverses the winding of its triangles, so culling is inverted for the
    // reflection. The flag has to be back to normal afterwards, or later draws would cull the
    // wrong faces.
    EXPECT_FALSE(Render::RenderState::InvertCulling());

    // Frames after the first reuse the camera; a second viewer gets its own.
    engine.RunFrame();
    EXPECT_EQ(mirror->ReflectionCameraCount(), 1);
    Camera* second = nullptr;
    second = &MakeViewer(*Engine::SceneManager::Active(), {3, 2, -5}, {20, 0, 0});
    engine.RunFrame();
    EXPECT_EQ(mirror->ReflectionCameraCount(), 2);
    EXPECT_NE(mirror->ReflectionCameraFor(*second), refl);
}

TEST_F(Mirror, MirrorsFacingEachOtherDoNotRecurseAndEachSkipsItsOwnReflection) {
    MirrorReflection *a = nullptr, *b = nullptr;
    Load([&](Scene& s) {
        MakeViewer(s, {0, 1, -8}, {0, 0, 0});
        // Turning by -90 degrees around z takes the up axis from +y to +x, and +90 takes it to -x,
        // so the two reflecting sides look at each other.
        a = &MakeMirror(s, "Left", {-3, 1, 0}, {0, 0, -90});  // up faces +x
        b = &MakeMirror(s, "Right", {3, 1, 0}, {0, 0, 90});   // up faces -x
    });
    engine.RunFrame();
    // One reflection per mirror for the viewer; neither mirror rendered again inside a reflection.
    EXPECT_EQ(render->LastFrameStats().Cameras, 3);
    EXPECT_EQ(a->ReflectionCameraCount(), 1);
    EXPECT_EQ(b->ReflectionCameraCount(), 1);
}

TEST_F(Mirror, TheTextureIsRemadeWhenItsSizeChangesAndFollowsTheQualityLevel) {
    MirrorReflection* mirror = nullptr;
    Load([&](Scene& s) {
        MakeViewer(s, {0, 2, -5}, {20, 0, 0});
        mirror = &MakeMirror(s, "Floor", {0, 0, 0}, {0, 0, 0});
    });
    engine.RunFrame();
    auto first = mirror->ReflectionTexture();
    ASSERT_NE(first, nullptr);
    engine.RunFrame();
    EXPECT_EQ(mirror->ReflectionTexture(), first);  // kept while the size stays

    mirror->m_TextureSize = 512;
    engine.RunFrame();
    ASSERT_NE(mirror->ReflectionTexture(), first);
    EXPECT_EQ(mirror->ReflectionTexture()->Width(), 512);
    EXPECT_EQ(mirror->ReflectionTexture()->Height(), 512);
    // The material must be given the new texture as well, or it would go on showing the replaced
    // one.
    EXPECT_EQ(MaterialOf(*mirror).GetTexture("_ReflectionTex"), mirror->ReflectionTexture().get());

    // By quality: off on the lowest level (the surface is then drawn lit), larger further up.
    mirror->m_TextureSizeByQuality = {0, 128, 256};
    Render::GraphicsQuality::SetLevel(0);
    engine.RunFrame();
    EXPECT_EQ(mirror->ReflectionTexture(), nullptr);
    // Switching off by quality releases as much as disabling the component does: texture, cameras
    // and the material's reference to the texture.
    EXPECT_EQ(mirror->ReflectionCameraCount(), 0);
    EXPECT_EQ(MaterialOf(*mirror).GetTexture("_ReflectionTex"), nullptr);
    Render::GraphicsQuality::SetLevel(1);
    engine.RunFrame();
    ASSERT_NE(mirror->ReflectionTexture(), nullptr);
    EXPECT_EQ(mirror->ReflectionTexture()->Width(), 128);
    Render::GraphicsQuality::SetLevel(5);  // past the list: its last size
    engine.RunFrame();
    EXPECT_EQ(mirror->ReflectionTexture()->Width(), 256);
}

TEST_F(Mirror, DisablingReleasesTheTextureAndTheCamerasAndLeavesOtherMaterialsAlone) {
    MirrorReflection* mirror = nullptr;
    auto lit = std::make_shared<Material>();
    auto reflective = std::make_shared<Material>(*Render::Shader::Find("Reflective"));
    Load([&](Scene& s) {
        auto& viewer = MakeViewer(s, {0, 2, -5}, {20, 0, 0});
        viewer.Object().AddComponent<Render::Skybox>();  // a sky of its own without a material
        mirror = &MakeMirror(s, "Floor", {0, 0, 0}, {0, 0, 0});
        // The reflective material is in the second slot, so the mirror has to look through all the
        // materials and bind its texture only where the shader takes it.
        mirror->GetComponent<Render::MeshRenderer>()->SetSharedMaterials({lit, reflective});
        mirror->m_DisablePixelLights = false;
    });
    // Picks a count that is easy to recognise; with m_DisablePixelLights off, rendering the
    // reflection must leave it at 3.
    Render::GraphicsQuality::SetPixelLightCount(3);
    engine.RunFrame();
    EXPECT_EQ(reflective->GetTexture("_ReflectionTex"), mirror->ReflectionTexture().get());
    EXPECT_EQ(lit->GetTexture("_ReflectionTex"), nullptr);
    EXPECT_EQ(Render::GraphicsQuality::PixelLightCount(), 3);
    // The reflection camera gets a skybox component to match the viewer's, but as the viewer's has
    // no material it stays disabled.
    auto* sky = mirror->ReflectionCameraFor(*Camera::AllCameras().front())->GetComponent<Render::Skybox>();
    ASSERT_NE(sky, nullptr);
    EXPECT_FALSE(sky->Enabled());

    // The texture, the cameras and the material's reference are checked before another frame runs,
    // so disabling has to release them at once. The search for the camera object by name comes
    // after a frame.
    mirror->SetEnabled(false);
    EXPECT_EQ(mirror->ReflectionTexture(), nullptr);
    EXPECT_EQ(mirror->ReflectionCameraCount(), 0);
    EXPECT_EQ(reflective->GetTexture("_ReflectionTex"), nullptr);
    engine.RunFrame();
    EXPECT_EQ(Engine::SceneManager::Active()->Find("Mirror Refl Camera id" + std::to_string(mirror->InstanceId()) + " for " +
                                                   std::to_string(Camera::AllCameras().front()->InstanceId())),
              nullptr);
    // Enabling again must build everything anew, as nothing was kept from before.
    mirror->SetEnabled(true);
    engine.RunFrame();
    EXPECT_EQ(mirror->ReflectionCameraCount(), 1);
}

// Adds rendering to the garage fixture, with the same quality reset on both sides of each test.
class GarageMirror : public GarageTest {
protected:
    void SetUp() override {
        GarageTest::SetUp();
        Render::GraphicsQuality::Reset();
        engine.AddSystem<Render::RenderSystem>();
    }
    void TearDown() override {
        Render::GraphicsQuality::Reset();
        GarageTest::TearDown();
    }
};

TEST_F(GarageMirror, TheShowroomFloorReflectsAtTheQualityLevelsSize) {
    OpenGarage();
    auto* floor = Path("Showroom/Floor");
    ASSERT_NE(floor, nullptr);
    auto* mirror = floor->GetComponent<MirrorReflection>();
    ASSERT_NE(mirror, nullptr);
    engine.RunFrame();
    ASSERT_NE(mirror->ReflectionTexture(), nullptr);
    // The showroom floor's size comes from the quality level in force after the reset. At level 0
    // below, the same floor must give up its texture.
    EXPECT_EQ(mirror->ReflectionTexture()->Width(), 512);  // Medium
    EXPECT_EQ(floor->GetComponent<Render::MeshRenderer>()->SharedMaterial()->GetTexture("_ReflectionTex"),
              mirror->ReflectionTexture().get());
    Render::GraphicsQuality::SetLevel(0, false);
    engine.RunFrame();
    EXPECT_EQ(mirror->ReflectionTexture(), nullptr);
}

}  // namespace
}  // namespace TorvikTest
