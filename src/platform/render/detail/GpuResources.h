#pragma once
// GPU copies of meshes and textures, made and refreshed by the renderer on first use.

#include "platform/render/detail/Gl.h"

namespace Torvik::Render::detail {

struct GpuMesh {
    GlName Vao, Vbo, Ebo;
    unsigned Version = 0;  // the mesh version uploaded
    /// Deletes the GL objects when their context is still the live one.
    void Release();
};

struct GpuTexture {
    GlName Texture;
    GlName Framebuffer;   // render textures only
    GlName Depth;         // render textures with a depth buffer
    unsigned Version = 0;
    int BaseLevel = 0;    // first mipmap level in use (the master texture limit)
    int Levels = 1;
    void Release();
};

}  // namespace Torvik::Render::detail
