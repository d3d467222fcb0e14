#include "platform/render/RenderSystem.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorGrading.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShape.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/render/OcclusionBuffer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderState.h"
#include "platform/render/Screen.h"
#include "platform/render/Skybox.h"
#include "platform/render/SunShafts.h"
#include "platform/render/Texture.h"
#include "platform/render/detail/GlRenderer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace Torvik::Render {

using Engine::Log;

namespace detail {
Camera*& CurrentCamera();
}

namespace {
bool g_invertCulling = false;

template <class T>
const T* EnabledOn(const Camera& camera) {
    const T* t = camera.GetComponent<T>();
    return t && t->Enabled() ? t : nullptr;
}

bool CarriesEffects(const Camera& camera) {
    return EnabledOn<Bloom>(camera) || EnabledOn<SunShafts>(camera) || EnabledOn<ColorGrading>(camera);
}

/// The effects `camera` carries, for a picture drawn with `view` and `projection`.
detail::PostFrame EffectsOf(const Camera& camera, const Mat4& view, const Mat4& projection) {
    detail::PostFrame f;
    const bool fine = GraphicsQuality::Current().PixelLightCount > 0;
    if (const auto* b = EnabledOn<Bloom>(camera)) {
        f.Bloom = true;
        f.BloomThreshold = b->Threshold;
        f.BloomIntensity = b->Intensity;
        // The lowest levels keep the cheap, narrow end of the chain.
        f.BloomIterations = fine ? b->Iterations : std::min(b->Iterations, 2);
    }
    if (const auto* s = EnabledOn<SunShafts>(camera); s && Light::Main()) {
        Vec3 toward = -glm::normalize(Light::Main()->Direction());
        // The sun is infinitely far: project its direction (w = 0).
        Vec4 clip = projection * Vec4(Vec3(view * Vec4(toward, 0.0f)), 0.0f);
        Vec3 forward = glm::normalize(camera.GetTransform().Forward());
        float facing = glm::dot(forward, toward);
        if (clip.w > 1e-4f && facing > 0.0f) {
            f.Shafts = true;
            f.SunUv = Engine::Vec2(clip.x, clip.y) / clip.w * 0.5f + 0.5f;
            // Fades out as the sun leaves the view, so the shafts never switch off with a jump.
            float fade = std::clamp(facing * 2.0f, 0.0f, 1.0f);
            f.ShaftColor = Vec3(s->Color) * s->Intensity * fade;
            f.ShaftRadius = s->Radius;
            f.ShaftThreshold = s->Threshold;
            f.ShaftDetail = fine;
        }
    }
    if (const auto* g = EnabledOn<ColorGrading>(camera)) {
        f.Grading = true;
        f.Curves = &g->Bends();
        f.Saturation = g->Curves().Saturation;
        f.CurvesVersion = g->Version();
    }
    return f;
}
}

bool RenderState::InvertCulling() { return g_invertCulling; }
void RenderState::SetInvertCulling(bool invert) { g_invertCulling = invert; }

struct RenderSystem::Scratch {
    std::vector<detail::DrawItem> Items;
    std::vector<MeshRenderer*> Visible;
    std::vector<float> ScreenHeight;  // of each visible renderer's bounding sphere, share of the view's height
    float LodBias = 1.0f;
    float SceneryLodBias = 1.0f;
    OcclusionBuffer Occlusion;
};

RenderSystem::RenderSystem(std::unique_ptr<Window> window)
    : _window(std::move(window)), _post(std::make_unique<detail::PostFrame>()) {
    if (_window) {
        _gl = std::make_unique<detail::GlRenderer>();
        // Reading the glow back to skip the window's unlit squares pays where the CPU draws every
        // pixel; a graphics card would wait for it instead, every frame.
        SetGlowReadBack(_window->SoftwareRenderer());
        if (!_gl->Init()) {
            Log::Error("The renderer's shaders cannot be built; nothing will be drawn.");
            _gl.reset();
        } else {
            _gl->SetBeforeWindowDraw([this] { PresentPending(); });
        }
    }
}

