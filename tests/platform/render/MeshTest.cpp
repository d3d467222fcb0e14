// The shapes made in code: consistent arrays, unit normals, and triangles wound
// outward (the renderer culls by winding, so an inverted shape would vanish).
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Torvik::Render;

namespace {

struct Expected {
    const char* Name;
    Vec3 Extents;
    float Volume;  // of the closed shapes; 0 for the open ones
};

constexpr float Pi = std::numbers::pi_v<float>;

class BuiltinMesh : public ::testing::TestWithParam<Expected> {};

void ExpectSoundShape(const Mesh& m, const Expected& e, float volumeTolerance) {
    ASSERT_GT(m.VertexCount(), 0);
    EXPECT_EQ(m.Normals.size(), m.Positions.size());
    EXPECT_EQ(m.Uvs.size(), m.Positions.size());
    ASSERT_EQ(m.Indices.size() % 3, 0u);
    for (auto i : m.Indices) ASSERT_LT(i, static_cast<unsigned>(m.VertexCount()));

    for (size_t i = 0; i < m.Normals.size(); ++i) {
        EXPECT_NEAR(glm::length(m.Normals[i]), 1.0f, 1e-4f) << "vertex " << i;
        EXPECT_TRUE(m.GetBounds().Contains(m.Positions[i]));
        EXPECT_TRUE(m.Uvs[i].x >= 0.0f && m.Uvs[i].x <= 1.0f && m.Uvs[i].y >= 0.0f && m.Uvs[i].y <= 1.0f);
    }
    EXPECT_NEAR(m.GetBounds().Extents.x, e.Extents.x, 1e-4f);
    EXPECT_NEAR(m.GetBounds().Extents.y, e.Extents.y, 1e-4f);
    EXPECT_NEAR(m.GetBounds().Extents.z, e.Extents.z, 1e-4f);

    // Each triangle's face normal points the way its vertex normals do.
    float volume = 0.0f;
    for (size_t t = 0; t < m.Indices.size(); t += 3) {
        const Vec3 &a = m.Positions[m.Indices[t]], &b = m.Positions[m.Indices[t + 1]], &c = m.Positions[m.Indices[t + 2]];
        Vec3 face = glm::cross(b - a, c - a);
        Vec3 smooth = m.Normals[m.Indices[t]] + m.Normals[m.Indices[t + 1]] + m.Normals[m.Indices[t + 2]];
        ASSERT_GT(glm::dot(face, smooth), 0.0f) << e.Name << " triangle " << t / 3 << " is wound inward";
        volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    // Outward winding over a closed surface encloses a positive volume, close to the true one.
    if (e.Volume > 0.0f) {
        EXPECT_NEAR(volume, e.Volume, e.Volume * volumeTolerance) << e.Name;
    }
}

TEST_P(BuiltinMesh, ArraysNormalsAndWindingAgree) {
    const Expected& e = GetParam();
    auto mesh = Meshes::Builtin(e.Name);
    ASSERT_NE(mesh, nullptr);
    ExpectSoundShape(*mesh, e, 0.06f);
}

// The stand-ins drawn when a shape looks small are the same shape, only coarser, and
// each is picked in its own band of sizes.
TEST_P(BuiltinMesh, CoarserStandInsKeepTheShapeAndArePickedBySize) {
    const Expected& e = GetParam();
    auto mesh = Meshes::Builtin(e.Name);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(&mesh->ForScreenHeight(10.0f), mesh.get()) << "large on screen: the full mesh";
    const Mesh* finer = mesh.get();
    for (const MeshLod& lod : mesh->Lods) {
        SCOPED_TRACE(std::string(e.Name) + " below " + std::to_string(lod.ScreenHeight));
        ASSERT_NE(lod.Stand, nullptr);
        ExpectSoundShape(*lod.Stand, e, 0.25f);
        EXPECT_LT(lod.Stand->TriangleCount(), finer->TriangleCount());
        EXPECT_EQ(&mesh->ForScreenHeight(lod.ScreenHeight * 1.001f), finer);
        EXPECT_EQ(&mesh->ForScreenHeight(lod.ScreenHeight * 0.999f), lod.Stand.get());
        finer = lod.Stand.get();
    }
    EXPECT_EQ(&mesh->ForScreenHeight(0.0f), finer) << "tiny: the coarsest";
}

INSTANTIATE_TEST_SUITE_P(Shapes, BuiltinMesh,
                         ::testing::Values(Expected{"box", {0.5f, 0.5f, 0.5f}, 1.0f},
                                           Expected{"cylinder", {0.5f, 0.5f, 0.5f}, Pi * 0.25f},
                                           Expected{"sphere", {0.5f, 0.5f, 0.5f}, 4.0f / 3.0f * Pi * 0.125f},
                                           Expected{"cone", {0.5f, 0.5f, 0.5f}, Pi * 0.25f / 3.0f},
                                           Expected{"torus", {0.5f, 0.1f, 0.5f}, 2.0f * Pi * Pi * 0.4f * 0.01f},
                                           Expected{"plane", {0.5f, 0.0f, 0.5f}, 0.0f},
                                           Expected{"quad", {0.5f, 0.5f, 0.0f}, 0.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Meshes, BoxHasFourCornersPerFaceAndTwoTrianglesEach) {
    auto box = Meshes::Box();
    EXPECT_EQ(box->VertexCount(), 24);
    EXPECT_EQ(box->TriangleCount(), 12);
}

TEST(Meshes, FlatShapesFaceTheirDocumentedSide) {
    auto plane = Meshes::Plane(3), quad = Meshes::Quad();
    for (const auto& n : plane->Normals) EXPECT_EQ(n, Vec3(0.0f, 1.0f, 0.0f));
    for (const auto& n : quad->Normals) EXPECT_EQ(n, Vec3(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(plane->TriangleCount(), 18);
}

TEST(Meshes, BuiltinsAreSharedAndUnknownNamesGiveNothing) {
    EXPECT_EQ(Meshes::Builtin("sphere"), Meshes::Builtin("sphere"));
    EXPECT_EQ(Meshes::Builtin("teapot"), nullptr);
}

TEST(Meshes, RecalculatedNormalsPointOutward) {
    auto s = Meshes::Sphere(16, 12);
    s->RecalculateNormals();
    // Seam and pole vertices see only some of their triangles, so they lean; they still point out.
    for (auto i : s->Indices) EXPECT_GT(glm::dot(s->Normals[i], s->Positions[i]), 0.0f) << i;
}

}  // namespace
