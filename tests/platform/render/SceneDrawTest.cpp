// What a camera draws, checked headless: layers, view, enabled state, draw order,
// the about-to-draw hook (also when a hook renders another camera), shared versus
// own materials, and the content fields.
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShape.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Texture.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Torvik::Engine;
using namespace Torvik::Render;

namespace {

// Loads small scenes into a real engine, lets the render system run a frame, and compares the
// exact order in which objects were about to be drawn. Recorder components append to this shared
// log, which the fixture empties before each of its tests because it outlives them. Later tests
// leave drawing aside: they check when a material is copied or can be batched, and what components
// read from JSON templates.
std::vector<std::string> g_draws;

// Notes "camera:object" each time its object is about to be drawn.
struct DrawRecorder : Component {
    void OnAboutToDraw(Camera& camera) override {
        // While a hook runs, the current camera has to be the one passed in.
        EXPECT_EQ(Camera::Current(), &camera);
        g_draws.push_back(camera.Object().Name() + ":" + Object().Name());
    }
};

// Each shape gets its own material and a recorder; without the recorder it would be drawn but
// never show up in the log.
SceneObject& Shape(Scene& s, const std::string& name, Vec3 at, int layer = 0) {
    auto& o = s.CreateObject(name);
    o.GetTransform().SetPosition(at);
    o.SetLayer(layer);
    o.AddComponent<MeshShape>(Meshes::Builtin("box"));
    o.AddComponent<MeshRenderer>(std::make_shared<Material>());
    o.AddComponent<DrawRecorder>();
    return o;
}

// Sits at z = -10 and looks along +z, so shapes near the origin are in view and one at z = -30 is
// behind it. Lower depths draw first.
Camera& AddCamera(Scene& s, const std::string& name, float depth) {
    auto& o = s.CreateObject(name);
    o.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& c = o.AddComponent<Camera>();
    c.SetDepth(depth);
    return c;
}

class SceneDraw : public ::testing::Test {
protected:
    void SetUp() override {
        g_draws.clear();
        // The engine holds the system; this pointer only serves to read its statistics.
        system = &engine.AddSystem<RenderSystem>();
    }
    Engine engine;
    RenderSystem* system = nullptr;
};

TEST_F(SceneDraw, CamerasDrawInDepthOrderWhatTheirLayersAndViewHold) {
    Camera* hidden = nullptr;
    SceneManager::Register("T", [&](Scene& s) {
        // The mask has only bit 0 set, so this camera draws layer 0 and skips Ghost on layer 3.
        AddCamera(s, "Late", 1.0f).SetCullingMask(1u << 0);
        AddCamera(s, "Early", -1.0f);
        hidden = &AddCamera(s, "Hidden", 0.0f);
        hidden->SetEnabled(false);
        Shape(s, "Ground", {0, 0, 0}, 0);
        Shape(s, "Ghost", {1, 0, 0}, 3);
        Shape(s, "Behind", {0, 0, -30}, 0);        // behind every camera
        Shape(s, "Off", {0, 1, 0}).GetComponent<MeshRenderer>()->SetEnabled(false);
        Shape(s, "Inactive", {0, 2, 0}).SetActive(false);
        // A renderer without a mesh shape has nothing to draw, so its recorder must stay silent.
        auto& bare = s.CreateObject("NoMesh");
        bare.AddComponent<MeshRenderer>(std::make_shared<Material>());
        bare.AddComponent<DrawRecorder>();
    });
    ASSERT_TRUE(SceneManager::LoadImmediately("T"));
    engine.RunFrame();
    EXPECT_EQ(g_draws, (std::vector<std::string>{"Early:Ground", "Early:Ghost", "Late:Ground"}));
    EXPECT_EQ(system->LastFrameStats().Cameras, 2);
    // Renderers are counted once per camera that draws them: two for Early and one for Late.
    EXPECT_EQ(system->LastFrameStats().Renderers, 3);

    // A disabled camera draws only when asked.
    g_draws.clear();
    // Only layer 3 is left in the mask, so Ghost is the one shape the explicit render may log.
    hidden->SetCullingMask(1u << 3);
    hidden->Render();
    EXPECT_EQ(g_draws, (std::vector<std::string>{"Hidden:Ghost"}));
    // Outside a render no camera is current, also after one that was started by hand.
    EXPECT_EQ(Camera::Current(), nullptr);
}

// Renders a hidden camera from its hook, guarded against its own recursion.
struct ReflectionLike : Component {
    Camera* Reflection = nullptr;
    Camera* SeenDuringHook = nullptr;
    // Static, so the guard covers every instance: two mirrors could otherwise set each other off
    // through their reflection cameras.
    static inline bool s_Inside = false;
    void OnAboutToDraw(Camera& camera) override {
        if (s_Inside) return;
        s_Inside = true;
        Reflection->Render();
        // Read after the nested render, to show that the outer camera has become current again.
        SeenDuringHook = Camera::Current();
        s_Inside = false;
        // Logged last, so this entry lands after everything the nested camera drew. The lower-case
        // name tells it from the recorder's "Mirror" entry.
        g_draws.push_back(camera.Object().Name() + ":mirror");
    }
};

TEST_F(SceneDraw, AHookMayRenderAnotherCameraBeforeItsCameraDraws) {
    ReflectionLike* mirror = nullptr;
    SceneManager::Register("T", [&](Scene& s) {
        AddCamera(s, "Main", 0.0f);
        auto& refl = AddCamera(s, "Reflection", 0.0f);
        // Disabled, so it draws only when the hook asks and not in a pass of its own.
        refl.SetEnabled(false);
        auto& m = Shape(s, "Mirror", {0, 0, 0});
        // Added after the recorder that Shape attaches, which is why "Main:Mirror" comes before
        // the reflection's entries in the expected log.
        mirror = &m.AddComponent<ReflectionLike>();
        mirror->Reflection = &refl;
        Shape(s, "Box", {2, 0, 0});
    });
    ASSERT_TRUE(SceneManager::LoadImmediately("T"));
    engine.RunFrame();
    // The reflection's own pass sees the mirror and the box; the guard stops the mirror recursing.
    EXPECT_EQ(g_draws, (std::vector<std::string>{"Main:Mirror", "Reflection:Mirror", "Reflection:Box", "Main:mirror",
                                                 "Main:Box"}));
    EXPECT_EQ(mirror->SeenDuringHook->Object().Name(), "Main");
    // The nested render counts as a camera too, though its camera is disabled.
    EXPECT_EQ(system->LastFrameStats().Cameras, 2);
}

// GetMaterial gives the renderer a private copy on first use, while SharedMaterial returns
// whatever the slot holds without copying. Renderer a therefore leaves the shared paint and b
// stays on it.
TEST(Materials, WritingThroughARendererCopiesOnlyItsOwnSlot) {
    Engine engine;
    Scene scene("T");
    auto shared = std::make_shared<Material>(Shader::Lit(), "Paint");
    shared->SetColor({0.2f, 0.2f, 0.2f, 1.0f});
    auto& a = scene.CreateObject("A").AddComponent<MeshRenderer>(shared);
    auto& b = scene.CreateObject("B").AddComponent<MeshRenderer>(shared);

    Material* own = a.GetMaterial();
    own->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(a.GetMaterial(), own);  // made once
    // Once the copy exists it takes the slot, so the shared getter returns it as well.
    EXPECT_EQ(a.SharedMaterial(), own);
    EXPECT_TRUE(a.OwnsMaterial(0));
    EXPECT_EQ(b.SharedMaterial(), shared.get());
    EXPECT_EQ(shared->Color(), Vec4(0.2f, 0.2f, 0.2f, 1.0f));
    EXPECT_EQ(own->Name(), "Paint");

    // Writing the shared material reaches every renderer that still shares it.
    shared->SetColor({0.0f, 0.0f, 1.0f, 1.0f});
    EXPECT_EQ(b.SharedMaterial()->Color(), Vec4(0.0f, 0.0f, 1.0f, 1.0f));
    // The copy is cut off from its source: a stays red when the shared paint turns blue.
    EXPECT_EQ(a.SharedMaterial()->Color(), Vec4(1.0f, 0.0f, 0.0f, 1.0f));
}

// Which properties exist depends on the shader. Two materials may share a batch when they differ
// in colour alone; any other difference tested here, glossiness or transparency, keeps them apart.
TEST(Materials, PropertiesFollowTheShaderAndBatchingIgnoresOnlyTheColour) {
    Material lit, mirror(*Shader::Find("Reflective"));
    EXPECT_TRUE(mirror.HasProperty("_ReflectionTex"));
    EXPECT_FALSE(lit.HasProperty("_ReflectionTex"));
    auto rt = std::make_shared<RenderTexture>(256, 256, 16);
    mirror.SetTexture("_ReflectionTex", rt);
    EXPECT_EQ(mirror.GetTexture("_ReflectionTex"), rt.get());

    Material red, blue, glossy;
    red.SetColor({1, 0, 0, 1});
    blue.SetColor({0, 0, 1, 1});
    glossy.SetFloat("_Glossiness", 0.9f);
    EXPECT_TRUE(red.SameBatchState(blue));
    // Materials with equal batch state must hash alike, or a lookup by hash would miss the match.
    EXPECT_EQ(red.BatchHash(), blue.BatchHash());
    EXPECT_FALSE(red.SameBatchState(glossy));
    EXPECT_NE(red.BatchHash(), glossy.BatchHash());
    // Blue matched red until now, so the transparent flag alone breaks the match.
    blue.SetTransparent(true);
    EXPECT_FALSE(red.SameBatchState(blue));
}

TEST(Content, ComponentsReadTheirFields) {
    Engine engine;
    // Comes before the templates are used, so that the type names in the JSON can be resolved.
    RegisterTypes();
    const Template& t = Template::FromJson("Test/Rig", R"({
        "name": "Rig",
        "components": [{"type": "MeshShape", "mesh": "sphere"},
                       {"type": "MeshRenderer", "materials": ["#ff0000", {"shader": "Reflective", "reflectivity": 0.3}]},
                       {"type": "Camera", "fieldOfView": 70, "near": 0.1, "far": 500, "clearFlags": "solidColor",
                        "background": [0, 1, 0], "cullingMask": [0, 2], "depth": 2,
                        "targetTexture": {"width": 128, "height": 64, "depthBits": 24}},
                       {"type": "Light", "color": "#ffffff", "intensity": 0.5},
                       {"type": "RenderSettings", "fog": true, "fogMode": "exponential", "fogDensity": 0.02,
                        "ambient": "#404040"}]
    })"_json);
    // An empty scene, so the light and render settings checked below can only come from the
    // template.
    SceneManager::Register("T", [&](Scene&) {});
    ASSERT_TRUE(SceneManager::LoadImmediately("T"));
    SceneObject& rig = t.Instantiate();