RenderSystem::~RenderSystem() {
    if (_gl) _gl->Shutdown();
    _gl.reset();
    _window.reset();
}

RenderSystem* RenderSystem::Install(Engine::Engine& engine, const WindowOptions& options, std::string* error) {
    if (Engine::Application::IsHeadless()) return &engine.AddSystem<RenderSystem>();
    auto window = Window::Create(options, error);
    if (!window) return nullptr;
    return &engine.AddSystem<RenderSystem>(std::move(window));
}

int RenderSystem::AddOverlay(std::function<void()> draw) {
    _overlays.emplace_back(++_nextOverlay, std::move(draw));
    return _nextOverlay;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(_overlays, [id](const auto& o) { return o.first == id; });
}

void RenderSystem::ApplyQuality() {
    int vsync = GraphicsQuality::VSyncCount();
    if (vsync != _appliedVSync) {
        // Refused under some X servers (Xvfb); the frame rate is then simply not tied to the display.
        if (!_window->SetSwapInterval(vsync) && !_vsyncWarned) {
            Log::Info("The display does not take a swap interval of {}: {}", vsync, SDL_GetError());
            _vsyncWarned = true;
        }
        _appliedVSync = vsync;
    }
}

void RenderSystem::SetPassTiming(detail::PassTimes* times) {
    if (_gl) _gl->SetPassTiming(times);
}

void RenderSystem::Render() {
    _stats = {};
    // A timed frame's parts must not include the last frame's swap; a minimised window draws nothing.
    if (_gl && (_gl->PassTiming() || _window->IsMinimized())) PresentPending();
    if (_gl) _gl->Mark(nullptr);
    auto cameras = Camera::InDrawOrder();
    _drawingThisFrame = _gl && !_window->IsMinimized();  // nothing to see while minimised
    if (_drawingThisFrame) {
        ApplyQuality();
        bool screenCovered = std::any_of(cameras.begin(), cameras.end(), [](Camera* c) {
            return !c->TargetTexture() && c->ClearFlags() != CameraClear::Nothing;
        });
        auto now = std::chrono::steady_clock::now();
        double frameMs = std::chrono::duration<double, std::milli>(now - _lastRender).count();
        bool measured = _lastRender.time_since_epoch().count() != 0;
        _lastRender = now;
        float scale = std::min(GraphicsQuality::RenderScale(), GraphicsQuality::Current().RenderScale);
        if (double target = GraphicsQuality::TargetFrameMs(); target > 0.0) {
            if (measured) scale = _dynamic.Update(frameMs, target, scale);
            else _dynamic.Reset(scale);
            scale = std::min(scale, _dynamic.Scale());
        }
        // Only effects that will run: sun shafts with the sun out of view must not cost the
        // picture of its own the effects are drawn from, nor the copy of it to the window.
        bool effects = false, shafts = false;
        for (Camera* c : cameras) {
            if (c->TargetTexture() || !CarriesEffects(*c)) continue;
            const detail::PostFrame f = EffectsOf(*c, c->WorldToCameraMatrix(), c->ProjectionMatrix());
            effects = effects || f.Any();
            shafts = shafts || f.Shafts;
        }
        *_post = {};
        _stats.Effects = effects;
        _gl->SetSharpUpscale(GraphicsQuality::Current().SharpUpscale);
        _gl->SetMarkOpenSky(shafts);
        _gl->BeginScreenFrame(_window->Width(), _window->Height(), GraphicsQuality::AntiAliasing(), !screenCovered,
                              scale, effects);
        _renderScale = static_cast<float>(_gl->SceneWidth()) / std::max(1, _window->Width());
    }
    for (Camera* c : cameras) RenderCamera(*c);
    if (_drawingThisFrame) {
        _gl->FinishScreenFrame(_post->Any() ? _post.get() : nullptr);
        _gl->Mark(&detail::PassTimes::Post);
        auto overlays = _overlays;  // an overlay may remove itself
        for (auto& [id, draw] : overlays) draw();
        _gl->Mark(&detail::PassTimes::Ui);
        detail::CheckGlErrors("frame");
    }
    _lastStats = _stats;
}

