/*
 * Builds a camera's view and projection matrices, converts points between world, viewport and
 * screen space, and registers cameras while they are enabled. The conversions go through
 * WorldToCameraMatrix and ProjectionMatrix, so a matrix set by hand affects them too. Viewport
 * coordinates run 0 to 1 across the camera's rect, screen coordinates are pixels of the target,
 * and z in both is depth in front of the eye. Main, AllCameras and InDrawOrder read the shared
 * registry.
 */
#include "platform/render/Camera.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/render/detail/Registry.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Torvik::Render::detail {

// Built on first use, so it is ready regardless of the order in which other files' statics are
// initialized.
Registry<Camera>& Cameras() {
    static Registry<Camera> r;
    return r;
}

// Returns a reference to the pointer so that callers can set the current camera as well as read
// it.
Camera*& CurrentCamera() {
    static Camera* current = nullptr;
    return current;
}

}  // namespace Torvik::Render::detail

namespace Torvik::Render {

namespace {
// Camera space looks down −z; the world's forward is +z.
const Mat4 FlipZ = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f));

float Sign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }
}  // namespace

Camera::Camera() : _slot(std::make_unique<Render::detail::RegistrySlot>()) {}

// Cleans up here as well as in OnDisabled, so neither the registry nor Current() is left pointing
// at a destroyed camera.
Camera::~Camera() {
    Render::detail::Cameras().Remove(*_slot);
    if (Render::detail::CurrentCamera() == this) Render::detail::CurrentCamera() = nullptr;
}

void Camera::OnEnabled() { Render::detail::Cameras().Add(this, *_slot); }
void Camera::OnDisabled() { Render::detail::Cameras().Remove(*_slot); }

int Camera::TargetWidth() const { return _target ? _target->Width() : Render::Screen::Width(); }
int Camera::TargetHeight() const { return _target ? _target->Height() : Render::Screen::Height(); }

// At least one pixel even for an empty rect, which keeps the division in Aspect valid.
int Camera::PixelWidth() const {
    return std::max(1, static_cast<int>(std::lround(TargetWidth() * std::clamp(_rect.z, 0.0f, 1.0f))));
}

int Camera::PixelHeight() const {
    return std::max(1, static_cast<int>(std::lround(TargetHeight() * std::clamp(_rect.w, 0.0f, 1.0f))));
}

float Camera::Aspect() const {
    if (_aspect > 0.0f) return _aspect;
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

Mat4 Camera::WorldToCameraMatrix() const {
    if (_hasView) return _view;
    const Engine::Transform& t = GetTransform();
    // Scale is left out on purpose of a rigid view: a scaled parent can move the camera but does
    // not stretch the picture.
    Mat4 rigid = glm::translate(Mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // A point 5 units ahead of the camera ends up at z = -5.
    return FlipZ * glm::inverse(rigid);
}

// While _hasView is set, moving the object no longer changes the view.
void Camera::SetWorldToCameraMatrix(const Mat4& matrix) {
    _view = matrix;
    _hasView = true;
}

Mat4 Camera::ProjectionMatrix() const {
    if (_hasProjection) return _projection;
    float aspect = Aspect();
    if (_orthographic)
        return glm::ortho(-_orthographicSize * aspect, _orthographicSize * aspect, -_orthographicSize,
                          _orthographicSize, _near, _far);
    return glm::perspective(glm::radians(_fieldOfView), aspect, _near, _far);
}

void Camera::SetProjectionMatrix(const Mat4& matrix) {
    _projection = matrix;
    _hasProjection = true;
}

// The plane is in camera space, and the result clips along it in place of the near plane. The
// depth row alone changes, so points keep their place on screen.
Mat4 Camera::CalculateObliqueMatrix(const Vec4& clipPlane) const {
    // The clip-space corner opposite the plane, taken back to camera space, fixes the
    // scale at which the plane replaces the near plane (the far plane then passes through it).
    Mat4 p = ProjectionMatrix();
    Vec4 q = glm::inverse(p) * Vec4(Sign(clipPlane.x), Sign(clipPlane.y), 1.0f, 1.0f);
    // Scaled so that c·q = 2. The corner's w is 1, so the new depth row gives 2 - 1 = 1 there, on
    // the far plane. Points on the clip plane have c·x = 0 and get z = -w, which is the near
    // plane.
    Vec4 c = clipPlane * (2.0f / glm::dot(clipPlane, q));
    // Third row = c − fourth row (glm is column-major: m[column][row]).
    for (int col = 0; col < 4; ++col) p[col][2] = c[col] - p[col][3];
    return p;
}

Vec3 Camera::EyePosition() const {
    if (!_hasView) return GetTransform().Position();
    // The last column of the inverse view is the camera's origin in world space.
    return Vec3(glm::inverse(_view)[3]);
}

// ---------------------------------------------------------------- points and rays

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    Vec4 eye = WorldToCameraMatrix() * Vec4(world, 1.0f);
    Vec4 clip = ProjectionMatrix() * eye;
    // Avoids dividing by zero for points level with the eye. Points behind it keep their negative
    // w and come out mirrored, so callers need to check that z is positive.
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -eye.z};
}

