#pragma once
// The GPU copy of a mesh: one interleaved vertex buffer, one index buffer and a
// vertex array whose instance attributes (model matrix, colour) read from
// whatever buffer the draw points them at.

#include "platform/render/Mesh.h"
#include "platform/render/detail/Gl.h"

#include <cstddef>

namespace Torvik::Render::detail {

/// Makes or refreshes the mesh's buffers; returns its vertex array (0 without a context or with no triangles).
GLuint PrepareMesh(const Mesh& mesh);
/// Points the instance attributes of the bound vertex array at `buffer`, starting `byteOffset` in.
void PointInstanceAttributes(GLuint buffer, std::size_t byteOffset);

}  // namespace Torvik::Render::detail