void RenderSystem::EndFrame() {
    if (!_drawingThisFrame) {
        if (!_screenshots.empty() && !_gl) Log::Warning("No screenshot without a window (headless run).");
        if (!_gl) _screenshots.clear();
        return;
    }
    auto shots = std::move(_screenshots);
    _screenshots.clear();
    for (const auto& path : shots) WriteScreenshot(path);
    if (_gl->DrawsOffscreen() && !_gl->PassTiming()) {
        // With the 3D in a buffer of its own, the swap waits until the next frame's 3D is sent: a
        // software rasteriser draws this frame's last passes while the next one is prepared, where a
        // swap now would hold the game still until they are done (15% of a frame at the lowest level).
        glFlush();
        _presentPending = true;
        return;
    }
    _window->Present();
    if (_waitForFrames && !_gl->PassTiming()) glFinish();
    _gl->Mark(&detail::PassTimes::Present);
}

void RenderSystem::SetGlowReadBack(bool on) {
    if (_gl) _gl->SetGlowReadBack(on);
}

void RenderSystem::PresentPending() {
    if (!_presentPending) return;
    _presentPending = false;
    _window->Present();
    if (_waitForFrames) glFinish();
}

namespace {

/// Frustum planes from the rows of a view-projection matrix (glm: m[column][row]), normalised.
void FrustumPlanes(const Mat4& vp, Vec4 (&planes)[6]) {
    auto row = [&](int r) { return Vec4(vp[0][r], vp[1][r], vp[2][r], vp[3][r]); };
    for (int i = 0; i < 3; ++i) {
        planes[2 * i] = row(3) + row(i);
        planes[2 * i + 1] = row(3) - row(i);
    }
    for (auto& p : planes) p /= std::max(glm::length(Vec3(p)), 1e-12f);
}

bool SphereInside(const Vec4 (&planes)[6], const Vec3& centre, float radius) {
    for (const auto& p : planes)
        if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    return true;
}

}  // namespace

void RenderSystem::Collect(Camera& camera, const Engine::Mat4& vp, Scratch& scratch) {
    Vec4 planes[6];
    FrustumPlanes(vp, planes);

    // How tall a sphere of radius 1 at distance 1 looks, as a share of the view's height.
    const float unitHeight = std::abs(camera.ProjectionMatrix()[1][1]);
    const bool ortho = camera.Orthographic();
    const Vec3 eye = camera.EyePosition();
    const QualityLevel& quality = GraphicsQuality::Current();
    scratch.LodBias = quality.LodBias;
    scratch.SceneryLodBias = quality.LodBias * quality.SceneryLodBias;
    const float smallest = quality.CullScreenHeight;
    for (MeshRenderer* r : MeshRenderer::All()) {
        const Engine::SceneObject& o = r->Object();
        if (!camera.SeesLayer(o.Layer()) || r->MaterialCount() == 0) continue;
        auto* shape = o.GetComponent<MeshShape>();
        if (!shape || !shape->GetMesh()) continue;
        const Mat4& model = o.GetTransform().LocalToWorld();
        const Bounds& b = shape->GetMesh()->GetBounds();
        Vec3 centre = Vec3(model * Vec4(b.Center, 1.0f));
        float scale = std::sqrt(std::max({glm::dot(Vec3(model[0]), Vec3(model[0])),
                                          glm::dot(Vec3(model[1]), Vec3(model[1])),
                                          glm::dot(Vec3(model[2]), Vec3(model[2]))}));
        float radius = glm::length(b.Extents) * scale;
        if (_frustumCulling && !SphereInside(planes, centre, radius)) continue;
        float height = ortho ? radius * unitHeight : radius * unitHeight / std::max(glm::length(centre - eye), 1e-3f);
        if (height < smallest) continue;  // a pixel or less: nobody misses it
        scratch.Visible.push_back(r);
        scratch.ScreenHeight.push_back(height);
    }
    scratch.Occlusion.Reset();
    if (_occlusionCulling && quality.OcclusionCulling && !ortho) Occlude(camera, scratch);
}

