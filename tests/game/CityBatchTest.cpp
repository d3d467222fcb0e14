// The city's static batch on the real content: the merged meshes draw what the separate
// renderers did (less the faces nobody can see), gameplay pieces keep their own renderers and
// still come and go, and the baked occlusion darkens the foot of a building more than its roof.
#include "GameFixture.h"

#include "game/DestroyCoin.h"
#include "game/levels/CheckpointManager.h"
#include "platform/engine/Template.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShape.h"
#include "platform/render/StaticBatch.h"

#include <algorithm>
#include <optional>
#include <random>
#include <set>

namespace TorvikTest {
namespace {

using Render::Mesh;
using Render::MeshRenderer;
using Render::MeshShape;
using Render::StaticBatch;

struct Box {
    Vec3 Lo{1e30f}, Hi{-1e30f};
    void Add(const Vec3& p) {
        Lo = glm::min(Lo, p);
        Hi = glm::max(Hi, p);
    }
};

/// The world box of a renderer's mesh.
Box WorldBox(const MeshRenderer& r) {
    const Render::Bounds& b = r.GetComponent<MeshShape>()->GetMesh()->GetBounds();
    const auto& m = r.GetTransform().LocalToWorld();
    Box out;
    for (int i = 0; i < 8; ++i)
        out.Add(Vec3(m * Engine::Vec4(b.Center + b.Extents * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1), 1.0f)));
    return out;
}

bool Drawn(const MeshRenderer* r) {
    const auto& all = MeshRenderer::All();
    return std::find(all.begin(), all.end(), r) != all.end();
}

std::vector<MeshRenderer*> RenderersUnder(const std::string& path) {
    return Engine::SceneManager::Active()->FindPath(path)->GetComponentsInChildren<MeshRenderer>(true);
}

class CityBatch : public CityTest {
protected:
    void SetUp() override {
        CityTest::SetUp();
        engine.AddSystem<Input::InputDevices>(nullptr);
        engine.AddSystem<Physics::PhysicsWorld>();
        Load([](Scene&) {});
    }
    /// The real streets, merged as they wake (the parts the batch destroys are still there
    /// until the frame ends).
    static SceneObject& Streets() { return Engine::Template::Get("Prefabs/City/Streets")->Instantiate(); }
    /// The same streets without their batch.
    static SceneObject& UnbatchedStreets() {
        Engine::Json recipe = Engine::Template::Get("Prefabs/City/Streets")->Recipe();
        auto& comps = recipe["components"];
        comps.erase(std::remove_if(comps.begin(), comps.end(), [](const Engine::Json& c) { return c["type"] == "StaticBatch"; }),
                    comps.end());
        return Engine::Template::FromJson("Tests/Unbatched Streets", recipe).Instantiate();
    }
    static int Count(SceneObject& root) {
        int n = 1;
        for (SceneObject* c : root.Children()) n += Count(*c);
        return n;
    }
};

TEST_F(CityBatch, MergedCityDrawsTheSameGeometryAsTheSeparateRenderers) {
    SceneObject& plain = UnbatchedStreets();
    SceneObject& city = Streets();
    auto* batch = city.GetComponent<StaticBatch>();
    ASSERT_NE(batch, nullptr);

    long triangles = 0;
    Box mergedBox;
    int mergeable = 0;
    std::set<std::string> mergeablePaths;
    const std::string plainRoot = plain.Path();
    for (MeshRenderer* r : plain.GetComponentsInChildren<MeshRenderer>()) {
        if (!StaticBatch::Mergeable(*r, plain)) continue;
        ++mergeable;
        mergeablePaths.insert(r->Object().Path().substr(plainRoot.size()));
        const Mesh& mesh = *r->GetComponent<MeshShape>()->GetMesh();
        Box b = WorldBox(*r);
        const Mesh& detail = StaticBatch::DetailOf(mesh, glm::length(b.Hi - b.Lo) * 0.5f);
        for (int slot = 0; slot < r->MaterialCount(); ++slot)
            triangles += detail.GetSubMesh(std::min(slot, detail.SubMeshCount() - 1)).IndexCount / 3;
        mergedBox.Add(b.Lo);
        mergedBox.Add(b.Hi);
    }
    ASSERT_GT(mergeable, 1000) << "the city's scenery is still";
    EXPECT_EQ(batch->GetStats().Merged, mergeable);
    // A few renderers per block, not one per part.
    EXPECT_LT(static_cast<int>(batch->Batches().size()), 120);

    long batchTriangles = 0;
    int pieces = 0;
    Box batchBox;
    for (MeshRenderer* b : batch->Batches()) {
        ASSERT_TRUE(Drawn(b));
        const Mesh& m = *b->GetComponent<MeshShape>()->GetMesh();
        batchTriangles += m.TriangleCount();
        for (const auto& p : m.Positions) batchBox.Add(Vec3(b->GetTransform().LocalToWorld() * Engine::Vec4(p, 1.0f)));
        ASSERT_FALSE(m.Lods.empty());
        EXPECT_LE(m.Lods.back().Stand->TriangleCount(), m.TriangleCount()) << "stand-ins are coarser";
        // The pieces the renderer may leave out one by one cover the indices in order, each box round its own vertices.
        std::vector<const Mesh*> meshes{&m};
        for (const auto& lod : m.Lods) meshes.push_back(lod.Stand.get());
        for (const Mesh* mesh : meshes) {
            int next = 0;
            for (const Render::MeshPiece& p : mesh->Pieces) {
                ASSERT_EQ(p.IndexStart, next) << mesh->Name;
                next += p.IndexCount;
                for (int i = p.IndexStart; i < next; ++i) ASSERT_TRUE(p.Box.Contains(mesh->Positions[mesh->Indices[i]])) << mesh->Name;
            }
            if (!mesh->Pieces.empty()) EXPECT_EQ(next, static_cast<int>(mesh->Indices.size())) << mesh->Name;
            pieces += static_cast<int>(mesh->Pieces.size());
        }
    }
    EXPECT_GT(pieces, static_cast<int>(batch->Batches().size())) << "the blocks' meshes come in pieces";
    // Only the faces that look into another box are left out.
    EXPECT_EQ(batchTriangles + batch->GetStats().Hidden, triangles);
    EXPECT_GT(batch->GetStats().Hidden, 0);
    EXPECT_NEAR(glm::length(batchBox.Lo - mergedBox.Lo), 0.0f, 0.02f);
    EXPECT_NEAR(glm::length(batchBox.Hi - mergedBox.Hi), 0.0f, 0.02f);

    // Exactly the still parts were merged (not the parked cars' soft shadows, which come and
    // go with the quality level), and none of them draws on its own any more.
    const std::string cityRoot = city.Path();
    std::set<std::string> mergedPaths;
    for (MeshRenderer* r : batch->MergedRenderers()) {
        mergedPaths.insert(r->Object().Path().substr(cityRoot.size()));
        EXPECT_FALSE(Drawn(r)) << r->Object().Path();
    }
    EXPECT_EQ(mergedPaths.size(), batch->MergedRenderers().size()) << "each part once";
    EXPECT_EQ(mergedPaths, mergeablePaths);

    // Once the frame is over the merged-only objects are gone; every collider is still there.
    const int before = Count(city);
    engine.RunFrames(1);
    EXPECT_LT(Count(city), before / 3);
    EXPECT_EQ(city.GetComponentsInChildren<Physics::Collider>(true).size(),
              plain.GetComponentsInChildren<Physics::Collider>(true).size());
    for (MeshRenderer* b : batch->Batches()) EXPECT_TRUE(Drawn(b));

}

// A level's pieces (checkpoints with their scripts, cones with rigid bodies, a coin, the finish
// area still hidden) under a batch: only the still box beside them is merged, and the route
// still shows and hides its checkpoints, the finish appears and a collected coin vanishes.
TEST_F(CityBatch, GameplayPiecesKeepTheirOwnRenderers) {
    SceneObject* root = nullptr;
    Load([&](Scene& s) {
        root = &s.CreateObject("Levels");
        SceneObject& wall = s.CreateObject("Wall", root);
        wall.AddComponent<Physics::BoxCollider>().SetSize({4.0f, 3.0f, 1.0f});
        SceneObject& mesh = s.CreateObject("Mesh", &wall);
        mesh.AddComponent<MeshShape>(Render::Meshes::Builtin("box"));
        mesh.AddComponent<MeshRenderer>(std::make_shared<Render::Material>());
    }, "Pieces");
    SceneObject& level = Engine::Template::Get("Prefabs/Levels/Level01")->Instantiate(root);
    level.SetActive(true);
    // As the free mode's coins are: the coin's look with the script that collects it.
    SceneObject& coin = Engine::Template::Get("Prefabs/City/Coin")->Instantiate(Vec3(0, 0, 20), Quat(1, 0, 0, 0), root);
    coin.AddComponent<Game::DestroyCoin>().MoneyIndex = 50;
    engine.RunFrames(2);
    auto& batch = root->AddComponent<StaticBatch>();

    EXPECT_EQ(batch.GetStats().Merged, 1) << "only the wall";
    EXPECT_FALSE(Find("Levels/Wall/Mesh").GetComponent<MeshRenderer>()->Enabled());
    const std::string lvl = "Levels/" + level.Name();
    for (const std::string piece : {"/Checkpoints/Checkpoint 1", "/Obstacles/Cone 1", "/Hint Arrow"})
        for (MeshRenderer* r : RenderersUnder(lvl + piece)) EXPECT_TRUE(Drawn(r)) << piece << " " << r->Object().Name();
    for (MeshRenderer* r : coin.GetComponentsInChildren<MeshRenderer>()) EXPECT_TRUE(Drawn(r)) << "coin";

    auto* route = Find(lvl + "/Route").GetComponent<Game::CheckpointManager>();
    route->NextCheckpoint();
    for (MeshRenderer* r : RenderersUnder(lvl + "/Checkpoints/Checkpoint 1")) EXPECT_FALSE(Drawn(r)) << "passed";
    for (MeshRenderer* r : RenderersUnder(lvl + "/Checkpoints/Checkpoint 2")) EXPECT_TRUE(Drawn(r)) << "next";
    Find(lvl + "/Finish Area").SetActive(true);
    auto finish = RenderersUnder(lvl + "/Finish Area");
    ASSERT_FALSE(finish.empty());
    for (MeshRenderer* r : finish) EXPECT_TRUE(Drawn(r)) << "finish " << r->Object().Name();
    auto coinRenderers = coin.GetComponentsInChildren<MeshRenderer>();
    SceneObject::Destroy(&coin);
    engine.RunFrames(1);
    for (MeshRenderer* r : MeshRenderer::All())
        EXPECT_EQ(std::count(coinRenderers.begin(), coinRenderers.end(), r), 0) << "collected";
}

struct Hit {
    float Distance;
    Engine::Vec4 Colour;
};

/// The nearest front face of the batches' finest meshes a ray meets, or of their stand-ins
/// `coarser` steps from the coarsest (0: the coarsest).
std::optional<Hit> Trace(const StaticBatch& batch, const Vec3& from, const Vec3& dir, bool coarsest, int coarser = 0) {
    std::optional<Hit> best;
    for (MeshRenderer* r : batch.Batches()) {
        const Mesh& finest = *r->GetComponent<MeshShape>()->GetMesh();
        const Mesh& m = coarsest ? *finest.Lods[finest.Lods.size() - 1 - coarser].Stand : finest;
        // The batches sit at the root, which the tests leave at the origin.
        const Render::Bounds& b = m.GetBounds();
        Vec3 lo = b.Min() - 0.1f, hi = b.Max() + 0.1f;
        float t0 = 0.0f, t1 = 1e9f;
        for (int a = 0; a < 3; ++a) {
            float inv = 1.0f / (std::abs(dir[a]) > 1e-9f ? dir[a] : 1e-9f);
            float n = (lo[a] - from[a]) * inv, f = (hi[a] - from[a]) * inv;
            t0 = std::max(t0, std::min(n, f));
            t1 = std::min(t1, std::max(n, f));
        }
        if (t0 > t1 || (best && t0 > best->Distance)) continue;
        for (size_t k = 0; k + 2 < m.Indices.size(); k += 3) {
            std::uint32_t i0 = m.Indices[k], i1 = m.Indices[k + 1], i2 = m.Indices[k + 2];
            const Vec3 &a = m.Positions[i0], &e1 = m.Positions[i1] - a, &e2 = m.Positions[i2] - a;
            if (glm::dot(dir, m.Normals[i0] + m.Normals[i1] + m.Normals[i2]) >= 0.0f) continue;  // seen from behind
            Vec3 p = glm::cross(dir, e2);
            float det = glm::dot(e1, p);
            if (std::abs(det) < 1e-12f) continue;
            Vec3 s = from - a;
            float u = glm::dot(s, p) / det;
            Vec3 q = glm::cross(s, e1);
            float v = glm::dot(dir, q) / det, t = glm::dot(e2, q) / det;
            if (u < 0 || v < 0 || u + v > 1 || t <= 0 || (best && t >= best->Distance)) continue;
            best = Hit{t, m.Colors[i0] * (1 - u - v) + m.Colors[i1] * u + m.Colors[i2] * v};
        }
    }
    return best;
}

// Leaving out the faces that look into a box opens no hole: rays from the streets and from
// above meet the same surface, in the same colour, as with every face drawn; on the stand-ins
// (which also lose the rims of bands a few centimetres proud) near enough.
TEST_F(CityBatch, LeftOutFacesOpenNoHoles) {
    SceneObject& city = Streets();
    Engine::Json recipe = Engine::Template::Get("Prefabs/City/Streets")->Recipe();
    for (auto& c : recipe["components"])
        if (c["type"] == "StaticBatch") c["hideInnerFaces"] = false;
    SceneObject& whole = Engine::Template::FromJson("Tests/Whole Streets", recipe).Instantiate();
    const StaticBatch& hidden = *city.GetComponent<StaticBatch>();
    const StaticBatch& all = *whole.GetComponent<StaticBatch>();
    ASSERT_EQ(all.GetStats().Hidden, 0);
    ASSERT_GT(hidden.GetStats().Hidden, 0);
    // The stand-in before the painted one, where the window bands still stand.
    long standIn = 0, standInWhole = 0;
    for (size_t k = 0; k < hidden.Batches().size(); ++k) {
        const auto& lods = hidden.Batches()[k]->GetComponent<MeshShape>()->GetMesh()->Lods;
        standIn += lods[lods.size() - 2].Stand->TriangleCount();
        standInWhole += all.Batches()[k]->GetComponent<MeshShape>()->GetMesh()->Lods[lods.size() - 2].Stand->TriangleCount();
    }
    EXPECT_LT(standIn, standInWhole * 4 / 5) << "the far meshes lose a fifth of their faces or more";
    // Nor is any face drawn that lies on the ground looking down into it (a kerb's underside).
    auto onGroundFacingDown = [](const StaticBatch& b) {
        int n = 0;
        for (MeshRenderer* r : b.Batches()) {
            const Mesh& fine = *r->GetComponent<MeshShape>()->GetMesh();
            std::vector<const Mesh*> meshes{&fine};
            for (const auto& lod : fine.Lods) meshes.push_back(lod.Stand.get());
            for (const Mesh* m : meshes)
                for (size_t t = 0; t + 2 < m->Indices.size(); t += 3) {
                    const Vec3 &a = m->Positions[m->Indices[t]], &b = m->Positions[m->Indices[t + 1]], &c = m->Positions[m->Indices[t + 2]];
                    Vec3 face = glm::cross(b - a, c - a);
                    n += face.y < -0.999f * glm::length(face) && std::max({std::abs(a.y), std::abs(b.y), std::abs(c.y)}) < 0.01f;
                }
        }
        return n;
    };
    EXPECT_GT(onGroundFacingDown(all), 0) << "the streets have such faces to leave out";
    EXPECT_EQ(onGroundFacingDown(hidden), 0);

    std::mt19937 rng(7);
    std::uniform_real_distribution<float> along(-130.0f, 130.0f), unit(-1.0f, 1.0f);
    const float roads[] = {-124, -62, 0, 62, 124};
    int hits = 0;
    for (int i = 0; i < 1500; ++i) {
        // From a lane at a driver's eye, or from a roof's height over the streets, looking anywhere
        // but the sky.
        float road = roads[i % 5] + (i % 2 ? 2.0f : -2.0f);
        Vec3 from = i % 3 == 2 ? Vec3(along(rng), 45.0f, along(rng)) : i % 2 ? Vec3(road, 1.5f, along(rng)) : Vec3(along(rng), 1.5f, road);
        Vec3 dir(unit(rng), unit(rng) * 0.6f - (from.y > 10.0f ? 0.5f : 0.1f), unit(rng));
        dir = glm::normalize(dir);
        for (bool coarsest : {true, false}) {
            auto a = Trace(hidden, from, dir, coarsest), b = Trace(all, from, dir, coarsest);
            ASSERT_EQ(a.has_value(), b.has_value()) << i;
            if (!a) continue;
            hits += !coarsest;
            ASSERT_NEAR(a->Distance, b->Distance, coarsest ? 0.25f : 1e-3f) << "ray " << i << (coarsest ? " on the stand-in" : "");
            if (!coarsest) ASSERT_LT(glm::length(a->Colour - b->Colour), 0.02f) << "ray " << i;
        }
    }
    EXPECT_GT(hits, 1000);
}

// The coarsest stand-in keeps every building's outline as a box, in a tone its windows give it,
// and is far smaller than the one before it.
TEST_F(CityBatch, PaintedStandInKeepsTheBuildingsOutlineAndTone) {
    SceneObject& city = Streets();
    const StaticBatch& batch = *city.GetComponent<StaticBatch>();
    long coarsest = 0, before = 0;
    for (MeshRenderer* b : batch.Batches()) {
        const auto& lods = b->GetComponent<MeshShape>()->GetMesh()->Lods;
        coarsest += lods.back().Stand->TriangleCount();
        before += lods[lods.size() - 2].Stand->TriangleCount();
    }
    EXPECT_LT(coarsest, before * 3 / 5);

    auto luminance = [](const Engine::Vec4& c) { return 0.3f * c.x + 0.59f * c.y + 0.11f * c.z; };
    int sides = 0;
    for (SceneObject* block : city.FindChild("Blocks")->Children())
        for (SceneObject* building : block->Children()) {
            SceneObject* walls = building->FindChild("Walls");
            SceneObject* band = building->FindChild("Windows 0");
            if (!building->Name().starts_with("Building") || !walls || !band) continue;
            Box w = WorldBox(*walls->GetComponent<MeshRenderer>());
            float glass = luminance(band->GetComponent<MeshRenderer>()->SharedMaterial()->Color());
            // Above the shop fronts and the trees, below the cornice, between two window bands.
            float y = 7.6f + 3.3f * std::max(0.0f, std::floor((0.6f * (w.Hi.y - w.Lo.y) - 7.6f) / 3.3f));
            if (y > w.Hi.y - 1.5f) continue;
            Vec3 mid = (w.Lo + w.Hi) * 0.5f;
            for (Vec3 out : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)}) {
                Vec3 face = Vec3(mid.x, y, mid.z) + out * (glm::abs(glm::dot(out, w.Hi - w.Lo)) * 0.5f);
                Vec3 from = face + out * 12.0f;
                auto fine = Trace(batch, from, -out, false), coarse = Trace(batch, from, -out, true);
                ASSERT_TRUE(fine && coarse) << building->Path();
                // Small things in front (a lamp's head) may go; the wall may not.
                EXPECT_LT(coarse->Distance, 12.25f) << building->Path() << ": no way through";
                if (std::abs(fine->Distance - 12.0f) > 0.1f) continue;  // a wing or a neighbour stands between
                EXPECT_NEAR(coarse->Distance, 12.0f, 0.25f) << building->Path();
                // The stand-in before shows the bare wall there (its light and occlusion the same).
                auto bare = Trace(batch, from, -out, true, 1);
                ASSERT_TRUE(bare) << building->Path();
                float tone = luminance(coarse->Colour);
                EXPECT_LT(tone, luminance(bare->Colour) - 0.02f) << building->Path() << ": darkened by its windows";
                EXPECT_GT(tone, glass * 0.5f) << building->Path();
                ++sides;
            }
        }
    EXPECT_GT(sides, 40);
}