// The ray starts on the near plane, not at the eye. Unprojecting a near and a far point works for
// perspective and orthographic cameras alike.
Ray Camera::ViewportPointToRay(const Vec3& viewport) const {
    Mat4 inv = glm::inverse(ViewProjectionMatrix());
    float x = viewport.x * 2.0f - 1.0f, y = viewport.y * 2.0f - 1.0f;
    Vec4 n = inv * Vec4(x, y, -1.0f, 1.0f), f = inv * Vec4(x, y, 1.0f, 1.0f);
    Vec3 a = Vec3(n) / n.w, b = Vec3(f) / f.w;
    return {a, glm::normalize(b - a)};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    // The point on the pixel's ray whose depth in front of the eye is viewport.z.
    Mat4 invProj = glm::inverse(ProjectionMatrix());
    float x = viewport.x * 2.0f - 1.0f, y = viewport.y * 2.0f - 1.0f;
    Vec4 n = invProj * Vec4(x, y, -1.0f, 1.0f), f = invProj * Vec4(x, y, 1.0f, 1.0f);
    Vec3 a = Vec3(n) / n.w, b = Vec3(f) / f.w;
    float dz = b.z - a.z;
    // Depth runs along the view axis, not along the ray. With near 0.3, far 100 and depth 10, t is
    // -9.7 / -99.7, about 0.097.
    float t = std::abs(dz) > 1e-12f ? (-viewport.z - a.z) / dz : 0.0f;
    Vec3 eye = a + (b - a) * t;
    return Vec3(glm::inverse(WorldToCameraMatrix()) * Vec4(eye, 1.0f));
}

