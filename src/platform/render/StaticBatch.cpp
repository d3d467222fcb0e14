#include "platform/render/StaticBatch.h"

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShape.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <functional>
#include <set>
#include <cmath>
#include <map>
#include <stdexcept>
#include <tuple>

namespace Torvik::Render {

namespace {

using Engine::Mat4;
using Engine::SceneObject;
using Clock = std::chrono::steady_clock;

// How tall a sphere of radius 1 at distance 1 looks on a usual driving camera (about 60° high).
constexpr float UnitHeight = 1.7f;
// The finest merged mesh picks each round part's detail as the renderer would at this distance:
// the scenery is seen from the road, rarely closer.
constexpr float NearView = 50.0f;
// The chunk's stand-ins: below this share of the view's height, parts smaller on screen than
// `Drop` are left out and round ones coarser. On a `Paint` stand-in the boxes that lie on the
// side of a larger box (window bands, shop fronts, signs) go too, their colours blended into
// its faces: a building far off is a box in the tone its windows gave it.
struct StandIn {
    float ScreenHeight;
    float Drop;
    bool Paint;
};
constexpr StandIn StandIns[] = {{0.9f, 0.006f, false}, {0.35f, 0.012f, false}, {0.15f, 0.015f, true}};
// How far out from a box's side a part may reach and still be painted onto it, m.
constexpr float Skin = 0.2f;
// Boxes at least this long every way hide what is behind them from the renderer's cull, once
// shrunk by `OccluderShrink` on every side (m).
constexpr float OccluderSize = 2.0f;
constexpr float OccluderShrink = 0.05f;
// Each chunk's meshes come in pieces of Cells x Cells squares of the chunk.
constexpr int Cells = 4;

/// Colours of a box's four sides (-x, +x, -z, +z) on a painted stand-in.
using SideColours = std::array<Vec4, 4>;

int SideOf(const Vec3& n) {
    if (std::abs(n.y) >= std::max(std::abs(n.x), std::abs(n.z))) return -1;
    return std::abs(n.x) >= std::abs(n.z) ? (n.x > 0.0f ? 1 : 0) : (n.z > 0.0f ? 3 : 2);
}

bool StaticKind(Engine::Component& c) {
    return dynamic_cast<MeshShape*>(&c) || dynamic_cast<MeshRenderer*>(&c) || Engine::ComponentTypes::Is(c, "Collider");
}

struct Box {
    Vec3 Lo, Hi;
};

Box WorldBox(const Bounds& b, const Mat4& m) {
    Box out{Vec3(1e30f), Vec3(-1e30f)};
    for (int i = 0; i < 8; ++i) {
        Vec3 corner = b.Center + b.Extents * Vec3(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f);
        Vec3 p = Vec3(m * Vec4(corner, 1.0f));
        out.Lo = glm::min(out.Lo, p);
        out.Hi = glm::max(out.Hi, p);
    }
    return out;
}

struct Part {
    const Mesh* Source;
    int Slot;
    Mat4 ToRoot;
    Vec4 Color;
    Box Bounds;      // in the batch's space
    float Radius;
    bool Standing;   // rises from the ground (gets the ground's darkening)
    int Occluder;    // its index among the chunk's occluders, or -1
};

struct Group {
    std::tuple<int, int, int, bool> Key;  // chunk x, chunk z, layer, casts shadows
    std::shared_ptr<Material> Shared;  // the parts' material in white
    std::vector<Part> Parts;
};

/// Distance along the ray to the box, or a negative number when it misses within `length`
/// (or starts inside it: that point is hidden anyway).
float RayBox(const Vec3& o, const Vec3& d, const Box& b, float length) {
    float t0 = 0.0f, t1 = length;
    for (int a = 0; a < 3; ++a) {
        if (std::abs(d[a]) < 1e-6f) {
            if (o[a] < b.Lo[a] || o[a] > b.Hi[a]) return -1.0f;
            continue;
        }
        float inv = 1.0f / d[a];
        float near = (b.Lo[a] - o[a]) * inv, far = (b.Hi[a] - o[a]) * inv;
        if (near > far) std::swap(near, far);
        t0 = std::max(t0, near);
        t1 = std::min(t1, far);
        if (t0 > t1) return -1.0f;
    }
    bool inside = glm::all(glm::greaterThan(o, b.Lo)) && glm::all(glm::lessThan(o, b.Hi));
    return inside ? -1.0f : t0;
}

/// The baked occlusion: how much of the sky a vertex sees (0 dark .. 1 open), from the
/// ground below standing parts and from rays against the chunk's other boxes.
class Occlusion {
public:
    Occlusion(const std::vector<Box>& occluders, float ground) : _occluders(occluders), _ground(ground) {}

