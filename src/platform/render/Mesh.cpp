#include "platform/render/Mesh.h"

#include "platform/render/detail/GpuResources.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace Torvik::Render {

bool Bounds::Contains(const Vec3& p, float slack) const {
    Vec3 d = glm::abs(p - Center);
    return d.x <= Extents.x + slack && d.y <= Extents.y + slack && d.z <= Extents.z + slack;
}

Mesh::Mesh(std::string name) : Name(std::move(name)), _gpu(std::make_unique<detail::GpuMesh>()) {}

Mesh::~Mesh() { _gpu->Release(); }

const Mesh& Mesh::ForScreenHeight(float screenHeight) const {
    const Mesh* m = this;
    for (const MeshLod& l : Lods)
        if (l.Stand && screenHeight < l.ScreenHeight) m = l.Stand.get();
    return *m;
}

SubMesh Mesh::GetSubMesh(int index) const {
    if (SubMeshes.empty()) return {0, static_cast<int>(Indices.size())};
    return SubMeshes[std::clamp(index, 0, static_cast<int>(SubMeshes.size()) - 1)];
}

void Mesh::RecalculateBounds() {
    if (Positions.empty()) {
        _bounds = {};
        return;
    }
    Vec3 lo = Positions[0], hi = Positions[0];
    for (const auto& p : Positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    _bounds.Center = (lo + hi) * 0.5f;
    _bounds.Extents = (hi - lo) * 0.5f;
}

void Mesh::RecalculateNormals() {
    Normals.assign(Positions.size(), Vec3(0.0f));
    for (size_t i = 0; i + 2 < Indices.size(); i += 3) {
        auto a = Indices[i], b = Indices[i + 1], c = Indices[i + 2];
        Vec3 n = glm::cross(Positions[b] - Positions[a], Positions[c] - Positions[a]);  // length = 2 × area
        Normals[a] += n;
        Normals[b] += n;
        Normals[c] += n;
    }
    for (auto& n : Normals) {
        float len = glm::length(n);
        n = len > 1e-12f ? n / len : Engine::UpAxis;
    }
}

void Mesh::MarkChanged() {
    RecalculateBounds();
    ++_version;
}

namespace Meshes {

namespace {

constexpr float Pi = glm::pi<float>();
constexpr float TwoPi = 2.0f * glm::pi<float>();

struct GridPoint {
    Vec3 Position;
    Vec3 Normal;
};

// A (cols+1)×(rows+1) grid of vertices over s, t in [0, 1], uv = (s, t). Seen from
// outside, s runs to the right and t upward, which gives clockwise triangles
// (cross product along the outward normal). Triangles with no area (at poles) are left out.
void AddGrid(Mesh& m, int cols, int rows, const std::function<GridPoint(float s, float t)>& at) {
    auto base = static_cast<std::uint32_t>(m.Positions.size());
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i) {
            float s = static_cast<float>(i) / cols, t = static_cast<float>(j) / rows;
            GridPoint p = at(s, t);
            m.Positions.push_back(p.Position);
            m.Normals.push_back(glm::normalize(p.Normal));
            m.Uvs.emplace_back(s, t);
        }
    auto index = [&](int i, int j) { return base + static_cast<std::uint32_t>(j * (cols + 1) + i); };
    auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        Vec3 n = glm::cross(m.Positions[b] - m.Positions[a], m.Positions[c] - m.Positions[a]);
        if (glm::dot(n, n) < 1e-14f) return;
        m.Indices.insert(m.Indices.end(), {a, b, c});
    };
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            add(index(i, j), index(i, j + 1), index(i + 1, j + 1));
            add(index(i, j), index(i + 1, j + 1), index(i + 1, j));
        }
}

// A flat disc facing `normal` (±y) at height y, as a fan around its centre.
void AddDisc(Mesh& m, int segments, float radius, float y, float normalY) {
    auto centre = static_cast<std::uint32_t>(m.Positions.size());
    Vec3 n(0.0f, normalY, 0.0f);
    m.Positions.emplace_back(0.0f, y, 0.0f);
    m.Normals.push_back(n);
    m.Uvs.emplace_back(0.5f, 0.5f);
    for (int i = 0; i <= segments; ++i) {
        float a = TwoPi * i / segments;
        float x = -std::sin(a), z = std::cos(a);
        m.Positions.emplace_back(x * radius, y, z * radius);
        m.Normals.push_back(n);
        m.Uvs.emplace_back(0.5f + 0.5f * x, 0.5f + 0.5f * z);
    }
    for (int i = 0; i < segments; ++i) {
        std::uint32_t a = centre + 1 + i, b = centre + 2 + i;
        // Ring points advance toward −x from +z: seen from above that is counter-clockwise.
        if (normalY > 0) m.Indices.insert(m.Indices.end(), {centre, b, a});
        else m.Indices.insert(m.Indices.end(), {centre, a, b});
    }
}

// Direction around the y axis at s in [0, 1]: starts at +z and runs so that, seen from
// outside, increasing s moves to the right.
Vec3 Around(float s) { return {-std::sin(TwoPi * s), 0.0f, std::cos(TwoPi * s)}; }

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m) {
    m->MarkChanged();
    return m;
}

}  // namespace

std::shared_ptr<Mesh> Box() {
    auto m = std::make_shared<Mesh>("box");
    struct Face {
        Vec3 N, Up;
    };
    const Face faces[] = {
        {{1, 0, 0}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}},
        {{0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}},
    };
    for (const auto& f : faces) {
        Vec3 right = glm::cross(f.N, f.Up);
        AddGrid(*m, 1, 1, [&](float s, float t) {
            return GridPoint{0.5f * f.N + (s - 0.5f) * right + (t - 0.5f) * f.Up, f.N};
        });
    }
    return Finish(m);
}

