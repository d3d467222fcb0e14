#include "platform/render/detail/PostEffects.h"

#include "platform/render/detail/Shaders.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

namespace Torvik::Render::detail {

namespace {

// One triangle over the whole target; v_Uv runs 0..1 across it.
const char* const FullScreenVertex = R"(
precision highp float;
out vec2 v_Uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_Uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The passes that read the picture, at an eighth of its size; built as the bright pass
// (BRIGHT), the sun's mask (MASK) or both at once into two buffers when bloom and the shafts
// are both on, as reading the full-size picture is what these passes cost most. Four filtered
// taps, each the mean of 2x2 pixels, spread evenly over the 8x8 under a texel: a quarter of
// the picture, as many reads as one tap for each texel of a quarter-size buffer.
//
// Bright: keeps the pixels brighter than the threshold whole (the picture is low range: taking
// only the excess would leave almost nothing to glow), with a soft edge so the glow fades in.
// Brightness is luminance, so a saturated red car does not glow as a white light does.
//
// Mask: the light that may stream, open sky near the sun. Alpha 0 marks the sky nothing is
// drawn in front of (the renderer writes it so), which spares reading the depth buffer.
const char* const SourceFragment = R"(
precision highp float;
in vec2 v_Uv;
uniform sampler2D u_Source;
uniform vec2 u_Texel;  // of the source
#ifdef BRIGHT
uniform float u_Threshold;
layout(location = 0) out vec4 o_Color;
vec3 Bright(vec4 c) {
    float b = dot(c.rgb, vec3(0.2126, 0.7152, 0.0722));
    return c.rgb * smoothstep(u_Threshold - 0.05, u_Threshold + 0.05, b);
}
#endif
#ifdef MASK
uniform vec2 u_SunUv;
uniform float u_Aspect;
uniform float u_Radius;
uniform float u_SkyThreshold;
#ifdef BRIGHT
layout(location = 1) out vec4 o_Mask;
#else
layout(location = 0) out vec4 o_Mask;
#endif
float Sky(vec4 c) {
    return (1.0 - c.a) * max(max(c.r, max(c.g, c.b)) - u_SkyThreshold, 0.0);
}
#endif
void main() {
    vec2 h = u_Texel * 2.0;
    vec4 a = texture(u_Source, v_Uv - h), b = texture(u_Source, v_Uv + vec2(h.x, -h.y));
    vec4 c = texture(u_Source, v_Uv + vec2(-h.x, h.y)), d = texture(u_Source, v_Uv + h);
#ifdef BRIGHT
    o_Color = vec4((Bright(a) + Bright(b) + Bright(c) + Bright(d)) * 0.25, 1.0);
#endif
#ifdef MASK
    float near = clamp(1.0 - length((v_Uv - u_SunUv) * vec2(u_Aspect, 1.0)) / u_Radius, 0.0, 1.0);
    o_Mask = vec4(near * near * (Sky(a) + Sky(b) + Sky(c) + Sky(d)) * 0.25 / (1.0 - u_SkyThreshold));
#endif
}
)";

// Half size: four bilinear taps round the centre and the centre itself.
const char* const DownFragment = R"(
precision highp float;
in vec2 v_Uv;
uniform sampler2D u_Source;
uniform vec2 u_Texel;  // of the source
layout(location = 0) out vec4 o_Color;
void main() {
    vec2 h = u_Texel;
    vec3 s = texture(u_Source, v_Uv).rgb * 4.0;
    s += texture(u_Source, v_Uv - h).rgb + texture(u_Source, v_Uv + h).rgb;
    s += texture(u_Source, v_Uv + vec2(h.x, -h.y)).rgb + texture(u_Source, v_Uv - vec2(h.x, -h.y)).rgb;
    o_Color = vec4(s / 8.0, 1.0);
}
)";

