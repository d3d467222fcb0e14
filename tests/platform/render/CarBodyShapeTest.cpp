// The rounded car body panels: closed and wound outward (the renderer culls by winding),
// filling the box their fields give, and with the wheel arches where the real cars' wheels are.
#include "platform/render/CarBodyShape.h"
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

using namespace Torvik::Render;

namespace {

// Every edge, with vertices welded by position, is used once each way: no holes, no flips.
void ExpectClosedAndOutward(const Mesh& m, const std::string& what) {
    auto key = [&](std::uint32_t i) {
        const Vec3& p = m.Positions[i];
        return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    };
    using Key = decltype(key(0));
    std::map<std::pair<Key, Key>, int> edges;
    double volume = 0.0;
    for (size_t t = 0; t + 2 < m.Indices.size(); t += 3) {
        std::uint32_t v[3] = {m.Indices[t], m.Indices[t + 1], m.Indices[t + 2]};
        for (int k = 0; k < 3; ++k) {
            Key a = key(v[k]), b = key(v[(k + 1) % 3]);
            if (a != b) ++edges[{a, b}];
        }
        const Vec3 &a = m.Positions[v[0]], &b = m.Positions[v[1]], &c = m.Positions[v[2]];
        Vec3 face = glm::cross(b - a, c - a);
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
        if (glm::length(face) < 1e-9f) continue;
        for (auto i : v) EXPECT_GT(glm::dot(face, m.Normals[i]), 0.0f) << what << ": triangle " << t / 3;
    }
    for (const auto& [edge, uses] : edges) {
        auto it = edges.find({edge.second, edge.first});
        ASSERT_TRUE(uses == 1 && it != edges.end() && it->second == 1) << what << ": an open or doubled edge";
    }
    EXPECT_GT(volume, 0.0) << what << ": wound inward";
}

TEST(CarBodyShape, ClosedOutwardAndFillsItsBox) {
    CarBodyShape plain;
    CarBodyShape arched;
    arched.Length = 4.4f, arched.Width = 1.9f, arched.Bottom = 0.3f, arched.Height = 0.95f;
    arched.FrontHeight = 0.7f, arched.FrontSlope = 1.0f, arched.RearHeight = 0.85f, arched.RearSlope = 0.4f;
    arched.WheelY = 0.35f, arched.ArchRadius = 0.4f, arched.Arches = {1.35f, -1.35f};
    CarBodyShape cabin;  // a glasshouse: narrow at the roof, raked at both ends
    cabin.Length = 2.4f, cabin.Width = 1.6f, cabin.TopWidth = 1.2f, cabin.Bottom = 0.9f, cabin.Height = 1.45f;
    cabin.FrontHeight = 0.95f, cabin.FrontSlope = 0.8f, cabin.RearHeight = 1.0f, cabin.RearSlope = 0.5f;
    for (const auto& [what, s] : {std::pair{"plain", plain}, {"arched", arched}, {"cabin", cabin}}) {
        auto m = s.Build();
        ASSERT_EQ(m->Normals.size(), m->Positions.size());
        ASSERT_EQ(m->Uvs.size(), m->Positions.size());
        ExpectClosedAndOutward(*m, what);
        // Fine enough close up for a smooth highlight, still a small share of a frame's triangles.
        EXPECT_LT(m->TriangleCount(), 2000) << what;
        // The stand-ins for a small car on screen are just as sound, and each coarser.
        ASSERT_FALSE(m->Lods.empty()) << what;
        int finer = m->TriangleCount();
        for (const auto& lod : m->Lods) {
            ExpectClosedAndOutward(*lod.Stand, std::string(what) + " stand-in");
            EXPECT_LT(lod.Stand->TriangleCount(), finer) << what;
            EXPECT_NEAR(lod.Stand->GetBounds().Extents.z, s.Length / 2, 1e-3f) << what;
            finer = lod.Stand->TriangleCount();
        }
        const Bounds& b = m->GetBounds();
        EXPECT_NEAR(b.Extents.x, s.Width / 2, 1e-3f) << what;
        EXPECT_NEAR(b.Min().y, s.Bottom, 1e-3f) << what;
        EXPECT_NEAR(b.Max().y, s.Height, 1e-3f) << what;
        EXPECT_NEAR(b.Extents.z, s.Length / 2, 1e-3f) << what;
        EXPECT_NEAR(b.Center.z, 0.0f, 1e-3f) << what;
    }
}

Torvik::Engine::Json Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    return Torvik::Engine::Json::parse(in);
}

const Torvik::Engine::Json* Find(const Torvik::Engine::Json& o, const std::string& name) {
    if (o.contains("name") && o["name"] == name) return &o;
    if (o.contains("children"))
        for (const auto& c : o["children"])
            if (auto* hit = Find(c, name)) return hit;
    return nullptr;
}

Vec3 PositionOf(const Torvik::Engine::Json& o) {
    if (!o.contains("position")) return Vec3(0.0f);
    auto p = o["position"].get<std::vector<float>>();
    return {p[0], p[1], p[2]};
}

// The real cars: each body panel leaves room for its wheels (the tyres turn inside the arches)
// and still comes down low between them.
TEST(CarBodyShape, RealCarsHaveArchesOverTheirWheels) {
    int cars = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TORVIK_TEST_CONTENT_DIR) + "/Prefabs/Cars")) {
        auto car = Load(entry.path());
        const auto* bodyObject = Find(car, "Body Mesh");
        ASSERT_NE(bodyObject, nullptr) << entry.path();
        const Torvik::Engine::Json* fields = nullptr;
        for (const auto& c : (*bodyObject)["components"])
            if (c["type"] == "MeshShape") fields = &c;
        ASSERT_TRUE(fields && (*fields)["mesh"] == "carBody") << entry.path();
        auto mesh = CarBodyShape::FromJson(*fields).Build();
        ExpectClosedAndOutward(*mesh, entry.path().string());
        Vec3 origin = PositionOf(*bodyObject);
        for (const char* name : {"Wheel FL", "Wheel RR"}) {
            const auto* wheel = Find(car, name);
            ASSERT_NE(wheel, nullptr);
            float radius = (*wheel)["components"][0]["radius"].get<float>();
            Vec3 centre = PositionOf(*wheel) - origin;
            float lowestAbove = 1e9f;
            for (const Vec3& p : mesh->Positions) {
                float d = std::hypot(p.y - centre.y, p.z - centre.z);
                EXPECT_GE(d, radius + 0.02f) << entry.path() << " " << name << ": the body cuts into the tyre";
                if (std::abs(p.z - centre.z) < 0.05f) lowestAbove = std::min(lowestAbove, p.y);
            }
            EXPECT_LT(lowestAbove, centre.y + radius + 0.15f) << entry.path() << " " << name << ": no arch hugs the tyre";
        }
        EXPECT_LT(mesh->GetBounds().Min().y, PositionOf(*Find(car, "Wheel FL")).y - origin.y)
            << entry.path() << ": the sills stand above the wheel centres";
        ++cars;
    }
    EXPECT_GE(cars, 6);  // the catalogue's six
}

}  // namespace
