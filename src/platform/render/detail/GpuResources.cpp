/*
 * Deletes the GL objects behind a mesh or texture, skipping names that Valid() rejects, then
 * resets the whole struct, so its version returns to 0 along with the names.
 */
#include "platform/render/detail/GpuResources.h"

namespace Torvik::Render::detail {

void GpuMesh::Release() {
    if (Vao.Valid()) glDeleteVertexArrays(1, &Vao.Name);
    if (Vbo.Valid()) glDeleteBuffers(1, &Vbo.Name);
    if (Ebo.Valid()) glDeleteBuffers(1, &Ebo.Name);
    *this = GpuMesh{};
}

void GpuTexture::Release() {
    if (Framebuffer.Valid()) glDeleteFramebuffers(1, &Framebuffer.Name);
    if (Depth.Valid()) glDeleteRenderbuffers(1, &Depth.Name);
    if (Texture.Valid()) glDeleteTextures(1, &Texture.Name);
    *this = GpuTexture{};
}

}  // namespace Torvik::Render::detail