// Double size, added onto what the bigger level already holds: four filtered taps on the
// diagonals, as far out (0.577 texels) as spreads the glow as widely as a tent of eight taps
// (the same second moment), at half the lookups.
const char* const UpFragment = R"(
precision highp float;
in vec2 v_Uv;
uniform sampler2D u_Source;
uniform vec2 u_Texel;  // of the source
layout(location = 0) out vec4 o_Color;
void main() {
    vec2 h = u_Texel * 0.57735;
    vec3 s = texture(u_Source, v_Uv + h).rgb + texture(u_Source, v_Uv - h).rgb;
    s += texture(u_Source, v_Uv + vec2(h.x, -h.y)).rgb + texture(u_Source, v_Uv + vec2(-h.x, h.y)).rgb;
    o_Color = vec4(s * 0.25, 1.0);
}
)";

// Averages toward the sun; two passes of different reach give many more taps than either.
// The light is one grey level until the last pass (TINT), which gives it its colour and
// strength and adds it to the bloom's glow, so the last full-size pass reads both in one tap.
const char* const RadialFragment = R"(
precision highp float;
in vec2 v_Uv;
uniform sampler2D u_Source;
uniform vec2 u_SunUv;
uniform float u_Reach;  // share of the way to the sun covered
#ifdef TINT
uniform vec3 u_Color;
#endif
layout(location = 0) out vec4 o_Color;
const int Taps = 8;
void main() {
    vec2 step = (u_SunUv - v_Uv) * (u_Reach / float(Taps));
    vec2 p = v_Uv;
    float s = 0.0;
    for (int i = 0; i < Taps; ++i) {
        s += texture(u_Source, p).r;
        p += step;
    }
#ifdef TINT
    o_Color = vec4(u_Color * (s / float(Taps)), 1.0);
#else
    o_Color = vec4(s / float(Taps));
#endif
}
)";

// The last pass's rectangles (window shares 0..1) when the effects are on: the parts of the window
// the glow reaches and the parts it does not are drawn by two programs, in one pass.
const char* const CompositeVertex = R"(
precision highp float;
#ifdef RECTS
layout(location = 0) in vec2 a_Corner;
#endif
out vec2 v_Uv;
void main() {
#ifdef RECTS
    vec2 p = a_Corner;
#else
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
#endif
    v_Uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The one full-size pass: the picture, plus the glow (bloom and the sun shafts at their
// strengths, one eighth-size buffer), through the grading. Reading the picture pixel for
// pixel when it is not scaled spares the filtering, which costs the software rasteriser much.
// It reads no uniforms: the grading's curves and saturation are written into its code, and
// the window's 8-bit channels clamp what it writes.
const char* const CompositeFragment = R"(
precision highp float;
in vec2 v_Uv;
uniform sampler2D u_Source;
#ifdef GLOW
uniform sampler2D u_Glow;
#endif
layout(location = 0) out vec4 o_Color;
void main() {
#ifdef PLAIN
    // Whole: rebuilding the texel with alpha 1 puts a software renderer's fast path's channels out of order.
    o_Color = texture(u_Source, v_Uv);
#else
#ifdef SCALED
    vec3 c = texture(u_Source, v_Uv).rgb;
#else
    vec3 c = texelFetch(u_Source, ivec2(gl_FragCoord.xy), 0).rgb;
#endif
#ifdef GLOW
    c += texture(u_Glow, v_Uv).rgb;
#endif
#if defined(GRADING) && defined(GLOW)
    c = min(c, vec3(1.0));
#endif
    //GRADING
    o_Color = vec4(c, 1.0);
#endif
}
)";

// The glow alone, added onto the window's plain copy of the picture by blending where it reaches:
// a shader that only samples at an interpolated coordinate is one a software renderer runs on its
// fast path, blending and filtering included, at a fraction of what the full last pass costs there.
const char* const GlowAddFragment = R"(
precision highp float;
in vec2 v_Uv;
uniform sampler2D u_Glow;
layout(location = 0) out vec4 o_Color;
void main() { o_Color = texture(u_Glow, v_Uv); }
)";

