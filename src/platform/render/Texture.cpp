/*
 * Keeps images as bytes in main memory and hands them to OpenGL when something is about to sample
 * them. For plain and array textures, PrepareForSampling compares the texture's version with the
 * one noted in its GPU record and uploads when they differ; Apply on an array rebuilds the smaller
 * levels and raises that version, so it has to follow writes through LayerPixels. A render texture
 * works the other way: its image lives on the GPU, made by Create or the first BindAsTarget, and
 * ReadPixels copies it back. GL names carry the generation of their context, so names from a lost
 * one are replaced.
 */
#include "platform/render/Texture.h"

#include "platform/engine/Log.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/render/detail/GpuResources.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>

namespace Torvik::Render {

using Engine::Log;
using Engine::Vec4;

// A width or height of zero or less becomes 1, so the pixel buffers are not empty and the level
// count never takes the logarithm of 0.
Texture::Texture(int width, int height)
    : _width(std::max(1, width)), _height(std::max(1, height)), _gpu(std::make_unique<detail::GpuTexture>()) {}

Texture::~Texture() { _gpu->Release(); }

// ---------------------------------------------------------------- Texture2D

Texture2D::Texture2D(int width, int height, const Vec4& fill) : Texture(width, height) {
    _pixels.resize(static_cast<size_t>(_width) * _height * 4);
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) SetPixel(x, y, fill);
}

// Returns nullptr, with the reason logged, when the file cannot be read. The last argument of
// stbi_load asks for four channels whatever the file holds, so the copy below fits the buffer the
// constructor sized.
std::shared_ptr<Texture2D> Texture2D::Load(const std::string& path) {
    int w = 0, h = 0, n = 0;
    stbi_set_flip_vertically_on_load(1);  // files run top to bottom; GL rows run bottom up
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        Log::Error("Cannot read the image {}: {}", path, stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return nullptr;
    }
    auto t = std::make_shared<Texture2D>(w, h);
    std::copy(data, data + static_cast<size_t>(w) * h * 4, t->_pixels.begin());
    stbi_image_free(data);
    t->Name = path;
    return t;
}

// Writes outside the image are dropped, while GetPixel clamps to the nearest edge texel. Channels
// are rounded, so 0.5 is stored as 128 and reads back as about 0.502. The version is not raised
// here, so this write alone triggers no upload.
void Texture2D::SetPixel(int x, int y, const Vec4& c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    size_t i = (static_cast<size_t>(y) * _width + x) * 4;
    for (int k = 0; k < 4; ++k)
        _pixels[i + k] = static_cast<std::uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
}

Vec4 Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    size_t i = (static_cast<size_t>(y) * _width + x) * 4;
    return {_pixels[i] / 255.0f, _pixels[i + 1] / 255.0f, _pixels[i + 2] / 255.0f, _pixels[i + 3] / 255.0f};
}

namespace {
// Acts on the texture bound to the target, so callers bind first. Without mipmaps the minifying
// filter must not name any: GL treats a texture with missing levels as incomplete under such a
// filter.
void ApplySampling(TextureFilter filter, TextureWrap wrap, bool mipmapped, GLenum target = GL_TEXTURE_2D) {
    GLint min = filter == TextureFilter::Point       ? GL_NEAREST
                : !mipmapped                          ? GL_LINEAR
                : filter == TextureFilter::Trilinear ? GL_LINEAR_MIPMAP_LINEAR
                                                      : GL_LINEAR_MIPMAP_NEAREST;
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR);
    GLint w = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(target, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, w);
}

// A GL name for a texture that has none yet, or only one from a context that is gone.
void EnsureName(detail::GpuTexture& g) {
    if (g.Texture.Valid()) return;
    // Resets the whole record, so the version and base level noted for the old name are not taken
    // for the new one's. The old name is not deleted, as it went with its context.
    g = {};
    glGenTextures(1, &g.Texture.Name);
    g.Texture.Generation = detail::GlGeneration();
}
}  // namespace