    /// Time spent in Begin and At, ms.
    double Ms = 0;
    /// Rays against the neighbouring boxes too (else only the ground's darkening).
    bool Corners = true;

    /// Picks the boxes near `part`, before its vertices are shaded.
    void Begin(const Part& part) {
        auto start = Clock::now();
        _candidates.clear();
        for (int i = 0; Corners && i < static_cast<int>(_occluders.size()); ++i) {
            if (i == part.Occluder) continue;
            const Box& b = _occluders[i];
            if (glm::all(glm::lessThan(b.Lo, part.Bounds.Hi + Reach)) && glm::all(glm::greaterThan(b.Hi, part.Bounds.Lo - Reach)))
                _candidates.push_back(i);
        }
        Ms += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    float At(const Vec3& p, const Vec3& n, const Part& part) {
        auto start = Clock::now();
        float open = Shade(p, n, part);
        Ms += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        return open;
    }

private:
    float Shade(const Vec3& p, const Vec3& n, const Part& part) {
        float open = 1.0f;
        if (part.Standing) {
            // Darker toward the foot of a wall, a trunk, a car's sills.
            float h = std::clamp((p.y - _ground) / 2.5f, 0.0f, 1.0f);
            open *= 0.5f + 0.5f * h * h * (3.0f - 2.0f * h);
        }
        _near.clear();
        for (int i : _candidates) {
            const Box& b = _occluders[i];
            Vec3 gap = glm::max(glm::max(b.Lo - p, p - b.Hi), Vec3(0.0f));
            if (glm::dot(gap, gap) < Reach * Reach) _near.push_back(i);
        }
        if (_near.empty()) return open;
        Vec3 t = std::abs(n.y) < 0.9f ? glm::normalize(glm::cross(n, Engine::UpAxis)) : Vec3(1.0f, 0.0f, 0.0f);
        Vec3 b = glm::cross(n, t);
        Vec3 o = p + n * 0.03f;
        float hidden = 0.0f, total = 0.0f;
        for (int ring = 0; ring < 2; ++ring) {
            float tilt = glm::radians(ring == 0 ? 35.0f : 70.0f);
            for (int k = 0; k < 4; ++k) {
                float phi = glm::radians(90.0f * k + 45.0f * ring);
                Vec3 d = n * std::cos(tilt) + (t * std::cos(phi) + b * std::sin(phi)) * std::sin(tilt);
                float w = std::cos(tilt);
                float nearest = Reach;
                for (int i : _near) {
                    float hit = RayBox(o, d, _occluders[i], nearest);
                    if (hit >= 0.0f) nearest = std::min(nearest, hit);
                }
                hidden += w * (1.0f - nearest / Reach);
                total += w;
            }
        }
        return open * (1.0f - 0.75f * hidden / total);
    }

    static constexpr float Reach = 5.0f;
    const std::vector<Box>& _occluders;
    std::vector<int> _candidates, _near;
    float _ground;
};

/// Faces no one can see: those that look into a solid box drawn with them (a window band's
/// back inside its walls, the underside of a wall on its shop floor), and those lying on the
/// ground face down (a kerb's or a pavement's underside: no camera goes below the ground).
/// The space just in front of such a face is inside the box or the ground, so taking it away
/// opens nothing. On the stand-ins a face may also pass the box sideways by `lip`: the rim of a
/// band a few centimetres proud of its wall loses its ends, top and underside, a sliver no one
/// sees from that far.
class Hiding {
public:
    /// `solids`: boxes square to the axes, each drawn whenever the mesh is.
    Hiding(std::vector<const Part*> solids, float lip, float ground)
        : _solids(std::move(solids)), _lip(lip), _ground(ground) {}

    int Hidden = 0;  // triangles taken away