// The grading of the window's own pixels, the picture (and glow) already copied there: reading
// the pixel it writes costs a software renderer about a quarter of what reading the picture's
// texture pixel for pixel does (1.5 ms against 5.5 at 1280x720 on two cores).
const char* const GradeWindowFragment = R"(
#extension GL_EXT_shader_framebuffer_fetch : require
precision highp float;
layout(location = 0) inout vec4 o_Color;
void main() {
    vec3 c = o_Color.rgb;
    // Never true, but it keeps a grading made of multiplies only (the identity, say) off the software
    // renderer's fast path for bare copies, which cannot read the window back and fails to build it.
    if (gl_FragCoord.x < 0.0) c = vec3(0.0);
    //GRADING
    o_Color = vec4(c, 1.0);
}
)";

// A float as GLSL reads it: always with a point or an exponent.
std::string Literal(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    std::string s = text;
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return "(" + s + ")";
}

GLint U(GLuint p, const char* name) { return glGetUniformLocation(p, name); }

void Bind(int unit, GLenum kind, GLuint texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(kind, texture);
}

}  // namespace

bool PostEffects::Init() {
    _bright = BuildProgram("Effects/BrightPass", "#define BRIGHT\n", FullScreenVertex, SourceFragment);
    _brightMask = BuildProgram("Effects/BrightPassAndSunMask", "#define BRIGHT\n#define MASK\n", FullScreenVertex, SourceFragment);
    _down = BuildProgram("Effects/Downsample", "", FullScreenVertex, DownFragment);
    _up = BuildProgram("Effects/Upsample", "", FullScreenVertex, UpFragment);
    _mask = BuildProgram("Effects/SunMask", "#define MASK\n", FullScreenVertex, SourceFragment);
    glGenFramebuffers(1, &_pair);
    _radial = BuildProgram("Effects/RadialBlur", "", FullScreenVertex, RadialFragment);
    _radialTint = BuildProgram("Effects/RadialBlurTinted", "#define TINT\n", FullScreenVertex, RadialFragment);
    _glowAdd = BuildProgram("Effects/GlowAdded", "#define RECTS\n", CompositeVertex, GlowAddFragment);
    if (_glowAdd) {
        glUseProgram(_glowAdd);
        glUniform1i(U(_glowAdd, "u_Glow"), 1);
    }
    glGenVertexArrays(1, &_vao);
    glGenVertexArrays(1, &_rectsVao);
    glGenBuffers(1, &_rectsVbo);
    glBindVertexArray(_rectsVao);
    glBindBuffer(GL_ARRAY_BUFFER, _rectsVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    GLint extensions = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &extensions);
    _windowFetch = false;
    for (GLint i = 0; i < extensions; ++i)
        if (const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i))))
            _windowFetch = _windowFetch || std::string_view(name) == "GL_EXT_shader_framebuffer_fetch";
    return _bright && _brightMask && _down && _up && _mask && _radial && _radialTint && _glowAdd;
}

void PostEffects::Release() {
    if (GlGeneration()) {
        for (GLuint* p : {&_bright, &_brightMask, &_down, &_up, &_mask, &_radial, &_radialTint, &_glowAdd})
            if (*p) glDeleteProgram(*p);
        if (_pair) glDeleteFramebuffers(1, &_pair);
        for (Last& l : _composite)
            if (l.Program) glDeleteProgram(l.Program);
        if (_gradeWindow.Program) glDeleteProgram(_gradeWindow.Program);
        if (_vao) glDeleteVertexArrays(1, &_vao);
        if (_rectsVao) glDeleteVertexArrays(1, &_rectsVao);
        if (_rectsVbo) glDeleteBuffers(1, &_rectsVbo);
    }
    _rectsVao = _rectsVbo = 0;
    for (GLuint* p : {&_bright, &_brightMask, &_down, &_up, &_mask, &_radial, &_radialTint, &_glowAdd, &_vao, &_pair})
        *p = 0;
    _pairGlow = _pairMask = 0;
    for (Last& l : _composite) l = {};
    _gradeWindow = {};
    for (Target& t : _bloom) Free(t);
    for (Target& t : _shafts) Free(t);
}

void PostEffects::Free(Target& t) {
    if (GlGeneration()) {
        if (t.Fbo) glDeleteFramebuffers(1, &t.Fbo);
        if (t.Texture) glDeleteTextures(1, &t.Texture);
    }
    t = {};
}