    EXPECT_EQ(rig.GetComponent<MeshShape>()->GetMesh(), Meshes::Builtin("sphere"));
    auto* r = rig.GetComponent<MeshRenderer>();
    ASSERT_EQ(r->MaterialCount(), 2);
    // A plain string is short for a material of that colour, with alpha filled in as 1; the object
    // form names a shader and its values.
    EXPECT_EQ(r->SharedMaterials()[0]->Color(), Vec4(1, 0, 0, 1));
    EXPECT_EQ(r->SharedMaterials()[1]->GetShader().Name(), "Reflective");
    EXPECT_FLOAT_EQ(r->SharedMaterials()[1]->GetFloat("_Reflectivity"), 0.3f);

    auto* c = rig.GetComponent<Camera>();
    EXPECT_FLOAT_EQ(c->FieldOfView(), 70.0f);
    EXPECT_FLOAT_EQ(c->NearClip(), 0.1f);
    EXPECT_FLOAT_EQ(c->FarClip(), 500.0f);
    EXPECT_EQ(c->ClearFlags(), CameraClear::SolidColor);
    EXPECT_EQ(c->BackgroundColor(), Vec4(0, 1, 0, 1));
    // The field lists layer numbers, not bits: layers 0 and 2 become 1 + 4, or 0b101.
    EXPECT_EQ(c->CullingMask(), 0b101u);
    EXPECT_FLOAT_EQ(c->Depth(), 2.0f);
    ASSERT_NE(c->TargetTexture(), nullptr);
    EXPECT_EQ(c->TargetTexture()->Width(), 128);
    EXPECT_EQ(c->TargetTexture()->DepthBits(), 24);
    // 128 / 64 = 2, taken from the target texture and not from a window.
    EXPECT_FLOAT_EQ(c->Aspect(), 2.0f);  // follows its target

    EXPECT_FLOAT_EQ(rig.GetComponent<Light>()->Intensity(), 0.5f);
    EXPECT_EQ(Light::Main(), rig.GetComponent<Light>());
    EXPECT_TRUE(RenderSettings::Current().Fog);
    EXPECT_EQ(RenderSettings::Current().Mode, FogMode::Exponential);
}

// A wrong mesh name does not stop the object from being made: the component is there with a null
// mesh, and the name turns up in an error.
TEST(Content, AnUnknownMeshIsReportedWithItsObject) {
    Engine engine;
    RegisterTypes();
    // Capturing starts before the template is read, so the error is caught whether parsing or
    // instantiating reports it.
    LogCapture log;
    const Template& t = Template::FromJson("Test/Bad", R"({"name": "Bad",
        "components": [{"type": "MeshShape", "mesh": "teapot"}]})"_json);
    SceneManager::Register("T", [&](Scene&) {});
    ASSERT_TRUE(SceneManager::LoadImmediately("T"));
    SceneObject& o = t.Instantiate();
    EXPECT_EQ(o.GetComponent<MeshShape>()->GetMesh(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "teapot"));
}

}  // namespace
