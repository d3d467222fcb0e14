// Rotation conventions that the camera code depends on, and parent/child poses.
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Torvik::Engine;

namespace {

// Checks the engine's rotation and hierarchy maths against values worked out by hand or composed
// from single-axis turns. Angles are in degrees, with pitch in x, yaw in y and roll in z. Vectors
// are compared component by component with an absolute tolerance.
void ExpectVec(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Rotation, YawAndPitchTurnForwardAsDocumented) {
    // At 90 degrees, yaw turns forward to +x, while pitch turns it to -y: positive pitch looks
    // down.
    for (float a : {0.0f, 30.0f, 90.0f, 200.0f}) {
        float r = glm::radians(a);
        ExpectVec(QuatFromEuler({0, a, 0}) * ForwardAxis, {std::sin(r), 0, std::cos(r)});
        ExpectVec(QuatFromEuler({a, 0, 0}) * ForwardAxis, {0, -std::sin(r), std::cos(r)});
    }
}

TEST(Rotation, EulerAppliesRollThenPitchThenYaw) {
    Vec3 e{20, 70, 35};
    // The rightmost factor acts first, so the product reads yaw, pitch, roll from left to right.
    Quat expected = AngleAxis(e.y, UpAxis) * AngleAxis(e.x, RightAxis) * AngleAxis(e.z, ForwardAxis);
    Quat q = QuatFromEuler(e);
    // q and -q are the same rotation, so only the size of the dot product counts.
    EXPECT_NEAR(std::abs(glm::dot(q, expected)), 1.0f, 1e-5f);
}

TEST(Rotation, EulerRoundTripsInZeroTo360) {
    // No pitch here is near 90 or 270, where yaw and roll can't be told apart.
    for (Vec3 e : {Vec3{10, 350, 0}, Vec3{0, 10, 0}, Vec3{330, 45, 12}, Vec3{5, 180, 270}}) {
        Vec3 back = EulerFromQuat(QuatFromEuler(e));
        ExpectVec(back, e, 1e-2f);
    }
}

TEST(Rotation, AngleHelpers) {
    EXPECT_NEAR(DeltaAngle(350, 10), 20, 1e-4);
    EXPECT_NEAR(DeltaAngle(10, 350), -20, 1e-4);
    // Goes the short way, 350 + 0.5 * 20, and the result is not wrapped back to 0.
    EXPECT_NEAR(LerpAngle(350, 10, 0.5f), 360, 1e-3);
    EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3);
    // A full step would reach 12, so it stops at the target.
    EXPECT_FLOAT_EQ(MoveTowards(9, 10, 3), 10);
}

TEST(Hierarchy, WorldPoseFollowsParentAndSetParentKeepsIt) {
    Engine engine;
    SceneManager::Register("T", [](Scene&) {});
    SceneManager::LoadImmediately("T");
    Scene& s = *SceneManager::Active();
    auto& parent = s.CreateObject("P");
    auto& child = s.CreateObject("C", &parent);
    child.GetTransform().SetLocalPosition({0, 0, 2});
    parent.GetTransform().SetPosition({1, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    // The parent's yaw turns the local (0, 0, 2) into (2, 0, 0), and its position adds 1 in x.
    ExpectVec(child.GetTransform().Position(), {3, 0, 0});
    ExpectVec(child.GetTransform().Forward(), {1, 0, 0});

    auto& other = s.CreateObject("O");
    other.GetTransform().SetPosition({0, 5, 0});
    child.SetParent(&other);
    ExpectVec(child.GetTransform().Position(), {3, 0, 0});
    // The world position is kept, so the local one becomes (3, 0, 0) - (0, 5, 0).
    ExpectVec(child.GetTransform().LocalPosition(), {3, -5, 0});
    EXPECT_EQ(s.FindPath("O/C"), &child);
}

}  // namespace