void PostEffects::Resize(Target& t, int width, int height, GLenum filter, bool windowOrder) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (t.Fbo && t.Width == width && t.Height == height && t.WindowOrder == windowOrder) return;
    Free(t);
    // A new texture may get the old one's name: the pair's buffer must attach it again regardless.
    _pairGlow = _pairMask = 0;
    glGenTextures(1, &t.Texture);
    glBindTexture(GL_TEXTURE_2D, t.Texture);
    // Unsized with the window's byte order: the software renderer's fast path only reads textures held so.
    if (windowOrder) glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    else glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &t.Fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.Fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.Texture, 0);
    t.Width = width;
    t.Height = height;
    t.WindowOrder = windowOrder;
}

void PostEffects::DrawInto(const Target& t) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.Fbo);
    glViewport(0, 0, t.Width, t.Height);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

std::string GradingCode(const GradingBends& curves, float saturation) {
    std::string code = "    c = vec3(";
    for (int i = 0; i < 3; ++i) {
        const GradingBends::Channel& ch = curves.Channels[static_cast<size_t>(i)];
        const std::string x = std::string("c.") + "rgb"[i];
        code += (i ? ",\n             " : "") + Literal(ch.Base) + " + " + Literal(ch.Slope) + " * " + x;
        for (const Engine::Vec2& b : ch.Bends)
            code += " + " + Literal(b.y) + " * max(" + x + " - " + Literal(b.x) + ", 0.0)";
    }
    code += ");\n";
    if (saturation != 1.0f) {
        // luma + (c - luma) * s, with the luma's share folded into its weights.
        const float keep = 1.0f - saturation;
        code += "    c = c * " + Literal(saturation) + " + vec3(dot(c, vec3(" + Literal(0.2126f * keep) + ", " +
                Literal(0.7152f * keep) + ", " + Literal(0.0722f * keep) + ")));\n";
    }
    return code;
}

namespace {

// `fragment` with the frame's grading written in at its marker.
std::string Graded(const char* fragment, const PostFrame& f) {
    std::string code = fragment;
    const std::string marker = "    //GRADING\n";
    code.replace(code.find(marker), marker.size(), GradingCode(f.Curves ? *f.Curves : GradingBends{}, f.Saturation));
    return code;
}

}  // namespace

GLuint PostEffects::GradeWindow(const PostFrame& f) {
    Last& last = _gradeWindow;
    if (last.Program && last.CurvesVersion != f.CurvesVersion) {
        glDeleteProgram(last.Program);
        last = {};
    }
    if (!last.Program) {
        last.Program = BuildProgram("Effects/GradeWindow", "#define RECTS\n", CompositeVertex, Graded(GradeWindowFragment, f).c_str());
        // Built once: if it cannot be, the grading goes back into the one last pass for good.
        if (!last.Program) _windowFetch = false;
        last.CurvesVersion = f.CurvesVersion;
    }
    return last.Program;
}

GLuint PostEffects::Composite(const PostFrame& f, bool scaled, bool glow, bool rects) {
    // A plain copy samples at the interpolated coordinate, scaled or not (its sampler decides nearest
    // or filtered): a software renderer only takes its fast path for a shader that does no more.
    // So is what the glow does not reach when nothing is graded.
    const bool plain = !glow && !f.Grading;
    if (plain) scaled = true;
    Last& last = _composite[(glow ? 1 : 0) | (scaled ? 2 : 0) | (f.Grading ? 4 : 0) | (rects ? 8 : 0)];
    if (last.Program && f.Grading && last.CurvesVersion != f.CurvesVersion) {
        glDeleteProgram(last.Program);
        last = {};
    }
    if (!last.Program) {
        std::string defines;
        if (glow) defines += "#define GLOW\n";
        if (f.Grading) defines += "#define GRADING\n";
        if (scaled) defines += "#define SCALED\n";
        if (plain) defines += "#define PLAIN\n";
        if (rects) defines += "#define RECTS\n";
        const std::string fragment = f.Grading ? Graded(CompositeFragment, f) : CompositeFragment;
        last.Program = BuildProgram("Effects/Composite", defines, CompositeVertex, fragment.c_str());
        if (!last.Program) return 0;
        last.CurvesVersion = f.CurvesVersion;
        glUseProgram(last.Program);
        glUniform1i(U(last.Program, "u_Source"), 0);
        glUniform1i(U(last.Program, "u_Glow"), 1);
    }
    return last.Program;
}