unsigned Texture2D::PrepareForSampling() const {
    if (!detail::GlGeneration()) return 0;
    auto& g = *_gpu;
    EnsureName(g);
    if (g.Version != _version) {
        glBindTexture(GL_TEXTURE_2D, g.Texture.Name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, _pixels.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        // Counts the levels down to 1x1 from the longer side: 256x100 gives 1 + 8 = 9.
        g.Levels = 1 + static_cast<int>(std::floor(std::log2(static_cast<float>(std::max(_width, _height)))));
        // No level has the number -1, so the branch below sets the sampling state again after an
        // upload.
        g.BaseLevel = -1;
        g.Version = _version;
    }
    // The texture limit drops full-size levels; the smallest level always stays.
    int base = std::min(GraphicsQuality::MasterTextureLimit(), g.Levels - 1);
    // Filter and Wrap reach GL in this branch alone, so changing them shows after the next upload
    // or change of the texture limit. With 9 levels, a limit of 2 starts a 256 texel image at 64,
    // and a limit of 12 is held to level 8.
    if (base != g.BaseLevel) {
        glBindTexture(GL_TEXTURE_2D, g.Texture.Name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, base);
        ApplySampling(Filter, Wrap, true);
        g.BaseLevel = base;
    }
    return g.Texture.Name;
}

// ---------------------------------------------------------------- Texture2DArray

namespace {
// 200 gives 256, 256 stays as it is, and anything below 1 gives 1.
int PowerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}
}  // namespace

Texture2DArray::Texture2DArray(int size, int layers)
    : Texture(PowerOfTwoAtLeast(size), PowerOfTwoAtLeast(size)), _layers(std::max(1, layers)) {
    // One buffer per level holds all layers back to back, from full size down to 1x1, filled with
    // opaque white. Size 256 makes 9 buffers.
    for (int s = _width;; s >>= 1) {
        _mips.emplace_back(static_cast<size_t>(s) * s * 4 * _layers, std::uint8_t{255});
        if (s == 1) break;
    }
}

// Start of a layer's full-size texels; an index out of range is clamped to the nearest layer.
// Layers do not overlap, so threads may fill different ones at once, as long as Apply waits for
// them all.
std::uint8_t* Texture2DArray::LayerPixels(int layer) {
    return _mips[0].data() + static_cast<size_t>(std::clamp(layer, 0, _layers - 1)) * _width * _width * 4;
}

void Texture2DArray::Apply() {
    // Each texel of a level averages the 2x2 below it: sizes are powers of two, so no
    // texel straddles a layer's edge and a seamless layer stays seamless.
    for (size_t level = 1; level < _mips.size(); ++level) {
        const int from = MipSize(static_cast<int>(level) - 1), to = MipSize(static_cast<int>(level));
        const auto& src = _mips[level - 1];
        auto& dst = _mips[level];
        for (int l = 0; l < _layers; ++l) {
            const size_t s0 = static_cast<size_t>(l) * from * from * 4, d0 = static_cast<size_t>(l) * to * to * 4;
            for (int y = 0; y < to; ++y)
                for (int x = 0; x < to; ++x)
                    for (int k = 0; k < 4; ++k) {
                        auto at = [&](int sx, int sy) { return src[s0 + (static_cast<size_t>(sy) * from + sx) * 4 + k]; };
                        int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
                        // Adding 2 rounds to the nearest instead of down, which would darken each
                        // level a little more: 10, 10, 11 and 11 sum to 42 and give 11, not 10.
                        dst[d0 + (static_cast<size_t>(y) * to + x) * 4 + k] = static_cast<std::uint8_t>((sum + 2) / 4);
                    }
        }
    }
    ++_version;
}

// The last level has one texel per layer, hence four bytes each. It reflects the layer's pixels as
// of the latest Apply.
Vec4 Texture2DArray::Mean(int layer) const {
    const auto& top = _mips.back();
    size_t i = static_cast<size_t>(std::clamp(layer, 0, _layers - 1)) * 4;
    return {top[i] / 255.0f, top[i + 1] / 255.0f, top[i + 2] / 255.0f, top[i + 3] / 255.0f};
}

int Texture2DArray::BaseLevel() const { return std::min(GraphicsQuality::MasterTextureLimit(), MipCount() - 1); }