    void Begin(const Part& part) {
        _candidates.clear();
        for (const Part* s : _solids)
            if (s != &part && glm::all(glm::lessThan(s->Bounds.Lo, part.Bounds.Hi + _lip)) &&
                glm::all(glm::greaterThan(s->Bounds.Hi, part.Bounds.Lo - _lip)))
                _candidates.push_back(&s->Bounds);
    }

    /// True when the face through `p` (its outward normal `n`) looks into one of the boxes or the ground.
    bool Covered(const Vec3 (&p)[3], const Vec3& n) const {
        // By the face's own plane: a flat of a coarse round shape may lie on the ground while its
        // vertices' normals lean out.
        Vec3 face = glm::cross(p[1] - p[0], p[2] - p[0]);
        if (glm::dot(face, n) < 0.0f) face = -face;
        if (face.y < -0.999f * glm::length(face) &&
            std::all_of(std::begin(p), std::end(p), [&](const Vec3& q) { return std::abs(q.y - _ground) < Step; }))
            return true;
        int axis = -1;
        for (int a = 0; a < 3; ++a)
            if (std::abs(n[a]) > 0.999f) axis = a;
        for (const Box* b : _candidates) {
            bool inside = true;
            for (int k = 0; k < 3 && inside; ++k) {
                Vec3 q = p[k] + n * Step;
                for (int a = 0; a < 3 && inside; ++a) {
                    // Along the normal the point must be truly inside; across it the lip is allowed.
                    float slack = axis >= 0 && a != axis ? _lip : 0.0f;
                    inside = q[a] > b->Lo[a] - slack && q[a] < b->Hi[a] + slack;
                }
            }
            if (inside) return true;
        }
        return false;
    }

