#pragma once
// A camera draws the scene from its object's position and rotation.
//
// Content fields ("type": "Camera"):
//   "fieldOfView": 60         vertical, degrees
//   "near": 0.3, "far": 1000  clip distances
//   "orthographic": false, "orthographicSize": 5 (half the view height)
//   "aspect": 1.777           fixed width/height; left out, it follows the target's pixel size
//   "rect": [x, y, w, h]      part of the target drawn into, 0..1 (default [0,0,1,1])
//   "clearFlags": "skybox" | "solidColor" | "depth" | "nothing"
//   "background": "#rrggbb"   colour for "solidColor"
//   "depth": 0                cameras draw in increasing depth
//   "cullingMask": [0, 1, ...] the layers it sees (a list of layer numbers, or the bit mask as a number)
//   "targetTexture": { "width": 256, "height": 256, "depthBits": 16 }   draw into a new render texture
//
// Frames: x right, y up, z forward in the world. The camera looks along its forward
// axis with its right axis to the right of the picture. Its world-to-camera matrix
// maps into a camera space that looks down −z (x right, y up), and the projection
// maps that to clip space with depth −1..1 (GL rules); clip planes for the oblique
// projection are given in that camera space. Screen points are pixels with the origin
// at the bottom left; viewport points run 0..1; the z of both is the distance in front
// of the camera in world units.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Torvik::Render {

class RenderTexture;
namespace detail {
struct RegistrySlot;
}
using Engine::Json;
using Engine::Mat4;
using Engine::TemplateContext;
using Engine::Vec3;
using Engine::Vec4;

enum class CameraClear { Skybox, SolidColor, DepthOnly, Nothing };

struct Ray {
    Vec3 Origin{0.0f};
    Vec3 Direction{0.0f, 0.0f, 1.0f};
    Vec3 At(float distance) const { return Origin + Direction * distance; }
};

class Camera : public Engine::Component {
public:
    Camera();
    ~Camera() override;

    // --- Projection ---
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClip() const { return _near; }
    void SetNearClip(float distance) { _near = distance; }
    float FarClip() const { return _far; }
    void SetFarClip(float distance) { _far = distance; }
    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float halfHeight) { _orthographicSize = halfHeight; }
    /// Width over height: the fixed value, else that of its pixel rectangle.
    float Aspect() const;
    void SetAspect(float aspect) { _aspect = aspect; }
    void ResetAspect() { _aspect = 0.0f; }
    /// Normalised part of the target it draws into: x, y, width, height.
    Vec4 Rect() const { return _rect; }
    void SetRect(const Vec4& rect) { _rect = rect; }

    // --- Clearing, order, layers, target ---
    CameraClear ClearFlags() const { return _clear; }
    void SetClearFlags(CameraClear clear) { _clear = clear; }
    Vec4 BackgroundColor() const { return _background; }
    void SetBackgroundColor(const Vec4& color) { _background = color; }
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    std::uint32_t CullingMask() const { return _cullingMask; }
    void SetCullingMask(std::uint32_t mask) { _cullingMask = mask; }
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (_cullingMask >> layer) & 1u; }
    /// Draws into this texture instead of the screen (nullptr: the screen).
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return _target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { _target = std::move(texture); }
    /// Size of the target in pixels (the screen's or the texture's).
    int TargetWidth() const;
    int TargetHeight() const;
    /// Size of its pixel rectangle.
    int PixelWidth() const;
    int PixelHeight() const;

    // --- Matrices ---
    /// World to camera space (−z forward); from the transform unless overridden.
    Mat4 WorldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Mat4& matrix);
    void ResetWorldToCameraMatrix() { _hasView = false; }
    Mat4 ProjectionMatrix() const;
    void SetProjectionMatrix(const Mat4& matrix);
    void ResetProjectionMatrix() { _hasProjection = false; }
    /// Projection times world-to-camera.
    Mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }
    /// This camera's projection with the near plane replaced by `clipPlane` (camera space,
    /// (n, d) keeping the points with n·p + d > 0); the far plane tilts to match.
    Mat4 CalculateObliqueMatrix(const Vec4& clipPlane) const;
    /// World position of the eye (from the world-to-camera matrix, overridden or not).
    Vec3 EyePosition() const;

    // --- Points and rays ---
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 ScreenToViewportPoint(const Vec3& screen) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
    Ray ViewportPointToRay(const Vec3& viewport) const;
    Ray ScreenPointToRay(const Vec3& screen) const;

    /// Draws the scene with this camera now, enabled or not (a mirror's hidden camera).
    /// Does nothing when the engine has no render system.
    void Render();

    /// The first enabled camera on an object tagged "MainCamera", or nullptr.
    static Camera* Main();
    /// The camera drawing right now (inside the about-to-draw hooks), or nullptr.
    static Camera* Current();
    /// Every enabled camera on an active object.
    static const std::vector<Camera*>& AllCameras();
    /// Enabled cameras in drawing order: by depth, then the order they were enabled.
    static std::vector<Camera*> InDrawOrder();

    void OnEnabled() override;
    void OnDisabled() override;
    void Configure(const Json& fields, TemplateContext& context) override;

private:
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    float _aspect = 0.0f;  // 0: follow the pixel rectangle
    Vec4 _rect{0.0f, 0.0f, 1.0f, 1.0f};
    CameraClear _clear = CameraClear::Skybox;
    Vec4 _background{0.19f, 0.30f, 0.47f, 1.0f};
    float _depth = 0.0f;
    std::uint32_t _cullingMask = ~0u;
    std::shared_ptr<RenderTexture> _target;
    bool _hasView = false;
    bool _hasProjection = false;
    Mat4 _view{1.0f};
    Mat4 _projection{1.0f};
    std::unique_ptr<detail::RegistrySlot> _slot;
};

}  // namespace Torvik::Render
