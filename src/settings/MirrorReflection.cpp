/*
 * Renders a planar reflection just before a camera draws the mirror. The viewer's settings are
 * copied to a hidden camera, whose view is the viewer's view combined with a reflection matrix and
 * whose near plane is bent onto the mirror. The result goes into one texture shared by all
 * viewers, redrawn for each viewer and then handed to the materials. Texture and cameras are made
 * on demand and released together when the mirror is disabled or its size drops to 0.
 */
#include "settings/MirrorReflection.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderState.h"
#include "platform/render/Skybox.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <string>

namespace Torvik::Menu {

using Engine::Mat4;
using Engine::Vec3;
using Engine::Vec4;
using Render::Camera;

// Shared by all mirrors: rendering a reflection can ask another mirror to draw, and two facing
// mirrors would otherwise call each other without end.
bool MirrorReflection::s_InsideRendering = false;

namespace {
constexpr const char* ReflectionProperty = "_ReflectionTex";
// Bit 4, the value 16, which is masked out of whatever layers the content asks for.
constexpr std::uint32_t NeverReflectedLayer = 1u << 4;
}  // namespace

// Needs a unit normal in x, y, z, or the result also scales. For a floor with normal (0, 1, 0) and
// w = -0.07, only y changes: y' = -y + 0.14, so a point at height 2 lands at -1.86, as far below
// the plane as it was above.
Mat4 MirrorReflection::CalculateReflectionMatrix(const Vec4& p) {
    Mat4 m(1.0f);  // glm: m[column][row]
    m[0][0] = 1.0f - 2.0f * p.x * p.x;
    m[1][0] = -2.0f * p.x * p.y;
    m[2][0] = -2.0f * p.x * p.z;
    m[3][0] = -2.0f * p.x * p.w;
    m[0][1] = -2.0f * p.y * p.x;
    m[1][1] = 1.0f - 2.0f * p.y * p.y;
    m[2][1] = -2.0f * p.y * p.z;
    m[3][1] = -2.0f * p.y * p.w;
    m[0][2] = -2.0f * p.z * p.x;
    m[1][2] = -2.0f * p.z * p.y;
    m[2][2] = 1.0f - 2.0f * p.z * p.z;
    m[3][2] = -2.0f * p.z * p.w;
    m[0][3] = m[1][3] = m[2][3] = 0.0f;
    m[3][3] = 1.0f;
    return m;
}

Vec4 MirrorReflection::CameraSpacePlane(const Mat4& worldToCamera, const Vec3& position, const Vec3& normal,
                                        float offset, float sideSign) {
    const Vec3 q = position + normal * offset;
    // The point is transformed with w = 1 and the normal with w = 0, so the camera's translation
    // moves the point but not the direction.
    const Vec3 cpos = Vec3(worldToCamera * Vec4(q, 1.0f));
    Vec3 cnormal = Vec3(worldToCamera * Vec4(normal, 0.0f));
    const float length = glm::length(cnormal);
    // A normal of almost no length becomes zero instead of being divided by a number near 0.
    cnormal = length < 0.00001f ? Vec3(0.0f) : cnormal / length;
    cnormal *= sideSign;
    // The last component makes the plane equation zero at the transformed point: for point (0, 0,
    // -5) and normal (0, 0, -1) it is -5.
    return Vec4(cnormal, -glm::dot(cpos, cnormal));
}

// Also null when the entry exists but its camera is gone; CreateMirrorObjects then makes a new one
// and overwrites the entry.
Camera* MirrorReflection::ReflectionCameraFor(const Camera& viewer) const {
    auto it = m_ReflectionCameras.find(viewer.InstanceId());
    return it == m_ReflectionCameras.end() ? nullptr : it->second.Get();
}

void MirrorReflection::OnAboutToDraw(Camera& camera) {
    auto* renderer = GetComponent<Render::MeshRenderer>();
    if (!IsActiveAndEnabled() || !renderer || !renderer->Enabled() || !renderer->SharedMaterial()) return;
    if (!Camera::Current()) return;
    if (s_InsideRendering) return;

    if (!m_TextureSizeByQuality.empty()) {
        // The list takes precedence and overwrites m_TextureSize. A negative level uses the first
        // entry and a level past the end the last: with sizes 0, 256, 512, level 5 gives 512.
        const size_t level = static_cast<size_t>(std::max(0, Render::GraphicsQuality::Level()));
        m_TextureSize = m_TextureSizeByQuality[std::min(level, m_TextureSizeByQuality.size() - 1)];
    }
    if (m_TextureSize <= 0) {
        // Off at this quality: drawn lit, and nothing held for it.
        ReleaseAll();
        return;
    }
    s_InsideRendering = true;

    Camera& reflection = CreateMirrorObjects(camera);
    const Vec3 pos = GetTransform().Position();
    const Vec3 normal = GetTransform().Up();

    // The light count is a global setting, so it is saved here and put back after the render;
    // otherwise the rest of the scene would lose its pixel lights.
    const int oldPixelLights = Render::GraphicsQuality::PixelLightCount();
    if (m_DisablePixelLights) Render::GraphicsQuality::SetPixelLightCount(0);

    CopyCameraSettings(camera, reflection);

    // Moves the plane m_ClipPlaneOffset along the normal, the same shift that CameraSpacePlane
    // applies, so the reflection and its clipping use one plane.
    const float d = -glm::dot(normal, pos) - m_ClipPlaneOffset;
    const Mat4 mirror = CalculateReflectionMatrix(Vec4(normal, d));
    const Vec3 oldPos = camera.GetTransform().Position();
    const Vec3 newPos = Vec3(mirror * Vec4(oldPos, 1.0f));
    // A world point is mirrored first and then seen through the viewer's own view.
    reflection.SetWorldToCameraMatrix(camera.WorldToCameraMatrix() * mirror);

    // Uses the reflection camera's matrix, so that matrix must already be set; the oblique
    // projection expects the plane in this camera's space.
    const Vec4 clipPlane = CameraSpacePlane(reflection.WorldToCameraMatrix(), pos, normal, m_ClipPlaneOffset);
    reflection.SetProjectionMatrix(camera.CalculateObliqueMatrix(clipPlane));
    reflection.SetCullingMask(m_ReflectLayers & ~NeverReflectedLayer);
    reflection.SetTargetTexture(m_ReflectionTexture);

    // Mirroring reverses the winding of triangles, so without this the front faces would be culled
    // and the back faces drawn. It must be undone after the render because the state is global.
    Render::RenderState::SetInvertCulling(true);
    const Vec3 euler = camera.GetTransform().EulerAngles();
    reflection.GetTransform().SetPositionAndRotation(newPos, Engine::QuatFromEuler(Vec3(0.0f, euler.y, euler.z)));
    reflection.Render();
    reflection.GetTransform().SetPosition(oldPos);
    Render::RenderState::SetInvertCulling(false);

    HandTextureToMaterials(m_ReflectionTexture);

    if (m_DisablePixelLights) Render::GraphicsQuality::SetPixelLightCount(oldPixelLights);
    s_InsideRendering = false;
}

Camera& MirrorReflection::CreateMirrorObjects(Camera& viewer) {
    // Rebuilt only when missing or when the size has changed, for example from 256 to 512 after a
    // quality change.
    if (!m_ReflectionTexture || m_OldReflectionTextureSize != m_TextureSize) {
        if (m_ReflectionTexture) m_ReflectionTexture->Release();
        m_ReflectionTexture = std::make_shared<Render::RenderTexture>(m_TextureSize, m_TextureSize, 16);
        m_ReflectionTexture->Name = "__MirrorReflection" + std::to_string(InstanceId());
        m_ReflectionTexture->SetPowerOfTwo(true);
        m_OldReflectionTextureSize = m_TextureSize;
    }
    if (Camera* existing = ReflectionCameraFor(viewer)) return *existing;

    auto& o = Engine::SceneObject::Create("Mirror Refl Camera id" + std::to_string(InstanceId()) + " for " +
                                          std::to_string(viewer.InstanceId()));
    auto& camera = o.AddComponent<Camera>();
    camera.SetEnabled(false);  // renders only when asked
    // Gives CopyCameraSettings a place to put the viewer's own sky.
    o.AddComponent<Render::Skybox>();
    o.GetTransform().SetPositionAndRotation(GetTransform().Position(), GetTransform().Rotation());
    m_ReflectionCameras[viewer.InstanceId()] = &camera;
    return camera;
}

// Runs before each reflection, so changes to the viewer's field of view, clip distances or
// background show up on its next draw.
void MirrorReflection::CopyCameraSettings(const Camera& from, Camera& to) {
    to.SetClearFlags(from.ClearFlags());
    to.SetBackgroundColor(from.BackgroundColor());
    if (from.ClearFlags() == Render::CameraClear::Skybox) {
        auto* sky = from.GetComponent<Render::Skybox>();
        auto* mySky = to.GetComponent<Render::Skybox>();
        if (mySky) {
            if (sky && sky->GetMaterial()) {
                mySky->SetEnabled(true);
                mySky->SetMaterial(sky->GetMaterial());
            } else {
                // Without this, a sky copied on an earlier frame would stay after the viewer lost
                // its own.
                mySky->SetEnabled(false);
            }
        }
    }
    to.SetFarClip(from.FarClip());
    to.SetNearClip(from.NearClip());
    to.SetOrthographic(from.Orthographic());
    to.SetFieldOfView(from.FieldOfView());
    to.SetAspect(from.Aspect());
    to.SetOrthographicSize(from.OrthographicSize());
}

void MirrorReflection::HandTextureToMaterials(const std::shared_ptr<Render::RenderTexture>& texture) {
    auto* renderer = GetComponent<Render::MeshRenderer>();
    if (!renderer) return;
    for (const auto& m : renderer->SharedMaterials())
        if (m && m->HasProperty(ReflectionProperty)) m->SetTexture(ReflectionProperty, texture);
}

void MirrorReflection::ReleaseAll() {
    if (m_ReflectionTexture) {
        // The materials would otherwise keep showing the last reflection, and keep it alive.
        auto* renderer = GetComponent<Render::MeshRenderer>();
        // Only slots that still hold this mirror's texture are cleared, so a shared material that
        // another mirror has since filled keeps that one's.
        if (renderer)
            for (const auto& m : renderer->SharedMaterials())
                if (m && m->GetTexture(ReflectionProperty) == m_ReflectionTexture.get()) m->SetTexture(ReflectionProperty, nullptr);
        m_ReflectionTexture->Release();
        m_ReflectionTexture.reset();
    }
    m_OldReflectionTextureSize = 0;
    // Each hidden camera has a scene object of its own, made in CreateMirrorObjects, so the whole
    // object goes.
    for (auto& [viewer, camera] : m_ReflectionCameras)
        if (auto* c = camera.Get()) Engine::SceneObject::Destroy(&c->Object());
    m_ReflectionCameras.clear();
}

// Re-enabling needs no setup: the next draw creates the texture and cameras again.
void MirrorReflection::OnDisabled() { ReleaseAll(); }

void MirrorReflection::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    m_DisablePixelLights = f.value("m_DisablePixelLights", m_DisablePixelLights);
    m_TextureSize = f.value("m_TextureSize", m_TextureSize);
    m_ClipPlaneOffset = f.value("m_ClipPlaneOffset", m_ClipPlaneOffset);
    if (f.contains("m_ReflectLayers")) {
        const auto& layers = f["m_ReflectLayers"];
        if (layers.is_array()) {
            // A list builds the mask from nothing, so [0, 2] gives 1 + 4 = 5; a plain number is
            // taken as the finished mask.
            m_ReflectLayers = 0;
            for (const auto& l : layers) {
                const int layer = l.get<int>();
                // Shifting a 32-bit value by a negative amount or by 32 or more is undefined, so
                // such layers are refused before the shift.
                if (layer < 0 || layer > 31) throw std::invalid_argument("lists layer " + std::to_string(layer) + ", not one of 0 to 31");
                m_ReflectLayers |= 1u << layer;
            }
        } else {
            m_ReflectLayers = layers.get<std::uint32_t>();
        }
    }
    if (f.contains("m_TextureSizeByQuality")) m_TextureSizeByQuality = f["m_TextureSizeByQuality"].get<std::vector<int>>();
}

}  // namespace Torvik::Menu
