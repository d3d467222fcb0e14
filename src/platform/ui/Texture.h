#pragma once
// A picture for UI images: loaded from a PNG/JPEG file or made from pixels in code.
// The pixels stay on the CPU until the first draw with a GL context current,
// so textures can be made in headless runs (they then draw as plain colour).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Torvik::UI {

class Texture {
public:
    Texture(int width, int height, std::vector<std::uint8_t> rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// A file path, absolute or under the content folder; null (and a warning) when it cannot be read.
    static std::shared_ptr<Texture> FromFile(const std::string& path);
    /// RGBA8 pixels, rows top to bottom.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<std::uint8_t> rgba);

    int Width() const { return _width; }
    int Height() const { return _height; }
    /// The GL texture for ImGui, uploaded on first use; null without a GL context.
    void* DrawId();

private:
    int _width, _height;
    std::vector<std::uint8_t> _pixels;
    unsigned _glName = 0;
};

}  // namespace Torvik::UI
