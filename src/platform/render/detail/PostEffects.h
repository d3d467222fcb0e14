#pragma once
// The image effects of the screen's picture, run when the screen's cameras have drawn:
// sun shafts (sky round the sun blurred outward from it, in quarter-size buffers),
// bloom (a bright pass, then a chain of half-size blurs added back up), and colour
// grading (a curve per channel and a saturation), all three joined in one last
// full-size pass that also scales the picture to the window. Bloom and the shafts end
// in one quarter-size buffer (rgb and alpha), read with one tap. Each effect is its own
// set of shaders; the last pass is built for the effects in use only. On the software
// rasteriser every full-size pass and every filtered tap per pixel costs milliseconds,
// so there is one full-size pass, and the small buffers take few taps.

#include "platform/engine/Math.h"
#include "platform/render/detail/Gl.h"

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
    const std::vector<float>* Table = nullptr;  // RGB triples: each channel's curve at TableSize even steps
    int TableSize = 0;
    float Saturation = 1.0f;
    const void* TableOwner = nullptr;
    unsigned TableVersion = 0;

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
    /// Draws `color` (`width` × `height`; alpha 0 where the sky is open) through the frame's effects
    /// into the window's framebuffer at its full `outWidth` × `outHeight`.
    /// With `times`, each part's time is added to its slot.
    void Run(const PostFrame& frame, GLuint color, int width, int height, int outWidth, int outHeight,
             PostTimes* times = nullptr);

private:
    struct Target {
        GLuint Fbo = 0, Texture = 0;
        int Width = 0, Height = 0;
    };
    static void Resize(Target& t, int width, int height, GLenum filter = GL_LINEAR);
    static void Free(Target& t);
    void DrawInto(const Target& t);
    GLuint Composite(const PostFrame& frame, bool scaled);

    GLuint _vao = 0;
    GLuint _bright = 0, _brightMask = 0, _down = 0, _up = 0, _mask = 0, _radial = 0;
    GLuint _pair = 0, _pairGlow = 0, _pairMask = 0;  // the glow and the sun's mask drawn at once
    GLuint _composite[16] = {};  // by effects in use: bloom 1, shafts 2, grading 4; scaled 8
    Target _bloom[6];            // [0] holds the glow: bloom in rgb, the shafts in alpha
    Target _shafts[2];
    GLuint _table = 0;
    const void* _tableOwner = nullptr;
    unsigned _tableVersion = 0;
};

}  // namespace Torvik::Render::detail