void RenderSystem::Occlude(const Camera& camera, Scratch& s) {
    OcclusionBuffer& buffer = s.Occlusion;
    bool any = false;
    for (MeshRenderer* r : s.Visible) {
        const Mesh& mesh = *r->GetComponent<MeshShape>()->GetMesh();
        if (mesh.Occluders.empty()) continue;
        if (!any && !buffer.Begin(camera.WorldToCameraMatrix(), camera.ProjectionMatrix())) return;
        any = true;
        const Mat4& model = r->GetTransform().LocalToWorld();
        for (const Bounds& b : mesh.Occluders) buffer.AddOccluder(b, model);
    }
    if (!any) return;
    // A renderer's own boxes lie inside its bounds, so they never hide it; and a cell's nearest
    // box always belongs to a renderer that stays, so what is left out is behind what is drawn.
    size_t kept = 0;
    for (size_t k = 0; k < s.Visible.size(); ++k) {
        MeshRenderer* r = s.Visible[k];
        if (r->Scenery && buffer.Hidden(r->GetComponent<MeshShape>()->GetMesh()->GetBounds(), r->GetTransform().LocalToWorld())) {
            ++_stats.Occluded;
            continue;
        }
        s.Visible[kept] = r;
        s.ScreenHeight[kept++] = s.ScreenHeight[k];
    }
    s.Visible.resize(kept);
    s.ScreenHeight.resize(kept);
}

void RenderSystem::BuildItems(const Scratch& scratch, const Vec3& eye, std::vector<detail::DrawItem>& items) {
    for (size_t k = 0; k < scratch.Visible.size(); ++k) {
        MeshRenderer* r = scratch.Visible[k];
        if (!r->IsActiveAndEnabled()) continue;  // switched off by a hook
        auto* shape = r->GetComponent<MeshShape>();
        if (!shape || !shape->GetMesh()) continue;
        const float bias = r->Scenery ? scratch.SceneryLodBias : scratch.LodBias;
        const Mesh& mesh = shape->GetMesh()->ForScreenHeight(scratch.ScreenHeight[k] * bias);
        const Mat4& model = r->GetTransform().LocalToWorld();
        float distance = glm::length(Vec3(model * Vec4(mesh.GetBounds().Center, 1.0f)) - eye);
        const auto& materials = r->SharedMaterials();
        if (r->Scenery && !mesh.Pieces.empty() && scratch.Occlusion.Ready() && materials.size() == 1 && materials[0] &&
            mesh.SubMeshCount() == 1) {
            AddPieces(scratch.Occlusion, mesh, *materials[0], model, eye, items);
            continue;
        }
        for (int i = 0; i < static_cast<int>(materials.size()); ++i)
            if (const Material* m = materials[i].get())
                items.push_back({&mesh, std::min(i, mesh.SubMeshCount() - 1), m, &model, distance, m->BatchHash()});
    }
}

