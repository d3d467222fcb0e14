#pragma once
// The image effects of the screen's picture, run when the screen's cameras have drawn:
// sun shafts (sky round the sun blurred outward from it, in quarter-size buffers),
// bloom (a bright pass, then a chain of half-size blurs added back up), and colour
// grading (a 3D table lookup), all three joined in one last full-size pass that also
// scales the picture to the window. Each effect is its own set of shaders; the last
// pass is built for the effects in use only.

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
    const std::vector<float>* Table = nullptr;  // RGB triples, TableSize³
    int TableSize = 0;
    const void* TableOwner = nullptr;
    unsigned TableVersion = 0;

    bool Any() const { return Bloom || Shafts || Grading; }
};

class PostEffects {
public:
    bool Init();
    void Release();
    /// Draws `color` (`width` × `height`; alpha 0 where the sky is open) through the frame's effects
    /// into the window's framebuffer at its full `outWidth` × `outHeight`.
    void Run(const PostFrame& frame, GLuint color, int width, int height, int outWidth, int outHeight);

private:
    struct Target {
        GLuint Fbo = 0, Texture = 0;
        int Width = 0, Height = 0;
    };
    static void Resize(Target& t, int width, int height);
    static void Free(Target& t);
    void DrawInto(const Target& t);
    GLuint Composite(const PostFrame& frame);

    GLuint _vao = 0;
    GLuint _bright = 0, _down = 0, _up = 0, _mask = 0, _radial = 0;
    GLuint _composite[8] = {};  // by effects in use: bloom 1, shafts 2, grading 4
    Target _bloom[6];
    Target _shafts[2];
    GLuint _table = 0;
    const void* _tableOwner = nullptr;
    unsigned _tableVersion = 0;
};

}  // namespace Torvik::Render::detail
