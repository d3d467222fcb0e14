/*
 * Holds RGBA pixels on the CPU and turns them into an OpenGL texture when one is first asked for.
 * Files are decoded and then go through the same size check as pixels made in code. The GL name
 * starts at zero, which means not uploaded yet; both DrawId and the destructor go by it.
 */
#include "platform/ui/Texture.h"

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"

#include <SDL2/SDL_video.h>
#include <GL/gl.h>
#include <stb_image.h>

#include <filesystem>

namespace Torvik::UI {

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : _width(width), _height(height), _pixels(std::move(rgba)) {}

Texture::~Texture() {
    // GL calls need a current context, so without one the delete is skipped.
    if (_glName && SDL_GL_GetCurrentContext()) glDeleteTextures(1, &_glName);
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& path) {
    std::filesystem::path p(path);
    if (p.is_relative()) p = std::filesystem::path(Engine::Paths::ContentDir()) / p;
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb_image deliver four channels whatever the file holds; channels receives
    // the file's own count.
    unsigned char* data = stbi_load(p.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        Engine::Log::Warning("UI picture {} cannot be read: {}", p.string(), stbi_failure_reason());
        return nullptr;
    }
    std::vector<std::uint8_t> pixels(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return FromPixels(w, h, std::move(pixels));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    // The cast widens the product to size_t before multiplying, so large sizes do not overflow
    // int. A 2×3 picture needs 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        Engine::Log::Warning("A UI texture needs width × height × 4 bytes; got {} for {}×{}.", rgba.size(), width,
                             height);
        return nullptr;
    }
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

void* Texture::DrawId() {
    if (!_glName) {
        // Leaves _glName at zero, so a later call with a context can still upload.
        if (!SDL_GL_GetCurrentContext()) return nullptr;
        glGenTextures(1, &_glName);
        glBindTexture(GL_TEXTURE_2D, _glName);
        // The default minifying filter expects mipmaps; none are made here, so the texture would
        // be incomplete without this.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, _pixels.data());
    }
    // The pointer carries the GL name as a number; it is not an address to read from.
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(_glName));
}

}  // namespace Torvik::UI