void PostEffects::ReadGlow(const Target& glow) {
    _glowPixels.resize(static_cast<size_t>(glow.Width) * glow.Height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, glow.Fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // In the order it is held in, unconverted: what is read of it is the brightest channel of three.
    glReadPixels(0, 0, glow.Width, glow.Height, glow.WindowOrder ? GL_BGRA : GL_RGBA, GL_UNSIGNED_BYTE, _glowPixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

void GlowRects(const std::uint8_t* rgba, int gw, int gh, int outW, int outH, int tile, std::vector<float>& lit,
               std::vector<float>& rest) {
    lit.clear();
    rest.clear();
    auto rect = [](std::vector<float>& into, float x0, float y0, float x1, float y1) {
        for (float v : {x0, y0, x1, y0, x0, y1, x1, y0, x1, y1, x0, y1}) into.push_back(v);
    };
    // The texels a run of window pixels [a, b) reads filtered: the two either side of each pixel's centre.
    auto texels = [](int a, int b, int out, int size) {
        auto at = [&](int pixel) { return static_cast<int>(std::floor((pixel + 0.5) * size / out - 0.5)); };
        return std::pair(std::clamp(at(a), 0, size - 1), std::clamp(at(b - 1) + 1, 0, size - 1));
    };
    auto any = [&](std::pair<int, int> xs, std::pair<int, int> ys) {
        for (int y = ys.first; y <= ys.second; ++y) {
            const std::uint8_t* row = rgba + static_cast<size_t>(y) * gw * 4;
            for (int x = xs.first; x <= xs.second; ++x)
                if (std::max({row[x * 4], row[x * 4 + 1], row[x * 4 + 2]}) > GlowFloor) return true;
        }
        return false;
    };
    for (int y0 = 0; y0 < outH; y0 += tile) {
        const int y1 = std::min(outH, y0 + tile);
        const auto ys = texels(y0, y1, outH, gh);
        auto emit = [&](int x0, int x1, bool on) {
            rect(on ? lit : rest, static_cast<float>(x0) / outW, static_cast<float>(y0) / outH, static_cast<float>(x1) / outW,
                 static_cast<float>(y1) / outH);
        };
        // Runs of squares alike along the row, one rectangle each.
        int runStart = 0;
        bool runLit = false;
        for (int x0 = 0; x0 < outW; x0 += tile) {
            const bool on = any(texels(x0, std::min(outW, x0 + tile), outW, gw), ys);
            if (x0 > 0 && on != runLit) {
                emit(runStart, x0, runLit);
                runStart = x0;
            }
            runLit = on;
        }
        emit(runStart, outW, runLit);
    }
}

void PostEffects::Run(const PostFrame& f, GLuint color, int w, int h, int outW, int outH, PostTimes* times) {
    auto last = std::chrono::steady_clock::now();
    auto mark = [&](double PostTimes::*slot) {
        if (!times) return;
        glFinish();
        auto now = std::chrono::steady_clock::now();
        if (slot) times->*slot += std::chrono::duration<double, std::milli>(now - last).count();
        last = now;
    };
    mark(nullptr);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(_vao);

    // The glow buffer: bloom in rgb, the sun shafts in alpha.
    Target& glow = _bloom[0];
    // On the software renderer the whole window takes the plain copy, the glow is blended onto it where it
    // reaches and the grading, if any, reads the window back: the first two on its fast path, which a pass
    // that reads the picture and adds or grades is not. Without reading the window back, grading is done
    // in one last pass with the rest.
    const bool split = _glowReadBack && (!f.Grading || (_windowFetch && GradeWindow(f)));
    const bool added = (f.Bloom || f.Shafts) && split;
    if (f.Bloom || f.Shafts) Resize(glow, w / 8, h / 8, GL_LINEAR, added);
    if (f.Shafts) {
        // The radial taps lie many texels apart, so filtering them adds nothing to the blur but cost.
        Resize(_shafts[0], w / 8, h / 8, GL_NEAREST);
        if (f.ShaftDetail) Resize(_shafts[1], w / 8, h / 8, GL_NEAREST);
    }
    auto maskUniforms = [&](GLuint p) {
        glUniform2f(U(p, "u_Texel"), 1.0f / w, 1.0f / h);
        glUniform2f(U(p, "u_SunUv"), f.SunUv.x, f.SunUv.y);
        glUniform1f(U(p, "u_Aspect"), static_cast<float>(w) / std::max(1, h));
        glUniform1f(U(p, "u_Radius"), f.ShaftRadius);
        glUniform1f(U(p, "u_SkyThreshold"), f.ShaftThreshold);
    };
    // With both on, the bright pass writes the sun's mask too, from the same reads of the picture.
    const bool together = f.Bloom && f.Shafts;
    if (f.Bloom) {
        // Each iteration halves the buffer and widens the glow, the first from a quarter of the
        // picture's size to the eighth the bright pass writes; one iteration blurs that eighth once
        // more without halving it. The glow is the sum of the levels, at the bloom's strength divided
        // by their count so that it means the same at any count.
        const int levels = std::clamp(f.BloomIterations, 1, 5), blurs = std::max(1, levels - 1);
        const float strength = f.BloomIntensity / static_cast<float>(levels);
        for (int k = 1; k <= blurs; ++k) {
            const int halve = levels > 1 ? 2 : 1;
            Resize(_bloom[k], _bloom[k - 1].Width / halve, _bloom[k - 1].Height / halve);
        }
        GLuint bright = together ? _brightMask : _bright;
        glUseProgram(bright);
        glUniform1i(U(bright, "u_Source"), 0);
        glUniform1f(U(bright, "u_Threshold"), f.BloomThreshold);
        glUniform2f(U(bright, "u_Texel"), 1.0f / w, 1.0f / h);
        Bind(0, GL_TEXTURE_2D, color);
        if (together) {
            maskUniforms(bright);
            glBindFramebuffer(GL_FRAMEBUFFER, _pair);
            if (_pairGlow != glow.Texture || _pairMask != _shafts[0].Texture) {
                glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, glow.Texture, 0);
                glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, _shafts[0].Texture, 0);
                const GLenum both[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
                glDrawBuffers(2, both);
                _pairGlow = glow.Texture;
                _pairMask = _shafts[0].Texture;
            }
            glViewport(0, 0, glow.Width, glow.Height);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        } else {
            DrawInto(glow);
        }
        glUseProgram(_down);
        glUniform1i(U(_down, "u_Source"), 0);
        for (int k = 1; k <= blurs; ++k) {
            glUniform2f(U(_down, "u_Texel"), 1.0f / _bloom[k - 1].Width, 1.0f / _bloom[k - 1].Height);
            Bind(0, GL_TEXTURE_2D, _bloom[k - 1].Texture);
            DrawInto(_bloom[k]);
        }
        // Back up, each level adding its widened glow to the one above: every width of glow stays in the sum.
        glUseProgram(_up);
        glUniform1i(U(_up, "u_Source"), 0);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        // The last step scales the sum as it makes it.
        glBlendColor(strength, strength, strength, strength);
        for (int k = blurs; k >= 1; --k) {
            if (k == 1) glBlendFunc(GL_CONSTANT_COLOR, GL_CONSTANT_COLOR);
            glUniform2f(U(_up, "u_Texel"), 1.0f / _bloom[k].Width, 1.0f / _bloom[k].Height);
            Bind(0, GL_TEXTURE_2D, _bloom[k].Texture);
            DrawInto(_bloom[k - 1]);
        }
        glDisable(GL_BLEND);
        mark(&PostTimes::Bloom);
    }

    if (f.Shafts) {
        if (!together) {
            glUseProgram(_mask);
            glUniform1i(U(_mask, "u_Source"), 0);
            maskUniforms(_mask);
            Bind(0, GL_TEXTURE_2D, color);
            DrawInto(_shafts[0]);
        }
        if (f.ShaftDetail) {
            glUseProgram(_radial);
            glUniform1i(U(_radial, "u_Source"), 0);
            glUniform2f(U(_radial, "u_SunUv"), f.SunUv.x, f.SunUv.y);
            glUniform1f(U(_radial, "u_Reach"), 0.35f);
            Bind(0, GL_TEXTURE_2D, _shafts[0].Texture);
            DrawInto(_shafts[1]);
        }
        // The light, coloured and at its strength, into the glow buffer: onto the bloom's glow when there is one.
        glUseProgram(_radialTint);
        glUniform1i(U(_radialTint, "u_Source"), 0);
        glUniform2f(U(_radialTint, "u_SunUv"), f.SunUv.x, f.SunUv.y);
        glUniform1f(U(_radialTint, "u_Reach"), 0.9f);
        glUniform3f(U(_radialTint, "u_Color"), f.ShaftColor.x, f.ShaftColor.y, f.ShaftColor.z);
        Bind(0, GL_TEXTURE_2D, _shafts[f.ShaftDetail ? 1 : 0].Texture);
        if (f.Bloom) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE);
        }
        DrawInto(glow);
        glDisable(GL_BLEND);
        mark(&PostTimes::Shafts);
    }

    const bool scaled = w != outW || h != outH;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, outW, outH);
    Bind(0, GL_TEXTURE_2D, color);
    if (!f.Any()) {
        if (GLuint p = Composite(f, scaled, false, false)) {
            glUseProgram(p);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
    } else {
        const bool glowing = f.Bloom || f.Shafts;
        const float whole[12] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f};
        if (glowing) Bind(1, GL_TEXTURE_2D, glow.Texture);
        if (glowing && _glowReadBack) {
            ReadGlow(glow);
            GlowRects(_glowPixels.data(), glow.Width, glow.Height, outW, outH, RectTile, _corners, _rest);
        } else {
            // One rectangle over the window: the glow's program, or the other when there is no glow.
            _corners.clear();
            _rest.clear();
            (glowing ? _corners : _rest).assign(std::begin(whole), std::end(whole));
        }
        if (split) _rest.assign(std::begin(whole), std::end(whole));
        const size_t glowCorners = _corners.size();
        _corners.insert(_corners.end(), _rest.begin(), _rest.end());
        glBindVertexArray(_rectsVao);
        glBindBuffer(GL_ARRAY_BUFFER, _rectsVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_corners.size() * sizeof(float)), _corners.data(), GL_STREAM_DRAW);
        // The glow's rectangles, then the rest (the whole window when split): apart, they never overlap.
        const GLint lit = static_cast<GLint>(glowCorners / 2);
        const GLint all = static_cast<GLint>(_corners.size() / 2);
        if (split) {
            // All drawn as rectangles: a window square the renderer gets a triangle for leaves its fast path.
            PostFrame copy = f;
            copy.Grading = false;
            if (GLuint p = Composite(copy, scaled, false, true)) {
                glUseProgram(p);
                glDrawArrays(GL_TRIANGLES, lit, all - lit);
            }
            if (lit > 0) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_ONE, GL_ONE);
                glUseProgram(_glowAdd);
                glDrawArrays(GL_TRIANGLES, 0, lit);
                glDisable(GL_BLEND);
            }
            if (f.Grading) {
                glUseProgram(GradeWindow(f));
                glDrawArrays(GL_TRIANGLES, lit, all - lit);
            }
        } else {
            if (lit > 0)
                if (GLuint p = Composite(f, scaled, true, true)) {
                    glUseProgram(p);
                    glDrawArrays(GL_TRIANGLES, 0, lit);
                }
            if (all > lit)
                if (GLuint p = Composite(f, scaled, false, true)) {
                    glUseProgram(p);
                    glDrawArrays(GL_TRIANGLES, lit, all - lit);
                }
        }
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    mark(&PostTimes::Composite);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

}  // namespace Torvik::Render::detail
