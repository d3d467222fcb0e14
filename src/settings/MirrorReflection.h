#pragma once
// A flat mirror: each time a camera is about to draw this object, the scene is drawn mirrored
// in the object's plane (through its position, normal its local up) from a hidden reflection
// camera into a square texture, which every material of the object with a "_ReflectionTex"
// property then samples.
//
// One hidden camera is made per viewing camera that ever draws the mirror, and kept until the
// component is disabled. The reflection renders with per-pixel lights off (by default), never
// shows layer 4, and its near plane lies in the mirror (an oblique projection), so nothing
// behind the mirror shows. While any mirror's reflection renders, no mirror updates its
// texture: a mirror seen in another's reflection shows what it held before.
//
// The texture's size follows the quality level when "m_TextureSizeByQuality" lists one size per
// level (the last entry serves higher levels); a size of 0 turns the reflection off, and the
// surface is then drawn lit without it.
//
// Content: {"type": "MirrorReflection", "m_TextureSize": 256, "m_ClipPlaneOffset": 0.07,
//           "m_DisablePixelLights": true, "m_ReflectLayers": [0, 1, ...] (or a bit mask),
//           "m_TextureSizeByQuality": [0, 256, 512, 512, 1024, 1024]}

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Torvik::Render {
class Camera;
class RenderTexture;
}  // namespace Torvik::Render

namespace Torvik::Menu {

class MirrorReflection : public Engine::Component {
public:
    bool m_DisablePixelLights = true;
    int m_TextureSize = 256;
    float m_ClipPlaneOffset = 0.07f;
    std::uint32_t m_ReflectLayers = ~0u;
    /// One size per quality level (empty: m_TextureSize stays as set).
    std::vector<int> m_TextureSizeByQuality;

    /// The reflection texture (null before the first render and while off).
    const std::shared_ptr<Render::RenderTexture>& ReflectionTexture() const { return m_ReflectionTexture; }
    /// The hidden camera made for `viewer`, or null.
    Render::Camera* ReflectionCameraFor(const Render::Camera& viewer) const;
    int ReflectionCameraCount() const { return static_cast<int>(m_ReflectionCameras.size()); }

    /// The reflection matrix of the plane (x, y, z, w): points p with x·p.x + y·p.y + z·p.z + w = 0 stay put.
    static Engine::Mat4 CalculateReflectionMatrix(const Engine::Vec4& plane);
    /// The plane through `position` with `normal`, pushed `offset` along it, in the space of `worldToCamera`.
    static Engine::Vec4 CameraSpacePlane(const Engine::Mat4& worldToCamera, const Engine::Vec3& position,
                                         const Engine::Vec3& normal, float offset, float sideSign = 1.0f);

    void OnAboutToDraw(Render::Camera& camera) override;
    void OnDisabled() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    Render::Camera& CreateMirrorObjects(Render::Camera& viewer);
    static void CopyCameraSettings(const Render::Camera& from, Render::Camera& to);
    void HandTextureToMaterials(const std::shared_ptr<Render::RenderTexture>& texture);
    void ReleaseAll();

    std::map<std::uint64_t, Engine::ComponentRef<Render::Camera>> m_ReflectionCameras;  // by viewer's instance id
    std::shared_ptr<Render::RenderTexture> m_ReflectionTexture;
    int m_OldReflectionTextureSize = 0;
    static bool s_InsideRendering;
};

}  // namespace Torvik::Menu