    /// Box parts square to the axes (their world box is the solid itself).
    static bool Solid(const Part& part) {
        if (part.Source != Meshes::Builtin("box").get()) return false;
        for (int c = 0; c < 3; ++c) {
            int along = 0;
            for (int r = 0; r < 3; ++r) along += std::abs(part.ToRoot[c][r]) > 1e-5f;
            if (along != 1) return false;
        }
        return true;
    }

private:
    static constexpr float Step = 0.01f;
    std::vector<const Part*> _solids;
    float _lip, _ground;
    std::vector<const Box*> _candidates;
};

/// Appends `part` (its sub-mesh for its material slot, as `source`) to `out`, leaving out the
/// faces `hiding` covers; with `sides`, its sides take those colours. Returns how many of the
/// faces left out do not face straight down.
int Append(const Part& part, const Mesh& source, Mesh& out, Occlusion* occlusion, Hiding* hiding,
           const SideColours* sides = nullptr) {
    SubMesh range = source.GetSubMesh(part.Slot);
    if (occlusion) occlusion->Begin(part);
    const Mat4& m = part.ToRoot;
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
    // Only the vertices this sub-mesh uses, in first-use order.
    constexpr std::uint32_t Unused = ~0u;
    std::vector<std::uint32_t> remap(source.Positions.size(), Unused);
    auto vertex = [&](std::uint32_t i) {
        if (remap[i] != Unused) return remap[i];
        remap[i] = static_cast<std::uint32_t>(out.Positions.size());
        Vec3 p = Vec3(m * Vec4(source.Positions[i], 1.0f));
        Vec3 n = i < source.Normals.size() ? normalMatrix * source.Normals[i] : Engine::UpAxis;
        n = glm::length(n) > 1e-12f ? glm::normalize(n) : Engine::UpAxis;
        Vec4 c = part.Color;
        if (int side = sides ? SideOf(n) : -1; side >= 0) c = (*sides)[side];
        if (i < source.Colors.size()) c *= source.Colors[i];
        if (occlusion) {
            // The occlusion is a share of linear light; colours are sRGB.
            float open = occlusion->At(p, n, part);
            c = Vec4(Vec3(c) * std::pow(open, 1.0f / 2.2f), c.w);
        }
        out.Positions.push_back(p);
        out.Normals.push_back(n);
        out.Uvs.push_back(i < source.Uvs.size() ? source.Uvs[i] : Vec2(0.0f));
        out.Colors.push_back(c);
        return remap[i];
    };
    const int end = std::min(range.IndexStart + range.IndexCount, static_cast<int>(source.Indices.size()));
    if (hiding) hiding->Begin(part);
    int opened = 0;
    for (int k = range.IndexStart; k + 2 < end; k += 3) {
        if (hiding) {
            Vec3 p[3], n(0.0f);
            for (int j = 0; j < 3; ++j) {
                std::uint32_t i = source.Indices[k + j];
                p[j] = Vec3(m * Vec4(source.Positions[i], 1.0f));
                if (i < source.Normals.size()) n += normalMatrix * source.Normals[i];
            }
            if (glm::length(n) > 1e-6f && hiding->Covered(p, glm::normalize(n))) {
                ++hiding->Hidden;
                opened += glm::normalize(n).y > -0.999f;
                continue;
            }
        }
        std::uint32_t a = vertex(source.Indices[k]), b = vertex(source.Indices[k + 1]), c = vertex(source.Indices[k + 2]);
        if (mirrored) std::swap(b, c);
        out.Indices.insert(out.Indices.end(), {a, b, c});
    }
    return opened;
}

/// Closes the mesh's pieces (each begun where its first index goes): their spans and boxes; none
/// when there are fewer than two.
void ClosePieces(Mesh& mesh) {
    auto& pieces = mesh.Pieces;
    const int total = static_cast<int>(mesh.Indices.size());
    for (size_t k = 0; k < pieces.size(); ++k) {
        MeshPiece& p = pieces[k];
        p.IndexCount = (k + 1 < pieces.size() ? pieces[k + 1].IndexStart : total) - p.IndexStart;
        Vec3 lo(1e30f), hi(-1e30f);
        for (int i = p.IndexStart; i < p.IndexStart + p.IndexCount; ++i) {
            lo = glm::min(lo, mesh.Positions[mesh.Indices[i]]);
            hi = glm::max(hi, mesh.Positions[mesh.Indices[i]]);
        }
        p.Box = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
    std::erase_if(pieces, [](const MeshPiece& p) { return p.IndexCount == 0; });
    if (pieces.size() < 2) pieces.clear();
}

}  // namespace

bool StaticBatch::Mergeable(const MeshRenderer& renderer, const SceneObject& root) {
    if (!renderer.IsActiveAndEnabled() || renderer.MaterialCount() == 0) return false;
    for (const auto& m : renderer.SharedMaterials()) {
        if (!m || m->Transparent()) return false;
        auto kind = m->GetShader().GetKind();
        if (kind != Shader::Kind::Lit && kind != Shader::Kind::Unlit) return false;
    }
    auto* shape = renderer.GetComponent<MeshShape>();
    if (!shape || !shape->GetMesh()) return false;
    for (const SceneObject* o = &renderer.Object(); o && o != &root; o = o->Parent())
        for (const auto& c : o->Components())
            if (!StaticKind(*c)) return false;
    return true;
}

const Mesh& StaticBatch::DetailOf(const Mesh& mesh, float radius) {
    return mesh.ForScreenHeight(radius * UnitHeight / NearView);
}

void StaticBatch::OnWake() { Build(); }

void StaticBatch::Build() {
    if (_built) return;
    _built = true;
    auto start = Clock::now();
    SceneObject& root = Object();
    const Mat4 toRoot = root.GetTransform().WorldToLocal();

    std::vector<Group> groups;
    std::map<std::pair<int, int>, std::vector<Box>> occluders;  // per chunk
    std::vector<MeshRenderer*>& merged = _merged;
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
        if (!Mergeable(*r, root)) {
            ++_stats.Kept;
            continue;
        }
        const Mesh& mesh = *r->GetComponent<MeshShape>()->GetMesh();
        Mat4 m = toRoot * r->GetTransform().LocalToWorld();
        Box box = WorldBox(mesh.GetBounds(), m);
        Vec3 size = box.Hi - box.Lo, centre = (box.Hi + box.Lo) * 0.5f;
        // Pieces wider than a chunk (the ground, the city's edge) go together into a chunk of their own.
        std::pair<int, int> chunk{INT_MIN, INT_MIN};
        if (size.x <= ChunkSize && size.z <= ChunkSize)
            chunk = {static_cast<int>(std::floor((centre.x - ChunkOrigin.x) / ChunkSize)),
                     static_cast<int>(std::floor((centre.z - ChunkOrigin.y) / ChunkSize))};
        int occluder = -1;
        // Boxes that stand (walls, kerbs of some height) shade their neighbours; flat ground does not.
        if (AmbientOcclusion && &mesh == Meshes::Builtin("box").get() && size.y >= 0.5f && size.x * size.z >= 0.5f) {
            auto& list = occluders[chunk];
            occluder = static_cast<int>(list.size());
            list.push_back(box);
        }
        const auto& materials = r->SharedMaterials();
        for (int slot = 0; slot < static_cast<int>(materials.size()); ++slot) {
            const auto& mat = materials[slot];
            std::tuple<int, int, int, bool> key{chunk.first, chunk.second, r->Object().Layer(), r->CastShadows};
            auto g = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
                return g.Key == key && g.Shared->SameBatchState(*mat);
            });
            if (g == groups.end()) {
                groups.push_back({key, mat->Clone(), {}});
                groups.back().Shared->SetColor(Vec4(1.0f));
                g = std::prev(groups.end());
            }
            g->Parts.push_back({&mesh, std::min(slot, mesh.SubMeshCount() - 1), m, mat->Color(), box,
                                glm::length(size) * 0.5f, size.y > 0.4f && box.Lo.y < Ground + 1.0f, occluder});
        }
        merged.push_back(r);
    }

