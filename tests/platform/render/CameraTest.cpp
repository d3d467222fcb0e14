// Camera matrices in the game's frame (x right, y up, z forward), the oblique
// near plane a mirror needs, and conversions between world, viewport and screen.
#include "platform/render/Camera.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

#include <gtest/gtest.h>

using namespace Torvik::Engine;
using namespace Torvik::Render;

namespace {

class CameraMath : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Register("T", [this](Scene& s) {
            auto& o = s.CreateObject("Cam");
            camera = &o.AddComponent<Camera>();
            camera->SetAspect(16.0f / 9.0f);
        });
        ASSERT_TRUE(SceneManager::LoadImmediately("T"));
    }
    Transform& T() { return camera->GetTransform(); }
    Vec4 Clip(const Vec3& world, const Mat4& projection) const {
        return projection * camera->WorldToCameraMatrix() * Vec4(world, 1.0f);
    }

    Engine engine;
    Camera* camera = nullptr;
};

TEST_F(CameraMath, UnrotatedCameraLooksAlongPlusZWithPlusXOnTheRight) {
    T().SetPosition({0.0f, 2.0f, -10.0f});
    Vec3 centre = camera->WorldToViewportPoint({0.0f, 2.0f, 0.0f});
    EXPECT_NEAR(centre.x, 0.5f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-5f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);

    Vec3 right = camera->WorldToViewportPoint({3.0f, 2.0f, 0.0f});
    Vec3 up = camera->WorldToViewportPoint({0.0f, 4.0f, 0.0f});
    EXPECT_GT(right.x, 0.5f);
    EXPECT_LT(right.x, 1.0f);
    EXPECT_GT(up.y, 0.5f);
    EXPECT_LT(up.y, 1.0f);

    // In front: inside the clip volume; behind: not.
    Vec4 c = Clip({1.0f, 2.5f, 5.0f}, camera->ProjectionMatrix());
    for (int i = 0; i < 3; ++i) EXPECT_LT(std::abs(c[i]), c.w) << "axis " << i;
    EXPECT_LT(camera->WorldToViewportPoint({0.0f, 2.0f, -20.0f}).z, 0.0f);
}

TEST_F(CameraMath, YawAndPitchTurnTheViewTheEngineWay) {
    struct Case {
        Vec3 Euler;
        Vec3 Ahead;  // a point that must land in the middle of the view
        Vec3 OnRight;
    };
    const Case cases[] = {
        {{0, 90, 0}, {10, 0, 0}, {10, 0, -3}},     // yaw 90: forward becomes +x, right becomes −z
        {{30, 0, 0}, {0, -5, 8.660254f}, {3, -5, 8.660254f}},  // positive pitch looks down
        {{0, 180, 0}, {0, 0, -10}, {-3, 0, -10}},
    };
    for (const auto& c : cases) {
        T().SetPosition(Vec3(0.0f));
        T().SetEulerAngles(c.Euler);
        Vec3 a = camera->WorldToViewportPoint(c.Ahead);
        EXPECT_NEAR(a.x, 0.5f, 1e-4f);
        EXPECT_NEAR(a.y, 0.5f, 1e-4f);
        EXPECT_GT(a.z, 0.0f);
        EXPECT_GT(camera->WorldToViewportPoint(c.OnRight).x, 0.5f);
    }
}

TEST_F(CameraMath, ViewportAndScreenPointsRoundTrip) {
    T().SetPosition({4.0f, 3.0f, -7.0f});
    T().SetEulerAngles({15.0f, 40.0f, 5.0f});
    const Vec3 world(6.0f, 1.0f, 2.0f);
    for (bool ortho : {false, true}) {
        camera->SetOrthographic(ortho);
        Vec3 v = camera->WorldToViewportPoint(world);
        Vec3 back = camera->ViewportToWorldPoint(v);
        EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f) << (ortho ? "orthographic" : "perspective");
        Vec3 s = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(glm::distance(camera->ScreenToViewportPoint(s), v), 0.0f, 1e-4f);
        Ray r = camera->ScreenPointToRay(s);
        Vec3 along = r.At(glm::dot(world - r.Origin, r.Direction));
        EXPECT_NEAR(glm::distance(along, world), 0.0f, 1e-3f);
    }
}

TEST_F(CameraMath, ObliqueProjectionClipsAtThePlane) {
    // A mirror floor at y = 1 seen by a camera above it: keep what is above the floor.
    T().SetPosition({0.0f, 5.0f, -10.0f});
    T().SetEulerAngles({20.0f, 0.0f, 0.0f});
    Mat4 view = camera->WorldToCameraMatrix();
    Vec3 n = glm::normalize(Vec3(view * Vec4(0.0f, 1.0f, 0.0f, 0.0f)));
    Vec3 q = Vec3(view * Vec4(0.0f, 1.0f, 0.0f, 1.0f));
    Mat4 oblique = camera->CalculateObliqueMatrix(Vec4(n, -glm::dot(n, q)));
    Mat4 normal = camera->ProjectionMatrix();

    auto ndcZ = [&](Vec3 p) {
        Vec4 c = Clip(p, oblique);
        return c.z / c.w;
    };
    EXPECT_NEAR(ndcZ({0.0f, 1.0f, 4.0f}), -1.0f, 1e-3f);  // on the plane: at the near plane
    EXPECT_NEAR(ndcZ({2.0f, 1.0f, 9.0f}), -1.0f, 1e-3f);
    float above = ndcZ({0.0f, 1.5f, 4.0f});
    EXPECT_GT(above, -1.0f);
    EXPECT_LT(above, 1.0f);
    EXPECT_LT(ndcZ({0.0f, 0.5f, 4.0f}), -1.0f);  // below the mirror: clipped

    // Only depth changes: the picture is the same.
    Vec4 a = Clip({1.0f, 2.0f, 3.0f}, oblique), b = Clip({1.0f, 2.0f, 3.0f}, normal);
    EXPECT_NEAR(a.x / a.w, b.x / b.w, 1e-5f);
    EXPECT_NEAR(a.y / a.w, b.y / b.w, 1e-5f);
}

TEST_F(CameraMath, OverriddenMatricesAreUsedUntilReset) {
    T().SetPosition({0.0f, 0.0f, -5.0f});
    Mat4 mirror = camera->WorldToCameraMatrix() * glm::scale(Mat4(1.0f), Vec3(1.0f, -1.0f, 1.0f));
    camera->SetWorldToCameraMatrix(mirror);
    EXPECT_LT(camera->WorldToViewportPoint({0.0f, 2.0f, 0.0f}).y, 0.5f);  // flipped upside down
    EXPECT_EQ(camera->EyePosition(), Vec3(0.0f, 0.0f, -5.0f));
    camera->ResetWorldToCameraMatrix();
    EXPECT_GT(camera->WorldToViewportPoint({0.0f, 2.0f, 0.0f}).y, 0.5f);

    camera->SetProjectionMatrix(Mat4(1.0f));
    EXPECT_EQ(camera->ProjectionMatrix(), Mat4(1.0f));
    camera->ResetProjectionMatrix();
    EXPECT_NE(camera->ProjectionMatrix(), Mat4(1.0f));
}

}  // namespace
