#pragma once
// Triangle meshes: arrays of vertices (position, normal, uv, colour) and indices,
// split into sub-meshes (one per material slot), plus the shapes the game builds
// in code. Winding: seen from the side a face looks out of, its triangles run
// clockwise (their cross product points along the outward normal).

#include "platform/engine/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Torvik::Render {

namespace detail {
struct GpuMesh;
}

using Engine::Mat4;
using Engine::Vec2;
using Engine::Vec3;
using Engine::Vec4;

/// An axis-aligned box.
struct Bounds {
    Vec3 Center{0.0f};
    Vec3 Extents{0.0f};  // half the size
    Vec3 Min() const { return Center - Extents; }
    Vec3 Max() const { return Center + Extents; }
    bool Contains(const Vec3& p, float slack = 1e-5f) const;
};

class Mesh;

/// A coarser stand-in for a mesh, drawn while the mesh's bounding sphere covers less than
/// `ScreenHeight` of the view's height.
struct MeshLod {
    float ScreenHeight = 0.0f;
    std::shared_ptr<Mesh> Stand;
};

struct SubMesh {
    int IndexStart = 0;
    int IndexCount = 0;
};

/// A span of a mesh's indices and the box round the vertices it uses.
struct MeshPiece {
    int IndexStart = 0;
    int IndexCount = 0;
    Bounds Box;
};

class Mesh {
public:
    explicit Mesh(std::string name = {});
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::string Name;
    std::vector<Vec3> Positions;
    std::vector<Vec3> Normals;
    std::vector<Vec2> Uvs;
    /// Per-vertex colours multiplied into the material colour; empty means white.
    std::vector<Vec4> Colors;
    std::vector<std::uint32_t> Indices;
    /// Index ranges, one per material slot; empty means one covering every index.
    std::vector<SubMesh> SubMeshes;

    /// Solid boxes (in the mesh's space) that this mesh and each stand-in draw whole but for
    /// faces looking straight down, opaque: what stands behind them from the eye is hidden.
    std::vector<Bounds> Occluders;
    /// Spans of the indices of a mesh of one sub-mesh, in order and together covering them, each
    /// with its box: the renderer may draw only those not hidden from view. Empty: all at once.
    std::vector<MeshPiece> Pieces;
    /// Coarser stand-ins, finest first (falling ScreenHeight); empty: this mesh at every size.
    std::vector<MeshLod> Lods;
    /// What to draw when the bounding sphere covers `screenHeight` of the view's height.
    const Mesh& ForScreenHeight(float screenHeight) const;

    int VertexCount() const { return static_cast<int>(Positions.size()); }
    int TriangleCount() const { return static_cast<int>(Indices.size() / 3); }
    int SubMeshCount() const { return SubMeshes.empty() ? 1 : static_cast<int>(SubMeshes.size()); }
    SubMesh GetSubMesh(int index) const;

    const Bounds& GetBounds() const { return _bounds; }
    void RecalculateBounds();
    /// Smooth normals from the triangles, weighted by area.
    void RecalculateNormals();
    /// Call after changing the arrays: bounds are recomputed and the GPU copy is refreshed before the next draw.
    void MarkChanged();
    unsigned Version() const { return _version; }

    /// The renderer's GPU copy.
    detail::GpuMesh& Gpu() const { return *_gpu; }

private:
    Bounds _bounds;
    unsigned _version = 1;
    std::unique_ptr<detail::GpuMesh> _gpu;
};

/// Shapes made in code, centred on the origin with unit size: the box is 1×1×1; cylinder,
/// cone and sphere are 1 across and 1 tall; the plane is 1×1 in x–z facing up (+y); the quad
/// is 1×1 in x–y facing back (−z, toward a camera that looks along +z); the torus lies in x–z
/// with a ring radius of 0.4 and a tube radius of `tube`.
namespace Meshes {
std::shared_ptr<Mesh> Box();
std::shared_ptr<Mesh> Cylinder(int segments = 24);
std::shared_ptr<Mesh> Sphere(int segments = 24, int rings = 16);
std::shared_ptr<Mesh> Plane(int subdivisions = 1);
std::shared_ptr<Mesh> Quad();
std::shared_ptr<Mesh> Cone(int segments = 24);
std::shared_ptr<Mesh> Torus(int segments = 32, int sides = 12, float tube = 0.1f);

/// One shared instance per name ("box", "cylinder", "sphere", "plane", "quad", "cone", "torus");
/// nullptr when unknown. Change a copy, not these. The round ones carry coarser stand-ins
/// for when they look small.
std::shared_ptr<Mesh> Builtin(std::string_view name);
const std::vector<std::string>& BuiltinNames();
}  // namespace Meshes

}  // namespace Torvik::Render