std::shared_ptr<Mesh> Cylinder(int segments) {
    segments = std::max(3, segments);
    auto m = std::make_shared<Mesh>("cylinder");
    AddGrid(*m, segments, 1, [](float s, float t) {
        Vec3 d = Around(s);
        return GridPoint{d * 0.5f + Vec3(0.0f, t - 0.5f, 0.0f), d};
    });
    AddDisc(*m, segments, 0.5f, 0.5f, 1.0f);
    AddDisc(*m, segments, 0.5f, -0.5f, -1.0f);
    return Finish(m);
}

std::shared_ptr<Mesh> Sphere(int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    auto m = std::make_shared<Mesh>("sphere");
    AddGrid(*m, segments, rings, [](float s, float t) {
        float lat = Pi * t;  // 0 at the bottom pole
        Vec3 d = Around(s) * std::sin(lat) + Vec3(0.0f, -std::cos(lat), 0.0f);
        return GridPoint{d * 0.5f, d};
    });
    return Finish(m);
}

std::shared_ptr<Mesh> Plane(int subdivisions) {
    subdivisions = std::max(1, subdivisions);
    auto m = std::make_shared<Mesh>("plane");
    AddGrid(*m, subdivisions, subdivisions,
            [](float s, float t) { return GridPoint{{s - 0.5f, 0.0f, t - 0.5f}, {0.0f, 1.0f, 0.0f}}; });
    return Finish(m);
}

std::shared_ptr<Mesh> Quad() {
    auto m = std::make_shared<Mesh>("quad");
    AddGrid(*m, 1, 1, [](float s, float t) { return GridPoint{{s - 0.5f, t - 0.5f, 0.0f}, {0.0f, 0.0f, -1.0f}}; });
    return Finish(m);
}

std::shared_ptr<Mesh> Cone(int segments) {
    segments = std::max(3, segments);
    auto m = std::make_shared<Mesh>("cone");
    // Side normals lean up by the slope: radius 0.5 over height 1.
    AddGrid(*m, segments, 1, [](float s, float t) {
        Vec3 d = Around(s);
        Vec3 n = d + Vec3(0.0f, 0.5f, 0.0f);
        return GridPoint{d * (0.5f * (1.0f - t)) + Vec3(0.0f, t - 0.5f, 0.0f), n};
    });
    AddDisc(*m, segments, 0.5f, -0.5f, -1.0f);
    return Finish(m);
}

std::shared_ptr<Mesh> Torus(int segments, int sides, float tube) {
    segments = std::max(3, segments);
    sides = std::max(3, sides);
    constexpr float Ring = 0.4f;
    auto m = std::make_shared<Mesh>("torus");
    // s runs around the ring, t around the tube from its inner side downward first:
    // on the inner side s runs to the left seen from outside, so t must run down for
    // the triangles to stay clockwise.
    AddGrid(*m, segments, sides, [tube](float s, float t) {
        Vec3 d = Around(s);
        float b = TwoPi * t;
        Vec3 n = -d * std::cos(b) + Vec3(0.0f, -std::sin(b), 0.0f);
        return GridPoint{d * Ring + n * tube, n};
    });
    return Finish(m);
}

/// Six sides round (the coarsest cut of a round shape), widened across by the factor its flats
/// fall short of the circle there, so it is as wide as the round shape both ways.
std::shared_ptr<Mesh> SixSided(std::shared_ptr<Mesh> m) {
    const float widen = 2.0f / std::sqrt(3.0f);
    for (auto& p : m->Positions) p.x *= widen;
    for (auto& n : m->Normals) n = glm::normalize(Vec3(n.x / widen, n.y, n.z));
    return Finish(m);
}

std::shared_ptr<Mesh> Builtin(std::string_view name) {
    static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<Mesh> m;
    if (name == "box") m = Box();
    else if (name == "cylinder") m = Cylinder();
    else if (name == "sphere") m = Sphere();
    else if (name == "plane") m = Plane();
    else if (name == "quad") m = Quad();
    else if (name == "cone") m = Cone();
    else if (name == "torus") m = Torus();
    else return nullptr;
    // Segment counts chosen so the silhouette stays round at the size each is drawn; multiples
    // of four (and even ring counts) keep the outermost points, so a stand-in is as large.
    // The six-sided cuts are for shapes a few pixels across (tree crowns, tyres and posts in the far blocks).
    if (name == "sphere")
        m->Lods = {{0.5f, Sphere(16, 10)}, {0.15f, Sphere(12, 6)}, {0.05f, Sphere(8, 4)}, {0.025f, SixSided(Sphere(6, 4))}};
    else if (name == "cylinder") m->Lods = {{0.3f, Cylinder(12)}, {0.08f, Cylinder(8)}, {0.025f, SixSided(Cylinder(6))}};
    else if (name == "cone") m->Lods = {{0.3f, Cone(12)}, {0.08f, Cone(8)}};
    else if (name == "torus") m->Lods = {{0.4f, Torus(20, 8)}, {0.12f, Torus(12, 8)}};
    cache.emplace(std::string(name), m);
    return m;
}

const std::vector<std::string>& BuiltinNames() {
    static const std::vector<std::string> names{"box", "cylinder", "sphere", "plane", "quad", "cone", "torus"};
    return names;
}

}  // namespace Meshes

}  // namespace Torvik::Render
