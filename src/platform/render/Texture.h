#pragma once
// Textures a material samples: images made in code or loaded from PNG/JPEG files,
// and render textures that a camera draws into (with an optional depth buffer).
// Both are plain data until the renderer first needs them on the GPU.

#include "platform/engine/Math.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Torvik::Render {

namespace detail {
struct GpuTexture;
}

enum class TextureFilter { Point, Bilinear, Trilinear };
enum class TextureWrap { Repeat, Clamp };

class Texture {
public:
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    std::string Name;
    TextureFilter Filter = TextureFilter::Trilinear;
    TextureWrap Wrap = TextureWrap::Repeat;

    int Width() const { return _width; }
    int Height() const { return _height; }

    /// The GL texture to sample, made or refreshed first; 0 without a GL context (renderer use).
    virtual unsigned PrepareForSampling() const = 0;
    /// Layers sampled as one texture (a 2D array) rather than a plain 2D image.
    virtual bool IsArray() const { return false; }
    detail::GpuTexture& Gpu() const { return *_gpu; }

protected:
    Texture(int width, int height);
    int _width;
    int _height;
    std::unique_ptr<detail::GpuTexture> _gpu;
};

/// An RGBA8 image; rows run bottom to top.
class Texture2D : public Texture {
public:
    Texture2D(int width, int height, const Engine::Vec4& fill = Engine::Vec4(1.0f));
    /// From a PNG or JPEG file; nullptr (and an error in the log) when it cannot be read.
    static std::shared_ptr<Texture2D> Load(const std::string& path);

    void SetPixel(int x, int y, const Engine::Vec4& color);
    Engine::Vec4 GetPixel(int x, int y) const;
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    /// Sends changed pixels to the GPU before the next draw.
    void Apply() { ++_version; }

    unsigned PrepareForSampling() const override;

private:
    std::vector<std::uint8_t> _pixels;
    unsigned _version = 1;
};

/// Square RGBA8 layers of one power-of-two size, sampled as one array texture: materials
/// that pick different layers share it, so they stay in one batch and one binding.
/// Every layer has its full mipmap chain, box-filtered on the CPU (a tileable layer stays
/// tileable down to 1x1); the texture limit drops the largest levels like any texture's.
class Texture2DArray : public Texture {
public:
    /// `size` is rounded up to a power of two.
    Texture2DArray(int size, int layers);

    int Layers() const { return _layers; }
    /// Level 0 of one layer (size x size RGBA8, rows bottom to top); call Apply() after writing.
    std::uint8_t* LayerPixels(int layer);
    /// Builds the mipmaps from level 0 and sends the whole array to the GPU before the next draw.
    void Apply();

    /// Levels in the chain: size, size/2 ... 1.
    int MipCount() const { return static_cast<int>(_mips.size()); }
    int MipSize(int level) const { return std::max(1, _width >> level); }
    /// One level of every layer, layer after layer (as the GPU takes it).
    const std::vector<std::uint8_t>& Mip(int level) const { return _mips[static_cast<size_t>(level)]; }
    /// A layer's mean colour (its 1x1 level).
    Engine::Vec4 Mean(int layer) const;
    /// The level the GPU samples first under the current texture limit.
    int BaseLevel() const;

    unsigned PrepareForSampling() const override;
    bool IsArray() const override { return true; }

private:
    int _layers;
    std::vector<std::vector<std::uint8_t>> _mips;
    unsigned _version = 1;
};

/// A colour texture with a depth buffer of 0, 16 or 24 bits that cameras render into.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depthBits = 16);
    ~RenderTexture() override;

    int DepthBits() const { return _depthBits; }
    /// Power-of-two textures may be mipmapped and repeated on every GPU; the sizes stay as given.
    bool IsPowerOfTwo() const { return _powerOfTwo; }
    void SetPowerOfTwo(bool powerOfTwo) { _powerOfTwo = powerOfTwo; }

    /// Makes the GPU buffers now (they are otherwise made on first use); false without a GL context.
    bool Create();
    /// Frees the GPU buffers at once; the texture samples as black until it is made again.
    void Release();
    bool IsCreated() const;

    /// The pixels as RGBA8, rows bottom to top; empty without a GL context.
    std::vector<std::uint8_t> ReadPixels() const;

    unsigned PrepareForSampling() const override;
    /// Binds it as the draw framebuffer, making it first when needed; false when it cannot be made.
    bool BindAsTarget() const;

private:
    int _depthBits;
    bool _powerOfTwo = false;
};

}  // namespace Torvik::Render
