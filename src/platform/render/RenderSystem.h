#pragma once
// The renderer: draws every enabled camera of the active scene in depth order in
// the engine's render phase, then the overlays (the UI), and presents the frame
// at the end of the frame.
//
// Without a window (headless) it still walks the cameras: it culls, calls the
// about-to-draw hooks and counts, but draws nothing, so the same scenes run in tests.
//
// About-to-draw hooks: before a camera draws, every renderer it will draw (enabled,
// active, on a layer of its culling mask, inside its view) has OnAboutToDraw(camera)
// called on each enabled component of its object, once per camera, before any of
// that camera's drawing. A hook may render another camera at once (a mirror's
// hidden camera); that nested render calls the hooks of what it sees, so a
// component that renders from its hook needs its own guard against recursion.
// Camera::Current() is the drawing camera during the hooks.
//
// Occlusion: where the quality level asks for it, a perspective camera leaves out merged scenery
// (renderers marked Scenery) that lies wholly behind the occluder boxes of the meshes in its view
// (see OcclusionBuffer.h); such renderers get no hook either.
//
// Image effects: a camera that draws to the screen and carries enabled SunShafts, Bloom
// or ColorGrading components has them run over the finished picture (see
// detail/PostEffects.h); without any, the picture goes to the window as drawn.

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/render/DynamicResolution.h"
#include "platform/render/Window.h"

#include <chrono>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Torvik::Render {

class Camera;
class Mesh;
class MeshRenderer;
class OcclusionBuffer;
class Material;
struct Environment;
namespace detail {
class GlRenderer;
struct DrawItem;
struct PassTimes;
struct PostFrame;
}  // namespace detail

struct RenderStats {
    int Cameras = 0;        // camera renders, nested ones included
    int Renderers = 0;      // renderers drawn, summed over cameras
    int DrawCalls = 0;
    int Instances = 0;
    long long Triangles = 0;
    int Occluded = 0;       // renderers in view left out as hidden behind solid scenery
    bool Effects = false;   // the screen's picture was drawn into one of its own for image effects
};

class RenderSystem : public Engine::System {
public:
    /// Draws into `window`; without one it runs headless.
    explicit RenderSystem(std::unique_ptr<Window> window = nullptr);
    ~RenderSystem() override;

    /// The program's set-up: headless (Application::IsHeadless) adds a render system without
    /// a window; otherwise it opens the window first. Returns nullptr (the reason in `error`)
    /// when the window cannot be opened.
    static RenderSystem* Install(Engine::Engine& engine, const WindowOptions& options, std::string* error = nullptr);

    /// The window, or nullptr when headless.
    Window* GetWindow() const { return _window.get(); }
    /// GL is there to draw with.
    bool Drawing() const { return _gl != nullptr; }

    void Render() override;
    void EndFrame() override;

    /// Draws one camera now (Camera::Render calls this).
    void RenderCamera(Camera& camera);

    /// Called at the end of Render(), after the 3D and before the frame is presented, with the
    /// window's framebuffer bound and its full viewport set. Returns an id for RemoveOverlay.
    int AddOverlay(std::function<void()> draw);
    void RemoveOverlay(int id);

    /// Writes the frame, as presented, to a PNG at `path` (folders are made) at the end of this frame.
    void RequestScreenshot(std::string path);
    /// Writes what the window's back buffer holds now; false when headless or on a write error.
    bool TakeScreenshotNow(const std::string& path);
    /// The back buffer's pixels (RGBA, rows bottom to top); empty when headless.
    std::vector<std::uint8_t> ReadScreenPixels() const;

    /// Read the glow back each frame so the window's squares it does not reach skip it, and grade
    /// the window's own pixels (on by default where the CPU draws every pixel: a graphics card
    /// would wait for the read instead, and does all in one pass).
    void SetGlowReadBack(bool on);

    /// Leave out renderers outside a camera's view (on by default).
    void SetFrustumCulling(bool on) { _frustumCulling = on; }
    /// Leave out merged scenery wholly hidden behind the solid boxes of the scenery in view, where
    /// the quality level asks for it (on by default).
    void SetOcclusionCulling(bool on) { _occlusionCulling = on; }

    /// Waits at the end of each frame until GL has finished it, so a frame's time is its whole cost
    /// in any driver (the benchmark).
    void SetWaitForFrames(bool on) { _waitForFrames = on; }
    /// With `times`, GL is finished at each part of the frame and the parts' times are added to it.
    void SetPassTiming(detail::PassTimes* times);

    /// What the last camera drawn outside another camera's render drew (the benchmark's bare loop
    /// draws the same); empty when headless.
    const std::vector<detail::DrawItem>& LastCameraItems() const;

    /// Counts of the last complete frame, and of the one being drawn.
    const RenderStats& LastFrameStats() const { return _lastStats; }
    /// The share of the window's size the 3D was drawn at in the last frame.
    float LastRenderScale() const { return _renderScale; }
    const RenderStats& FrameStats() const { return _stats; }

private:
    struct Scratch;
    void ApplyQuality();
    void Collect(Camera& camera, const Engine::Mat4& viewProjection, Scratch& scratch);
    void Occlude(const Camera& camera, Scratch& scratch);
    static void BuildItems(const Scratch& scratch, const Engine::Vec3& eye, std::vector<detail::DrawItem>& items);
    static void AddPieces(const OcclusionBuffer& buffer, const Mesh& mesh, const Material& material, const Engine::Mat4& model,
                          const Engine::Vec3& eye, std::vector<detail::DrawItem>& items);
    static const Material* SkyFor(const Camera& camera, const Environment& environment);
    void WriteScreenshot(const std::string& path);
    void PresentPending();
    /// The sun's shadow map for `camera`'s view; false when there is none this frame.
    bool DrawShadows(const Camera& camera, const Engine::Vec3& toward, const Engine::Mat4& view,
                     const Engine::Mat4& projection, Engine::Mat4& viewProj, float& texelWorld);

    std::unique_ptr<Window> _window;
    std::unique_ptr<detail::GlRenderer> _gl;
    std::vector<std::unique_ptr<Scratch>> _scratch;  // one per nesting level of camera renders
    int _nesting = 0;
    std::vector<std::pair<int, std::function<void()>>> _overlays;
    int _nextOverlay = 0;
    std::vector<std::string> _screenshots;
    bool _frustumCulling = true;
    bool _occlusionCulling = true;
    int _appliedVSync = -1;
    bool _vsyncWarned = false;
    bool _drawingThisFrame = false;
    bool _waitForFrames = false;
    bool _presentPending = false;  // the last frame is drawn but not yet swapped to the window
    DynamicResolution _dynamic;
    float _renderScale = 1.0f;
    std::chrono::steady_clock::time_point _lastRender{};
    RenderStats _stats, _lastStats;
    // The image effects of this frame's picture: those of the last screen camera that carries any.
    std::unique_ptr<detail::PostFrame> _post;
    std::vector<detail::DrawItem> _casters;  // of the sun's shadow map
};

}  // namespace Torvik::Render