    // Boxes that may hide faces of any group of their chunk and layer: those every stand-in of
    // their own group keeps (so they are there whichever of its meshes is drawn).
    struct Hider {
        const Part* P;
        bool Casts;
    };
    std::map<std::tuple<int, int, int>, std::vector<Hider>> hiders;
    for (const Group& g : groups) {
        auto [cx, cz, layer, shadows] = g.Key;
        Box all{Vec3(1e30f), Vec3(-1e30f)};
        for (const Part& p : g.Parts) {
            all.Lo = glm::min(all.Lo, p.Bounds.Lo);
            all.Hi = glm::max(all.Hi, p.Bounds.Hi);
        }
        // At least the radius of the group's finest mesh: a part kept at this radius is kept at that one.
        float radius = glm::length(all.Hi - all.Lo) * 0.5f;
        for (const Part& p : g.Parts) {
            bool everywhere = Hiding::Solid(p);
            for (const StandIn& st : StandIns) everywhere = everywhere && p.Radius * st.ScreenHeight / radius >= st.Drop;
            if (everywhere) hiders[{cx, cz, layer}].push_back({&p, shadows});
        }
    }
    // The painted stand-ins: which boxes lie on the side of a larger one (and go), and the
    // colours the larger ones' sides take from them.
    std::set<const Part*> painted;
    std::map<const Part*, SideColours> sides;
    {
        std::map<const Part*, std::array<std::pair<Vec4, float>, 4>> paint;  // colour times area, area
        for (const Group& g : groups) {
            const auto& bases = hiders[{std::get<0>(g.Key), std::get<1>(g.Key), std::get<2>(g.Key)}];
            for (const Part& p : g.Parts) {
                if (!Hiding::Solid(p)) continue;
                const Part* onto = nullptr;
                auto volume = [](const Box& b) { Vec3 d = b.Hi - b.Lo; return d.x * d.y * d.z; };
                for (const Hider& h : bases) {
                    const Box& b = h.P->Bounds;
                    Vec3 reach(Skin, 0.01f, Skin);
                    if (h.P == &p || volume(b) <= volume(p.Bounds) || !glm::all(glm::greaterThanEqual(p.Bounds.Lo, b.Lo - reach)) ||
                        !glm::all(glm::lessThanEqual(p.Bounds.Hi, b.Hi + reach)))
                        continue;
                    if (!onto || volume(b) > volume(onto->Bounds)) onto = h.P;
                }
                if (!onto) continue;
                painted.insert(&p);
                const Box &b = onto->Bounds, &q = p.Bounds;
                float high = std::min(b.Hi.y, q.Hi.y) - std::max(b.Lo.y, q.Lo.y);
                float acrossX = std::min(b.Hi.x, q.Hi.x) - std::max(b.Lo.x, q.Lo.x);
                float acrossZ = std::min(b.Hi.z, q.Hi.z) - std::max(b.Lo.z, q.Lo.z);
                // The sides it reaches (it stands on them or proud of them), with the area it covers there.
                const std::pair<bool, float> reached[4] = {{q.Lo.x <= b.Lo.x + 0.01f, high * acrossZ}, {q.Hi.x >= b.Hi.x - 0.01f, high * acrossZ},
                                                           {q.Lo.z <= b.Lo.z + 0.01f, high * acrossX}, {q.Hi.z >= b.Hi.z - 0.01f, high * acrossX}};
                auto& sums = paint[onto];
                for (int k = 0; k < 4; ++k)
                    if (reached[k].first && reached[k].second > 0.0f) {
                        sums[k].first += p.Color * reached[k].second;
                        sums[k].second += reached[k].second;
                    }
            }
        }
        for (auto& [base, sums] : paint) {
            if (painted.count(base)) continue;  // goes itself
            Vec3 size = base->Bounds.Hi - base->Bounds.Lo;
            SideColours out;
            for (int k = 0; k < 4; ++k) {
                float whole = size.y * (k < 2 ? size.z : size.x), covered = sums[k].second;
                Vec4 c = covered >= whole ? sums[k].first / covered : (base->Color * (whole - covered) + sums[k].first) / whole;
                out[k] = Vec4(Vec3(c), base->Color.w);
            }
            sides[base] = out;
        }
        // A box that goes on those stand-ins hides nothing there.
        for (auto& [key, list] : hiders)
            std::erase_if(list, [&](const Hider& h) { return painted.count(h.P) > 0; });
    }