unsigned Texture2DArray::PrepareForSampling() const {
    if (!detail::GlGeneration()) return 0;
    auto& g = *_gpu;
    EnsureName(g);
    if (g.Version != _version) {
        glBindTexture(GL_TEXTURE_2D_ARRAY, g.Texture.Name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // The levels built by Apply are sent as they are, with no glGenerateMipmap. Width and
        // height halve from level to level, but the layer count stays the same.
        for (int level = 0; level < MipCount(); ++level)
            glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, MipSize(level), MipSize(level), _layers, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, _mips[static_cast<size_t>(level)].data());
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, MipCount() - 1);
        g.Levels = MipCount();
        g.BaseLevel = -1;
        g.Version = _version;
    }
    int base = BaseLevel();
    if (base != g.BaseLevel) {
        glBindTexture(GL_TEXTURE_2D_ARRAY, g.Texture.Name);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_BASE_LEVEL, base);
        ApplySampling(Filter, Wrap, true, GL_TEXTURE_2D_ARRAY);
        g.BaseLevel = base;
    }
    return g.Texture.Name;
}

// ---------------------------------------------------------------- RenderTexture

RenderTexture::RenderTexture(int width, int height, int depthBits) : Texture(width, height), _depthBits(depthBits) {
    Filter = TextureFilter::Bilinear;
    Wrap = TextureWrap::Clamp;
}

RenderTexture::~RenderTexture() = default;

// Does nothing when the framebuffer already exists. It ends with framebuffer 0 bound, not the one
// bound before, so a caller in the middle of drawing must bind its target again.
bool RenderTexture::Create() {
    if (!detail::GlGeneration()) return false;
    auto& g = *_gpu;
    if (g.Framebuffer.Valid()) return true;
    g = {};
    unsigned gen = detail::GlGeneration();
    glGenTextures(1, &g.Texture.Name);
    g.Texture.Generation = gen;
    glBindTexture(GL_TEXTURE_2D, g.Texture.Name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    ApplySampling(Filter == TextureFilter::Point ? TextureFilter::Point : TextureFilter::Bilinear, Wrap, false);

    glGenFramebuffers(1, &g.Framebuffer.Name);
    g.Framebuffer.Generation = gen;
    glBindFramebuffer(GL_FRAMEBUFFER, g.Framebuffer.Name);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.Texture.Name, 0);
    if (_depthBits > 0) {
        glGenRenderbuffers(1, &g.Depth.Name);
        g.Depth.Generation = gen;
        glBindRenderbuffer(GL_RENDERBUFFER, g.Depth.Name);
        // More than 16 bits asked for gives a 24-bit depth buffer, 1 to 16 gives 16, and 0 or less
        // skips it.
        glRenderbufferStorage(GL_RENDERBUFFER, _depthBits > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, _width,
                              _height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.Depth.Name);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Render texture \"{}\" ({}x{}) cannot be drawn into (status 0x{:x}).", Name, _width, _height,
                   static_cast<unsigned>(status));
        g.Release();
        return false;
    }
    return true;
}

void RenderTexture::Release() { _gpu->Release(); }

bool RenderTexture::IsCreated() const { return _gpu->Framebuffer.Valid(); }

unsigned RenderTexture::PrepareForSampling() const {
    // A released texture stays released until a camera draws into it again.
    return _gpu->Texture.Valid() ? _gpu->Texture.Name : 0;
}

// Makes the GPU objects on first use and returns false when that fails. The viewport is left to
// the caller.
bool RenderTexture::BindAsTarget() const {
    if (!IsCreated() && !const_cast<RenderTexture*>(this)->Create()) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, _gpu->Framebuffer.Name);
    return true;
}

// Gives RGBA bytes with the bottom row first, or an empty vector when the texture is not created.
// The previous framebuffer binding is put back, so a read does not redirect later drawing.
std::vector<std::uint8_t> RenderTexture::ReadPixels() const {
    if (!IsCreated()) return {};
    std::vector<std::uint8_t> out(static_cast<size_t>(_width) * _height * 4);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _gpu->Framebuffer.Name);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return out;
}

}  // namespace Torvik::Render
