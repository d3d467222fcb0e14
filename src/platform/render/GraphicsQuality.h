#pragma once
// Engine-wide quality choices; they keep their values across scene changes.
// The renderer reads them every frame: the sync count goes to the window's swap
// interval, the sample count to the screen's multisample buffer, the texture
// limit to every texture's first mipmap level, and a pixel light count of 0 makes
// the sun light per vertex. What else a level changes in the drawing is a field of
// its own below, so a new look is a new field and a value per level, not a test of
// the level's index.

#include <string>
#include <vector>

namespace Torvik::Render {

struct QualityLevel {
    std::string Name;
    int PixelLightCount = 1;
    int AntiAliasing = 0;
    int VSyncCount = 1;
    int MasterTextureLimit = 0;
    /// Highlights on glossy surfaces (only where the light is per pixel).
    bool Specular = true;
    /// Gamma 2.2 by pow; off: gamma 2 (a square and a square root), far cheaper per pixel
    /// and within a few levels of it.
    bool ExactGamma = true;
    /// Multiplies how large a mesh looks when its level of detail is picked: below 1 the
    /// coarser stand-ins come sooner.
    float LodBias = 1.0f;
    /// Meshes whose bounding sphere covers less than this share of the view's height are
    /// left out (0: none).
    float CullScreenHeight = 0.0f;
    /// Share of each particle system's pool that is used (1: all of it).
    float ParticleShare = 1.0f;
    /// Side of the sun's shadow map in texels; 0: no shadow map (cars keep a blob shadow under them).
    int ShadowMapSize = 0;
    /// How far from the eye the sun's shadows reach, in world units.
    float ShadowDistance = 60.0f;
    /// Shadow edges: 0 one plain lookup (hard, cheapest), 1 one filtered lookup (a 2x2 blend),
    /// 2 four filtered lookups (soft).
    int ShadowFilter = 0;
    /// Clouds drawn in the sky.
    bool Clouds = true;
    /// Glass and paint mirror the sky and paint shows its clear coat's highlight (lit per pixel only).
    bool SkyReflections = true;
    /// The generated surfaces' textures sampled; off: each face takes its surface's mean colour
    /// (no texture lookup per pixel, which is dear in a software renderer).
    bool SurfaceTextures = true;
    /// The most of the window's width and height the 3D is drawn at before it is scaled up
    /// (the UI stays sharp); the render scale setting and a target frame time lower it further.
    float RenderScale = 1.0f;
    /// Multiplies the LOD bias for the merged still scenery (renderers marked `Scenery`): below 1
    /// the far city takes its coarser stand-ins sooner, while the cars keep their detail.
    float SceneryLodBias = 1.0f;
    /// A picture drawn at a whole fraction of the window (a half, a third) is scaled up by repeating
    /// its pixels, not filtered: sharper steps for half the cost, as filtering every window pixel
    /// costs a software renderer a quarter of a frame at 1280x720. Without image effects only.
    bool SharpUpscale = false;
    /// Merged scenery hidden behind the solid boxes of the scenery in view (buildings behind the
    /// street's buildings) is left out before it reaches GL.
    bool OcclusionCulling = true;
};

class GraphicsQuality {
public:
    /// The named levels, lowest first: Very Low, Low, Medium, High, Very High, Ultra.
    static const std::vector<QualityLevel>& Levels();
    static std::vector<std::string> Names();
    /// Replaces the levels (project data); the current level is clamped into the new list.
    static void SetLevels(std::vector<QualityLevel> levels);
    /// The level a new player starts at: "Medium", or where the CPU draws every pixel (a software
    /// renderer) "Low", the best that holds the frame rate there: per-vertex light, no shadow map.
    /// A level the player chose replaces it.
    static int StartingLevel(bool softwareRenderer);
    static int Level();
    /// The level in use (its drawing fields; the engine-wide values below may have been changed one by one since).
    static const QualityLevel& Current();
    /// Takes the level's values; the sample count (new buffers) only with `applyExpensiveChanges`.
    /// An index outside the list is ignored.
    static void SetLevel(int index, bool applyExpensiveChanges = true);

    /// 0: no vertical sync; 1: every vertical blank; 2: every second one.
    static int VSyncCount();
    static void SetVSyncCount(int count);
    /// Multisample count of the screen: 0 (off), 2, 4 or 8; other values are rounded down to one of these.
    static int AntiAliasing();
    static void SetAntiAliasing(int samples);
    /// 0: full-resolution textures; each step drops one mipmap level.
    static int MasterTextureLimit();
    static void SetMasterTextureLimit(int limit);
    static int PixelLightCount();
    static void SetPixelLightCount(int count);
    /// Share of the window's width and height the 3D is drawn at (0.25 to 1), then scaled up;
    /// the UI is always drawn at the window's own size. With a target frame time, the most it may reach.
    static float RenderScale();
    static void SetRenderScale(float scale);
    /// Above 0, the 3D's scale follows the frame time to hold this many milliseconds (see DynamicResolution).
    static double TargetFrameMs();
    static void SetTargetFrameMs(double ms);

    /// Back to the built-in levels at "Medium" (tests).
    static void Reset();
};

}  // namespace Torvik::Render