// On a 1280 by 720 target with rect (0.5, 0, 0.5, 1), the viewport centre lands at pixel (960,
// 360).
Vec3 Camera::ViewportToScreenPoint(const Vec3& v) const {
    return {(_rect.x + v.x * _rect.z) * TargetWidth(), (_rect.y + v.y * _rect.w) * TargetHeight(), v.z};
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& s) const {
    float w = static_cast<float>(TargetWidth()), h = static_cast<float>(TargetHeight());
    // A rect with no width or height counts as full size here, so the inverse mapping does not
    // divide by zero.
    float rw = _rect.z > 0.0f ? _rect.z : 1.0f, rh = _rect.w > 0.0f ? _rect.w : 1.0f;
    return {(s.x / w - _rect.x) / rw, (s.y / h - _rect.y) / rh, s.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
Ray Camera::ScreenPointToRay(const Vec3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

// ---------------------------------------------------------------- drawing and lookups

void Camera::Render() {
    auto* engine = Engine::Engine::TryCurrent();
    // Does nothing when there is no current engine or it has no render system.
    if (auto* system = engine ? engine->FindSystem<RenderSystem>() : nullptr) system->RenderCamera(*this);
}

// Of several registered cameras tagged MainCamera, the one with the lowest sequence wins, whatever
// its place in the list; null when none is tagged.
Camera* Camera::Main() {
    Camera* best = nullptr;
    std::uint64_t bestSeq = 0;
    for (Camera* c : Render::detail::Cameras().Items())
        if (c->Object().CompareTag("MainCamera") && (!best || c->_slot->Sequence < bestSeq)) {
            best = c;
            bestSeq = c->_slot->Sequence;
        }
    return best;
}

Camera* Camera::Current() { return Render::detail::CurrentCamera(); }

// This is the registry's own list, so it changes as cameras are enabled or disabled; InDrawOrder
// returns a copy.
const std::vector<Camera*>& Camera::AllCameras() { return Render::detail::Cameras().Items(); }

std::vector<Camera*> Camera::InDrawOrder() {
    std::vector<Camera*> out = Render::detail::Cameras().Items();
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->_depth != b->_depth) return a->_depth < b->_depth;
        // std::sort does not keep equal elements in order, so equal depths need this tie-break to
        // draw in the same order from call to call.
        return a->_slot->Sequence < b->_slot->Sequence;
    });
    return out;
}

// ---------------------------------------------------------------- content

void Camera::Configure(const Json& f, TemplateContext&) {
    if (f.contains("fieldOfView")) _fieldOfView = f["fieldOfView"].get<float>();
    if (f.contains("near")) _near = f["near"].get<float>();
    if (f.contains("far")) _far = f["far"].get<float>();
    if (f.contains("orthographic")) _orthographic = f["orthographic"].get<bool>();
    if (f.contains("orthographicSize")) _orthographicSize = f["orthographicSize"].get<float>();
    if (f.contains("aspect")) _aspect = f["aspect"].get<float>();
    if (f.contains("rect")) {
        const auto& r = f["rect"];
        // at() throws on an array with fewer than four entries instead of reading past its end.
        _rect = {r.at(0).get<float>(), r.at(1).get<float>(), r.at(2).get<float>(), r.at(3).get<float>()};
    }
    if (f.contains("clearFlags")) {
        std::string c = f["clearFlags"].get<std::string>();
        if (c == "skybox") _clear = CameraClear::Skybox;
        else if (c == "solidColor") _clear = CameraClear::SolidColor;
        else if (c == "depth") _clear = CameraClear::DepthOnly;
        else if (c == "nothing") _clear = CameraClear::Nothing;
        else throw std::invalid_argument("clearFlags is skybox, solidColor, depth or nothing, not " + c);
    }
    if (f.contains("background")) _background = Engine::JsonColor(f["background"]);
    if (f.contains("depth")) _depth = f["depth"].get<float>();
    if (f.contains("cullingMask")) {
        const auto& m = f["cullingMask"];
        if (m.is_number()) {
            // Going through a signed 64-bit value lets content write -1 for all 32 layers.
            _cullingMask = static_cast<std::uint32_t>(m.get<std::int64_t>());
        } else {
            // A list replaces the mask: [0, 8] gives 1 + 256 = 257, and an empty list leaves no
            // layer selected.
            _cullingMask = 0;
            for (const auto& layer : m) {
                int l = layer.get<int>();
                // Checked before the shift, which is undefined for a negative count or one of 32
                // and above.
                if (l < 0 || l > 31) throw std::invalid_argument("layers run 0..31");
                _cullingMask |= 1u << l;
            }
        }
    }
    if (f.contains("targetTexture")) {
        const auto& t = f["targetTexture"];
        // The camera creates its own target here, 256 by 256 with 16 depth bits unless told
        // otherwise; from then on its pixel size and aspect follow the texture, not the screen.
        _target = std::make_shared<Render::RenderTexture>(t.value("width", 256), t.value("height", 256),
                                                          t.value("depthBits", 16));
        _target->Name = Object().Name() + " target";
    }
}

}  // namespace Torvik::Render
