/*
 * Turns a mesh's separate attribute arrays into one interleaved vertex buffer and an index buffer,
 * held by a vertex array that is built once per GL context and refilled when the mesh's version
 * changes. PrepareMesh leaves the per-instance attributes enabled but without a source;
 * PointInstanceAttributes must supply one before the draw.
 */
#include "platform/render/detail/MeshUpload.h"

#include "platform/render/detail/GpuResources.h"
#include "platform/render/detail/Shaders.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Torvik::Render::detail {

namespace {
struct PackedVertex {
    float Position[3];
    float Normal[3];
    float Uv[2];
    std::uint8_t Color[4];
};
// The attribute offsets in PrepareMesh (0, 12, 24, 32) are written by hand against this layout, so
// they must change with it.
static_assert(sizeof(PackedVertex) == 36);

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

GLuint PrepareMesh(const Mesh& mesh) {
    unsigned gen = GlGeneration();
    if (!gen || mesh.Indices.empty() || mesh.Positions.empty()) return 0;
    GpuMesh& g = mesh.Gpu();
    // Names from an earlier context are dropped without deleting them. The reset also clears
    // Version, which makes the new buffers differ from the mesh and get filled below.
    if (!g.Vao.Valid()) {
        g = {};
        glGenVertexArrays(1, &g.Vao.Name);
        glGenBuffers(1, &g.Vbo.Name);
        glGenBuffers(1, &g.Ebo.Name);
        g.Vao.Generation = g.Vbo.Generation = g.Ebo.Generation = gen;
        glBindVertexArray(g.Vao.Name);
        glBindBuffer(GL_ARRAY_BUFFER, g.Vbo.Name);
        // The vertex array remembers this binding, so the index upload below only needs the vertex
        // array bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.Ebo.Name);
        const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
        glEnableVertexAttribArray(AttribPosition);
        glVertexAttribPointer(AttribPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(AttribNormal);
        glVertexAttribPointer(AttribNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(AttribUv);
        glVertexAttribPointer(AttribUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
        glEnableVertexAttribArray(AttribColor);
        glVertexAttribPointer(AttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(32));
        for (GLuint i = 0; i < 5; ++i) {
            glEnableVertexAttribArray(AttribModel0 + i);
            // Advances once per instance, not per vertex.
            glVertexAttribDivisor(AttribModel0 + i, 1);
        }
    }
    if (g.Version != mesh.Version()) {
        std::vector<PackedVertex> v(mesh.Positions.size());
        for (size_t i = 0; i < v.size(); ++i) {
            const Vec3& p = mesh.Positions[i];
            // Arrays shorter than Positions are filled out with an upward normal, zero UV and
            // white.
            Vec3 n = i < mesh.Normals.size() ? mesh.Normals[i] : Vec3(0.0f, 1.0f, 0.0f);
            Vec2 uv = i < mesh.Uvs.size() ? mesh.Uvs[i] : Vec2(0.0f);
            Vec4 c = i < mesh.Colors.size() ? mesh.Colors[i] : Vec4(1.0f);
            v[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {Byte(c.x), Byte(c.y), Byte(c.z), Byte(c.w)}};
        }
        glBindVertexArray(g.Vao.Name);
        glBindBuffer(GL_ARRAY_BUFFER, g.Vbo.Name);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(PackedVertex)), v.data(),
                     GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices.size() * sizeof(std::uint32_t)),
                     mesh.Indices.data(), GL_STATIC_DRAW);
        g.Version = mesh.Version();
    }
    // An up-to-date mesh reaches here with nothing bound, so the caller binds the result itself.
    return g.Vao.Name;
}

void PointInstanceAttributes(GLuint buffer, std::size_t byteOffset) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    // A matrix attribute takes four locations, one 16-byte column each: with byteOffset 160,
    // column 2 starts at 192.
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(AttribModel0 + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(byteOffset + i * 16));
    glVertexAttribPointer(AttribInstanceColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(byteOffset + offsetof(InstanceData, Color)));
}

}  // namespace Torvik::Render::detail