void RenderSystem::AddPieces(const OcclusionBuffer& buffer, const Mesh& mesh, const Material& material, const Mat4& model,
                             const Vec3& eye, std::vector<detail::DrawItem>& items) {
    // Another draw call costs a software renderer about what this many triangles do: a hidden
    // piece between two in view is left out only when it holds more.
    constexpr int DrawCallIndices = 3 * 150;
    // The pieces in view, in spans; the runs of a mesh keep its place among the others (its
    // distance), so nothing drawn is drawn in another order.
    const float distance = glm::length(Vec3(model * Vec4(mesh.GetBounds().Center, 1.0f)) - eye);
    int start = 0, end = -1;
    auto close = [&] {
        if (end < 0) return;
        bool all = start == 0 && end == static_cast<int>(mesh.Indices.size());
        items.push_back({&mesh, 0, &material, &model, distance, material.BatchHash(), start, all ? -1 : end - start});
    };
    for (const MeshPiece& p : mesh.Pieces) {
        if (buffer.Hidden(p.Box, model)) continue;
        if (end < 0 || p.IndexStart - end > DrawCallIndices) {
            close();
            start = p.IndexStart;
        }
        end = p.IndexStart + p.IndexCount;
    }
    close();
}

void RenderSystem::RenderCamera(Camera& camera) {
    if (static_cast<int>(_scratch.size()) <= _nesting) _scratch.push_back(std::make_unique<Scratch>());
    Scratch& s = *_scratch[_nesting];
    s.Items.clear();
    s.Visible.clear();
    s.ScreenHeight.clear();

    Camera*& current = detail::CurrentCamera();
    Camera* previous = current;
    current = &camera;
    ++_nesting;

    Mat4 view = camera.WorldToCameraMatrix();
    Mat4 projection = camera.ProjectionMatrix();
    Vec3 eye = camera.EyePosition();
    Collect(camera, projection * view, s);

    // Hooks first, before any drawing of this camera: they may render other cameras or change materials.
    for (MeshRenderer* r : s.Visible) {
        const auto& comps = r->Object().Components();
        for (size_t i = 0; i < comps.size(); ++i)
            if (comps[i]->Enabled()) comps[i]->OnAboutToDraw(camera);
    }

    ++_stats.Cameras;
    _stats.Renderers += static_cast<int>(s.Visible.size());

    if (_gl && (camera.TargetTexture() || !_window->IsMinimized())) {
        BuildItems(s, eye, s.Items);
        detail::CameraPass pass;
        pass.Target = camera.TargetTexture().get();
        int tw = camera.TargetWidth(), th = camera.TargetHeight();
        int pw = camera.PixelWidth(), ph = camera.PixelHeight();
        if (!pass.Target && _drawingThisFrame && (_gl->SceneWidth() != tw || _gl->SceneHeight() != th)) {
            // The screen's cameras draw into the scaled buffer.
            pw = static_cast<int>(std::lround(pw * static_cast<double>(_gl->SceneWidth()) / std::max(1, tw)));
            ph = static_cast<int>(std::lround(ph * static_cast<double>(_gl->SceneHeight()) / std::max(1, th)));
            tw = _gl->SceneWidth();
            th = _gl->SceneHeight();
        }
        Vec4 rect = camera.Rect();
        pass.X = static_cast<int>(std::lround(std::clamp(rect.x, 0.0f, 1.0f) * tw));
        pass.Y = static_cast<int>(std::lround(std::clamp(rect.y, 0.0f, 1.0f) * th));
        pass.Width = std::min(pw, tw - pass.X);
        pass.Height = std::min(ph, th - pass.Y);
        pass.Clear = camera.ClearFlags();
        pass.Background = camera.BackgroundColor();
        pass.View = view;
        pass.Projection = projection;
        pass.Orthographic = camera.Orthographic();
        pass.Eye = eye;
        pass.Env = &RenderSettings::Current();
        pass.Sky = SkyFor(camera, *pass.Env);
        const QualityLevel& quality = GraphicsQuality::Current();
        pass.Gamma2 = !quality.ExactGamma;
        pass.Specular = quality.Specular;
        pass.VertexLit = GraphicsQuality::PixelLightCount() == 0;
        if (Light* light = Light::Main()) {
            pass.LightToward = -glm::normalize(light->Direction());
            Vec3 c = Vec3(light->Color());
            pass.LightColor = (pass.Gamma2 ? c * c : glm::pow(c, Vec3(2.2f))) * light->Intensity();
        }
        pass.InvertCulling = RenderState::InvertCulling();
        pass.Clouds = quality.Clouds;
        pass.SkyReflections = quality.SkyReflections && !pass.VertexLit;
        Mat4 shadowViewProj;
        if (!pass.Target && _nesting == 1 && !pass.Orthographic && quality.ShadowMapSize > 0 &&
            GraphicsQuality::PixelLightCount() > 0 && Light::Main()) {
            if (DrawShadows(camera, pass.LightToward, view, projection, shadowViewProj, pass.ShadowTexelWorld)) {
                pass.ShadowViewProj = &shadowViewProj;
                pass.ShadowFilter = quality.ShadowFilter;
                pass.ShadowDistance = std::min(quality.ShadowDistance, camera.FarClip());
            }
        }
        if (!pass.Target && _nesting == 1 && CarriesEffects(camera)) *_post = EffectsOf(camera, view, projection);
        if (pass.Width > 0 && pass.Height > 0) {
            auto st = _gl->Draw(pass, s.Items);
            _stats.DrawCalls += st.DrawCalls;
            _stats.Instances += st.Instances;
            _stats.Triangles += st.Triangles;
        }
    }

    --_nesting;
    current = previous;
}