    double occlusionMs = 0;
    int index = 0;
    for (Group& g : groups) {
        auto [cx, cz, layer, shadows] = g.Key;
        const auto& boxes = occluders[{cx, cz}];
        bool occlude = AmbientOcclusion && g.Shared->GetShader().GetKind() == Shader::Kind::Lit;
        Occlusion occlusion(boxes, Ground);
        // Parts every mesh of the group draws whole (but for faces looking straight down).
        std::vector<char> whole(g.Parts.size(), 1);
        auto build = [&](const std::string& name, float viewDistance, float drop, bool paint) {
            auto mesh = std::make_shared<Mesh>(name);
            // Corners are too small to see on the stand-ins; the ground's darkening stays.
            occlusion.Corners = viewDistance == NearView;
            std::vector<const Part*> kept, solids;
            for (const Part& p : g.Parts) {
                if (p.Radius * UnitHeight / viewDistance < drop || (paint && painted.count(&p))) {
                    whole[&p - g.Parts.data()] = 0;
                    continue;
                }
                kept.push_back(&p);
                if (Hiding::Solid(p)) solids.push_back(&p);
            }
            // A face that casts a shadow is hidden only by a box that casts one too.
            for (const Hider& h : hiders[{cx, cz, layer}]) {
                bool own = h.P >= g.Parts.data() && h.P < g.Parts.data() + g.Parts.size();
                if (!own && (h.Casts || !shadows)) solids.push_back(h.P);
            }
            Hiding hiding(std::move(solids), viewDistance == NearView ? 0.0f : 0.05f, Ground);
            // The parts cell by cell, each cell a piece of the mesh the renderer may leave out when
            // it is hidden (the back of a block behind its front).
            auto cellOf = [&](const Part* p) {
                if (cx == INT_MIN) return 0;
                Vec3 c = (p->Bounds.Lo + p->Bounds.Hi) * 0.5f;
                float size = ChunkSize / Cells;
                int x = static_cast<int>(std::floor((c.x - ChunkOrigin.x - cx * ChunkSize) / size));
                int z = static_cast<int>(std::floor((c.z - ChunkOrigin.y - cz * ChunkSize) / size));
                return std::clamp(z, 0, Cells - 1) * Cells + std::clamp(x, 0, Cells - 1);
            };
            std::stable_sort(kept.begin(), kept.end(), [&](const Part* a, const Part* b) { return cellOf(a) < cellOf(b); });
            int cell = -1;
            for (const Part* p : kept) {
                if (int c = cellOf(p); c != cell) {
                    mesh->Pieces.push_back({static_cast<int>(mesh->Indices.size()), 0, {}});
                    cell = c;
                }
                float height = p->Radius * UnitHeight / viewDistance;
                const Mesh& detail = viewDistance == NearView ? DetailOf(*p->Source, p->Radius) : p->Source->ForScreenHeight(height);
                auto side = paint ? sides.find(p) : sides.end();
                if (Append(*p, detail, *mesh, occlude ? &occlusion : nullptr, HideInnerFaces ? &hiding : nullptr,
                           side != sides.end() ? &side->second : nullptr) > 0)
                    whole[p - g.Parts.data()] = 0;
            }
            ClosePieces(*mesh);
            if (viewDistance == NearView) _stats.Hidden += hiding.Hidden;
            mesh->MarkChanged();
            return mesh;
        };
        std::string name = "Static Batch " + std::to_string(index++);
        auto mesh = build(name, NearView, 0.0f, false);
        float radius = glm::length(mesh->GetBounds().Extents);
        for (const StandIn& s : StandIns)
            mesh->Lods.push_back({s.ScreenHeight, build(name + " far", radius * UnitHeight / s.ScreenHeight, s.Drop, s.Paint)});
        // The large boxes drawn whole whichever mesh is drawn hide what stands behind them (a
        // little smaller than they are, so what they hide is surely behind what GL draws).
        for (size_t k = 0; k < g.Parts.size(); ++k) {
            const Part& p = g.Parts[k];
            Vec3 size = p.Bounds.Hi - p.Bounds.Lo;
            if (whole[k] && Hiding::Solid(p) && glm::all(glm::greaterThanEqual(size, Vec3(OccluderSize))))
                mesh->Occluders.push_back({(p.Bounds.Lo + p.Bounds.Hi) * 0.5f, size * 0.5f - OccluderShrink});
        }
        occlusionMs += occlusion.Ms;
        SceneObject& o = root.GetScene().CreateObject(name, &root);
        o.SetLayer(layer);
        o.AddComponent<MeshShape>(mesh);
        auto& renderer = o.AddComponent<MeshRenderer>(g.Shared);
        renderer.CastShadows = shadows;
        renderer.Scenery = true;
        _batches.push_back(&renderer);
    }
    for (MeshRenderer* r : merged) r->SetEnabled(false);
    // Objects left with nothing but a merged mesh go: the scene's per-frame walks (lookups by
    // type, the UI's canvases) pass thousands fewer objects. Colliders and their objects stay.
    std::set<const SceneObject*> mergedObjects;
    for (MeshRenderer* r : merged) mergedObjects.insert(&r->Object());
    std::function<bool(SceneObject&)> disposable = [&](SceneObject& o) {
        for (const auto& c : o.Components())
            if (!dynamic_cast<MeshShape*>(c.get()) && !dynamic_cast<MeshRenderer*>(c.get())) return false;
        if (!o.Components().empty() && !mergedObjects.count(&o)) return false;
        bool all = true;
        for (SceneObject* child : o.Children()) all = disposable(*child) && all;
        return all && (mergedObjects.count(&o) || o.ChildCount() > 0);
    };
    std::function<void(SceneObject&)> prune = [&](SceneObject& o) {
        for (SceneObject* child : std::vector<SceneObject*>(o.Children())) {
            if (disposable(*child)) {
                SceneObject::Destroy(child);
                ++_stats.Removed;
            } else {
                prune(*child);
            }
        }
    };
    prune(root);