TEST_F(CityBatch, OcclusionDarkensTheFootOfABuildingMoreThanItsRoof) {
    SceneObject& city = Streets();
    auto* batch = city.GetComponent<StaticBatch>();
    ASSERT_NE(batch, nullptr);
    // How much of its own colour a batch vertex keeps at `corner` of a part with colour `colour`.
    auto kept = [&](const Vec3& corner, const Engine::Vec4& colour) {
        float best = -1.0f;
        for (MeshRenderer* b : batch->Batches()) {
            const Mesh& m = *b->GetComponent<MeshShape>()->GetMesh();
            for (size_t i = 0; i < m.Positions.size(); ++i)
                if (glm::length(m.Positions[i] - corner) < 1e-3f)
                    best = std::max(best, m.Colors[i].x / std::max(colour.x, 1e-3f));
        }
        return best;
    };
    for (const char* path : {"Blocks/Block 0-0/Building 00", "Blocks/Block 3-1/Building 10"}) {
        SceneObject& b = *city.FindChild(path);
        auto* base = b.FindChild("Shop Base")->GetComponent<MeshRenderer>();
        // The highest roof, whatever the building's form.
        MeshRenderer* roof = nullptr;
        for (SceneObject* part : b.Children())
            if (part->Name().ends_with("Roof") && (!roof || WorldBox(*part->GetComponent<MeshRenderer>()).Hi.y > WorldBox(*roof).Hi.y))
                roof = part->GetComponent<MeshRenderer>();
        ASSERT_NE(roof, nullptr) << path;
        Box foot = WorldBox(*base), top = WorldBox(*roof);
        float atFoot = kept(foot.Lo, base->SharedMaterial()->Color());
        float atRoof = kept(top.Hi, roof->SharedMaterial()->Color());
        ASSERT_GT(atFoot, 0.0f) << path << ": the foot's corner is in a batch";
        ASSERT_GT(atRoof, 0.0f) << path << ": the roof's corner is in a batch";
        EXPECT_LT(atFoot, atRoof - 0.15f) << path;
    }
}

}  // namespace
}  // namespace TorvikTest