bool RenderSystem::DrawShadows(const Camera& camera, const Vec3& toward, const Mat4& view, const Mat4& projection,
                               Mat4& viewProj, float& texelWorld) {
    const QualityLevel& quality = GraphicsQuality::Current();
    const int size = quality.ShadowMapSize;
    // One map fitted round the part of the view the shadows reach: the sphere round that slice
    // of the frustum, so its size does not change as the camera turns.
    float reach = std::min(quality.ShadowDistance, camera.FarClip());
    Mat4 inverse = glm::inverse(projection * view);
    auto ndcDepth = [&](float distance) {
        Vec4 c = projection * Vec4(0.0f, 0.0f, -distance, 1.0f);
        return c.z / c.w;
    };
    Vec3 corners[8];
    Vec3 centre(0.0f);
    for (int i = 0; i < 8; ++i) {
        Vec4 p = inverse * Vec4(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, ndcDepth(i & 4 ? reach : camera.NearClip()), 1.0f);
        corners[i] = Vec3(p) / p.w;
        centre += corners[i] / 8.0f;
    }
    float radius = 0.0f;
    for (const Vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
    radius = std::ceil(radius);
    Vec3 dir = glm::normalize(toward);
    Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0.0f, 0.0f, 1.0f) : Vec3(0.0f, 1.0f, 0.0f);
    Mat4 turn = glm::lookAt(Vec3(0.0f), -dir, up);
    // Moved only in whole texels, so shadow edges stand still while the camera moves.
    texelWorld = 2.0f * radius / static_cast<float>(size);
    Vec3 c = Vec3(turn * Vec4(centre, 1.0f));
    c.x = std::floor(c.x / texelWorld) * texelWorld;
    c.y = std::floor(c.y / texelWorld) * texelWorld;
    // Whatever stands between the sun and the slice casts into it: the box runs far toward the sun.
    constexpr float TowardSun = 80.0f;
    Mat4 lightView = glm::translate(Mat4(1.0f), -c) * turn;
    viewProj = glm::ortho(-radius, radius, -radius, radius, -(radius + TowardSun), radius) * lightView;

    Vec4 planes[6];
    FrustumPlanes(viewProj, planes);
    _casters.clear();
    for (MeshRenderer* r : MeshRenderer::All()) {
        const Engine::SceneObject& o = r->Object();
        if (!r->CastShadows || !camera.SeesLayer(o.Layer()) || r->MaterialCount() == 0 || !r->IsActiveAndEnabled())
            continue;
        auto* shape = o.GetComponent<MeshShape>();
        if (!shape || !shape->GetMesh()) continue;
        const Mat4& model = o.GetTransform().LocalToWorld();
        const Mesh& mesh = *shape->GetMesh();
        const Bounds& b = mesh.GetBounds();
        Vec3 at = Vec3(model * Vec4(b.Center, 1.0f));
        float scale = std::sqrt(std::max({glm::dot(Vec3(model[0]), Vec3(model[0])), glm::dot(Vec3(model[1]), Vec3(model[1])),
                                          glm::dot(Vec3(model[2]), Vec3(model[2]))}));
        if (!SphereInside(planes, at, glm::length(b.Extents) * scale)) continue;
        // The coarsest stand-in casts: a shadow is soft enough to hide it.
        const Mesh& drawn = mesh.Lods.empty() ? mesh : *mesh.Lods.back().Stand;
        const auto& materials = r->SharedMaterials();
        for (int i = 0; i < static_cast<int>(materials.size()); ++i) {
            const Material* m = materials[i].get();
            // Glass, markers and other see-through or unlit things cast no shadow.
            if (!m || m->Transparent() || m->GetShader().GetKind() == Shader::Kind::Unlit ||
                m->GetShader().GetKind() == Shader::Kind::SkyGradient)
                continue;
            _casters.push_back({&drawn, std::min(i, drawn.SubMeshCount() - 1), m, &model, 0.0f, 0});
        }
    }
    detail::PassStats st;
    bool drawn = _gl->DrawShadowMap(viewProj, size, _casters, st);
    _stats.DrawCalls += st.DrawCalls;
    _stats.Triangles += st.Triangles;
    return drawn;
}

