#pragma once
// The GL side of drawing one camera: target, clear, the opaque meshes sorted into
// instanced batches (equal mesh, sub-mesh and material state apart from the colour,
// which travels per instance) and front to back, the sky where nothing covers it,
// then the transparent meshes far to near.

#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/detail/Gl.h"
#include "platform/render/detail/PostEffects.h"
#include "platform/render/detail/Shaders.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Torvik::Render {
class Material;
class RenderTexture;
}  // namespace Torvik::Render

namespace Torvik::Render::detail {

struct DrawItem {
    const Mesh* MeshData = nullptr;
    int SubMesh = 0;
    const Material* Mat = nullptr;
    const Mat4* Model = nullptr;
    float Distance = 0.0f;  // from the eye: front to back for opaque, far to near for transparent
    std::uint64_t Hash = 0;
    /// With a count of 0 or more only this span of the sub-mesh's indices is drawn (the part of a
    /// merged mesh not hidden from view).
    int SpanStart = 0;
    int SpanCount = -1;

    Render::SubMesh Indices() const { return SpanCount < 0 ? MeshData->GetSubMesh(SubMesh) : Render::SubMesh{SpanStart, SpanCount}; }
    bool SameIndices(const DrawItem& o) const {
        return MeshData == o.MeshData && SubMesh == o.SubMesh && SpanStart == o.SpanStart && SpanCount == o.SpanCount;
    }
};

struct CameraPass {
    const RenderTexture* Target = nullptr;  // nullptr: the screen
    int X = 0, Y = 0, Width = 1, Height = 1;
    CameraClear Clear = CameraClear::Skybox;
    Vec4 Background{0.0f};
    Mat4 View{1.0f};
    Mat4 Projection{1.0f};
    bool Orthographic = false;
    Vec3 Eye{0.0f};
    const Material* Sky = nullptr;
    const Environment* Env = nullptr;
    Vec3 LightToward{0.0f, 1.0f, 0.0f};  // toward the sun
    Vec3 LightColor{0.0f};               // linear, times intensity
    bool VertexLit = false;
    bool Specular = true;
    bool Gamma2 = false;  // see MeshVariant
    bool InvertCulling = false;
    /// The sun's shadow map for this pass (drawn by DrawShadowMap just before), or nullptr.
    const Mat4* ShadowViewProj = nullptr;
    int ShadowFilter = 0;  // see QualityLevel
    bool Clouds = false;
    /// Glass and paint may mirror the sky (see QualityLevel::SkyReflections).
    bool SkyReflections = false;
    float ShadowDistance = 0.0f;
    float ShadowTexelWorld = 0.0f;  // a texel of the map in world units
};

/// What the sky program draws, linear; equal looks draw equal skies.
struct SkyLook {
    Vec3 Sky{0.0f}, Horizon{0.0f}, Ground{0.0f};
    float Exponent = 1.0f;
    Vec3 SunToward{0.0f, 1.0f, 0.0f}, SunColor{0.0f};
    Vec3 Fog{0.0f};
    float FogAmount = 0.0f;
    float CloudCover = 0.0f;
    bool Gamma2 = false;
    bool operator==(const SkyLook&) const = default;
};

struct PassStats {
    int DrawCalls = 0;
    int Instances = 0;
    long long Triangles = 0;
};

/// Wall-clock milliseconds of each part of frames drawn with pass timing on (GL finished at each boundary).
struct PassTimes {
    double Scene = 0;        // culling, hooks and batching on the CPU
    double Opaque = 0;       // clears and opaque meshes
    double Sky = 0;
    double Transparent = 0;
    double Ui = 0;           // the overlays
    double Post = 0;         // resolve and scaling to the window, the image effects included
    PostTimes Effects;       // the image effects' parts
    double Present = 0;
};

class GlRenderer {
public:
    bool Init();
    void Shutdown();

    /// Makes the buffer the screen's cameras draw into match: multisampled with `samples`, and
    /// `scale` times the window's size (0.25 to 1); with neither and no `effects`, the window itself.
    /// With `effects` its colour can be read by the image effects.
    void BeginScreenFrame(int width, int height, int samples, bool clear, float scale = 1.0f, bool effects = false);
    /// Resolves and scales that buffer into the window, through the image effects of `post` when given,
    /// and leaves the window bound at its full size.
    void FinishScreenFrame(const PostFrame* post = nullptr);
    /// Size of what the screen's cameras draw into this frame.
    int SceneWidth() const { return _sceneFbo ? _sceneWidth : _screenWidth; }
    int SceneHeight() const { return _sceneFbo ? _sceneHeight : _screenHeight; }
    /// Draws one camera; sorts `items` in place.
    PassStats Draw(const CameraPass& pass, std::vector<DrawItem>& items);
    /// Draws the depth of `casters` as the sun sees them (`viewProj`) into the shadow map, `size`
    /// texels a side; sorts `casters` in place. False (and no shadows) when the map cannot be made.
    bool DrawShadowMap(const Mat4& viewProj, int size, std::vector<DrawItem>& casters, PassStats& stats);

