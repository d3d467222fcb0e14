#pragma once
// The image effects of the screen's picture, run when the screen's cameras have drawn:
// sun shafts (sky round the sun blurred outward from it, in eighth-size buffers),
// bloom (a bright pass, then a chain of half-size blurs added back up), and colour
// grading (a curve per channel and a saturation), all three joined in the last
// full-size pass that also scales the picture to the window. Bloom and the shafts end
// added together, at their strengths, in one eighth-size buffer read with one tap. Each
// effect is its own set of shaders; the last pass is built for the effects in use only.
// On a software renderer every full-size pass and every filtered tap per pixel costs
// milliseconds, and so does each uniform the last pass reads for every pixel: the strengths
// are applied in the small buffers, the curves written into the code, and the small buffers
// take few taps. There the glow is read back, and the last pass is split: the whole window
// takes the plain copy, alpha and all, and the glow is blended onto it only in the squares
// it reaches, both on that renderer's fast path (which a pass adding the glow to the picture
// is not); the grading then reads the window's own pixels back, far cheaper for it than
// reading the picture's texture again. On a graphics card it is all one pass.

#include "platform/engine/Math.h"
#include "platform/render/ColorGrading.h"
#include "platform/render/detail/Gl.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Torvik::Render::detail {

/// What the effects of one frame need; an effect is off when its flag is.
struct PostFrame {
    bool Bloom = false;
    float BloomThreshold = 0.75f, BloomIntensity = 0.8f;
    int BloomIterations = 3;

    bool Shafts = false;
    Engine::Vec2 SunUv{0.5f};  // where the sun is on the picture, 0..1
    Engine::Vec3 ShaftColor{1.0f};  // tint times intensity, already faded by how far the sun is off the view
    float ShaftRadius = 0.45f, ShaftThreshold = 0.45f;
    bool ShaftDetail = true;  // two blur passes (one on the lowest levels)

    bool Grading = false;
    const GradingBends* Curves = nullptr;
    float Saturation = 1.0f;
    unsigned CurvesVersion = 0;  // the grading's Version(): the last pass is rebuilt when it changes

    bool Any() const { return Bloom || Shafts || Grading; }
};

/// Wall-clock milliseconds of the effects' parts when asked for (GL finished after each part).
struct PostTimes {
    double Bloom = 0;      // bright pass and the blur chain down and up
    double Shafts = 0;     // sun mask and radial blurs
    double Composite = 0;  // the last full-size pass into the window
};

class PostEffects {
public:
    bool Init();
    void Release();
    /// On (where the CPU draws every pixel): the glow is read back each frame and only blended onto
    /// the squares it reaches, and the grading reads the window back. Off: all in one last pass.
    void SetGlowReadBack(bool on) { _glowReadBack = on; }
    /// Draws `color` (`width` × `height`; alpha 0 where the sky is open) through the frame's effects
    /// into the window's framebuffer at its full `outWidth` × `outHeight`.
    /// With `times`, each part's time is added to its slot.
    void Run(const PostFrame& frame, GLuint color, int width, int height, int outWidth, int outHeight,
             PostTimes* times = nullptr);

private:
    struct Target {
        GLuint Fbo = 0, Texture = 0;
        int Width = 0, Height = 0;
        bool WindowOrder = false;  // held in the window's byte order
    };
    /// `windowOrder` for a buffer the software renderer's fast path reads; the others are read
    /// faster by its arithmetic passes held as the usual eight-bit RGBA.
    void Resize(Target& t, int width, int height, GLenum filter = GL_LINEAR, bool windowOrder = false);
    static void Free(Target& t);
    void DrawInto(const Target& t);
    /// The last pass's program; `rects` for one drawn as rectangles (any effect on), not one triangle.
    GLuint Composite(const PostFrame& frame, bool scaled, bool glow, bool rects);
    /// The grading of the window's own pixels (0 when it cannot be built here).
    GLuint GradeWindow(const PostFrame& frame);
    /// The glow's pixels, into `_glowPixels`.
    void ReadGlow(const Target& glow);

    GLuint _vao = 0;
    GLuint _bright = 0, _brightMask = 0, _down = 0, _up = 0, _mask = 0, _radial = 0, _radialTint = 0;
    GLuint _glowAdd = 0;  // the glow alone, blended onto the window's plain copy
    GLuint _pair = 0, _pairGlow = 0, _pairMask = 0;  // the glow and the sun's mask drawn at once
    struct Last {
        GLuint Program = 0;
        unsigned CurvesVersion = 0;  // what a grading one was built with
    };
    Last _composite[16];  // by what it does: adds the glow 1, scales 2, grades 4, drawn as rectangles 8
    Last _gradeWindow;
    bool _windowFetch = false;  // shaders here may read the pixel they write
    Target _bloom[6];    // [0] holds the glow: bloom and the shafts, at their strengths
    Target _shafts[2];

    // Window pixels per side of the squares the last pass is cut into by whether the glow reaches them.
    static constexpr int RectTile = 32;
    GLuint _rectsVao = 0, _rectsVbo = 0;
    std::vector<std::uint8_t> _glowPixels;
    std::vector<float> _corners, _rest;  // the last pass's rectangles (two floats per corner): the glow's, then the rest
    bool _glowReadBack = true;
};

/// Glow at or below this (of 255) in every channel is left out where the last pass finds no
/// brighter glow: too faint to see, it would otherwise spread the glow's reads over most of the
/// window (a wide bloom's or the sun shafts' long tail).
constexpr std::uint8_t GlowFloor = 2;

/// The window (`outW` × `outH`) cut into squares of `tile` pixels, in rectangles as two triangles
/// (window shares 0..1, two floats per corner): into `lit` the runs of squares whose pixels read a
/// texel of the glow (`gw` × `gh`, bottom row first, rgba) above `GlowFloor` when they sample it
/// filtered, into `rest` the others. Every pixel lies in exactly one of them.
void GlowRects(const std::uint8_t* rgba, int gw, int gh, int outW, int outH, int tile, std::vector<float>& lit,
               std::vector<float>& rest);

/// The grading's part of the last pass: `c` (0..1 per channel) through `curves`, then `saturation`.
std::string GradingCode(const GradingBends& curves, float saturation);

}  // namespace Torvik::Render::detail