const std::vector<detail::DrawItem>& RenderSystem::LastCameraItems() const {
    static const std::vector<detail::DrawItem> none;
    return _scratch.empty() ? none : _scratch.front()->Items;
}

const Material* RenderSystem::SkyFor(const Camera& camera, const Environment& env) {
    const Material* sky = nullptr;
    if (auto* box = camera.GetComponent<Skybox>(); box && box->Enabled() && box->GetMaterial())
        sky = box->GetMaterial().get();
    if (!sky && env.Skybox) sky = env.Skybox.get();
    if (!sky || sky->GetShader().GetKind() != Shader::Kind::SkyGradient) sky = RenderSettings::DefaultSkybox().get();
    return sky;
}

// ---------------------------------------------------------------- screenshots

std::vector<std::uint8_t> RenderSystem::ReadScreenPixels() const {
    if (!_gl) return {};
    return _gl->ReadScreen(_window->Width(), _window->Height());
}

void RenderSystem::RequestScreenshot(std::string path) { _screenshots.push_back(std::move(path)); }

bool RenderSystem::TakeScreenshotNow(const std::string& path) {
    if (!_gl) {
        Log::Warning("No screenshot without a window (headless run): {}", path);
        return false;
    }
    WriteScreenshot(path);
    return std::filesystem::exists(path);
}

void RenderSystem::WriteScreenshot(const std::string& path) {
    int w = _window->Width(), h = _window->Height();
    auto rgba = _gl->ReadScreen(w, h);
    // PNG rows run top to bottom; drop alpha (the window's may be anything).
    std::vector<std::uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k)
                rgb[(static_cast<size_t>(y) * w + x) * 3 + k] = rgba[(static_cast<size_t>(h - 1 - y) * w + x) * 4 + k];
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (ec || !stbi_write_png(path.c_str(), w, h, 3, rgb.data(), w * 3)) {
        Log::Error("Cannot write the screenshot {}{}{}", path, ec ? ": " : "", ec ? ec.message() : "");
        return;
    }
    Log::Info("Screenshot written to {}.", path);
}

}  // namespace Torvik::Render