    _stats.Merged = static_cast<int>(merged.size());
    _stats.Batches = static_cast<int>(_batches.size());
    _stats.OcclusionMs = occlusionMs;
    _stats.BuildMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    Engine::Log::Info("{}: {} renderers merged into {} ({} kept apart, {} unseen triangles left out) in {:.0f} ms, occlusion {:.0f} ms.",
                      root.Path(), _stats.Merged, _stats.Batches, _stats.Kept, _stats.Hidden, _stats.BuildMs, _stats.OcclusionMs);
}

void StaticBatch::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    if (f.contains("chunkSize")) ChunkSize = f["chunkSize"].get<float>();
    if (!(ChunkSize > 0.0f)) throw std::invalid_argument("\"chunkSize\" must be above 0");
    if (f.contains("chunkOrigin")) {
        const auto& o = f["chunkOrigin"];
        if (!o.is_array() || o.size() != 2) throw std::invalid_argument("\"chunkOrigin\" takes [x, z]");
        ChunkOrigin = {o[0].get<float>(), o[1].get<float>()};
    }
    if (f.contains("ambientOcclusion")) AmbientOcclusion = f["ambientOcclusion"].get<bool>();
    if (f.contains("ground")) Ground = f["ground"].get<float>();
    if (f.contains("hideInnerFaces")) HideInnerFaces = f["hideInnerFaces"].get<bool>();
}

}  // namespace Torvik::Render