    /// Called before anything is drawn into the window, so a frame still waiting to be shown can be
    /// swapped first (see RenderSystem::EndFrame).
    void SetBeforeWindowDraw(std::function<void()> call) { _beforeWindowDraw = std::move(call); }
    /// Scale a picture drawn at a whole fraction of the window up by repeating its pixels (no effects).
    void SetSharpUpscale(bool on) { _sharpUpscale = on; }
    /// Open sky gets alpha 0 in this frame's picture, for the sun shafts to stream from.
    void SetMarkOpenSky(bool on) { _markOpenSky = on; }
    void SetGlowReadBack(bool on) { _post.SetGlowReadBack(on); }
    /// True when this frame's 3D is drawn into a buffer of its own, not into the window.
    bool DrawsOffscreen() const { return _sceneFbo != 0; }

    /// The window's pixels (RGBA, rows bottom to top).
    std::vector<std::uint8_t> ReadScreen(int width, int height) const;

    /// With `times`, every Mark waits for GL and adds the time since the previous mark to a slot.
    void SetPassTiming(PassTimes* times) { _times = times; }
    bool PassTiming() const { return _times != nullptr; }
    /// Adds the time since the last mark to `slot` (nullptr: only restarts the clock).
    void Mark(double PassTimes::*slot);

    /// The mesh program of a variant, built on first use; nullptr when it does not build.
    MeshProgram* Program(const MeshVariant& variant);

private:
    struct Run {
        std::size_t Begin, End;
    };
    void SetCameraUniforms(const MeshProgram& p, const CameraPass& pass);
    void DrawSky(const CameraPass& pass);
    static SkyLook LookOf(const CameraPass& pass);
    static void SetSkyUniforms(const SkyProgram& sky, const SkyLook& look);
    /// Redraws the environment cube when the pass's sky differs from the one it holds.
    void UpdateEnvironmentCube(const CameraPass& pass);
    void ReleaseEnvironmentCube();
    /// What a perspective view is cleared to where the sky's dome does not reach.
    Vec4 SkyBelowDome(const CameraPass& pass) const;
    bool BindTarget(const CameraPass& pass);
    float OpenSkyAlpha(const CameraPass& pass) const;
    std::size_t UploadInstances(const std::vector<DrawItem>& items);
    void DrawRuns(const CameraPass& pass, const std::vector<DrawItem>& items, std::size_t firstInstance,
                  std::size_t from, std::size_t to, PassStats& stats, bool& blending);

    std::unordered_map<unsigned, std::unique_ptr<MeshProgram>> _programs;
    SkyProgram _sky, _sky2;
    ShadowProgram _shadow;
    GLuint _shadowFbo = 0, _shadowMap = 0;
    int _shadowSize = 0;
    void ReleaseShadowMap();
    // The sky seen from the scene in six faces, for glass and paint to reflect; redrawn only
    // when the sky's look changes.
    GLuint _envFbo = 0, _envCube = 0;
    SkyLook _envLook;
    bool _envFailed = false;
    GLuint _emptyVao = 0;
    // Instance data streams into one of three pre-sized buffers per frame, each written
    // only where no draw of this frame has read yet, so nothing is allocated per draw.
    static constexpr int InstanceBuffers = 3;
    GLuint _instanceBuffers[InstanceBuffers] = {};
    std::size_t _instanceCapacity = 0;  // bytes, each
    int _instanceFrame = 0;
    std::size_t _instanceUsed = 0;  // bytes of the current buffer written this frame
    GLuint _white = 0, _black = 0;
    bool MakeSceneTarget(int width, int height, int samples, bool sampleable);
    void ReleaseSceneTarget();
    // What the screen's cameras draw into: a buffer of its own, as the window has no depth buffer
    // (0: the window, only if no such buffer can be made here).
    GLuint _sceneFbo = 0, _sceneColor = 0, _sceneDepth = 0;
    GLuint _resolveFbo = 0, _resolveColor = 0;  // multisampled and scaled: resolved here first
    // For the image effects: the texture that holds the picture (the scene buffer's own, or,
    // when that is multisampled, a resolved copy in _resolveFbo).
    GLuint _effectColor = 0;
    int _sceneSamples = 0, _sceneWidth = 0, _sceneHeight = 0;
    bool _sceneSampleable = false;
    bool _markOpenSky = false;
    // What the last frame asked for, so that a buffer made with less (no samples) is not remade every frame.
    struct SceneAsk {
        int Width = 0, Height = 0, Samples = -1;
        bool Sampleable = false;
        bool operator==(const SceneAsk&) const = default;
    } _sceneAsked;
    PostEffects _post;
    bool _postReady = false;
    bool _sharpUpscale = false;
    GLuint _nearestSampler = 0;
    int _screenWidth = 0, _screenHeight = 0;
    int _passSerial = 0;
    std::vector<DrawItem> _ordered;
    std::vector<Run> _runs;
    PassTimes* _times = nullptr;
    std::function<void()> _beforeWindowDraw;
    std::chrono::steady_clock::time_point _markTime;
};

}  // namespace Torvik::Render::detail
