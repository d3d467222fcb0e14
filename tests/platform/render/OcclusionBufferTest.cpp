// The CPU depth picture behind the occlusion cull, on boxes placed by hand: what it calls hidden
// is behind a wall from the eye, and it errs toward drawing wherever the wall may not be drawn
// (too near the eye, cut by the near plane, seen from below) or the view is not a usual one.
#include "platform/render/OcclusionBuffer.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

using namespace Torvik::Render;
using Torvik::Engine::Mat4;
using Torvik::Engine::Vec3;

namespace {

Bounds Box(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }

// A wall 8 m wide and 5 m tall across the view, 10 m ahead of an eye at the origin that looks along -z.
const Bounds Wall = Box({-4, -1, -11}, {4, 4, -10});
const Mat4 Still(1.0f);

TEST(OcclusionBuffer, HidesOnlyWhatIsWhollyBehindAUsableWall) {
    struct Case {
        const char* what;
        Vec3 eye;
        Bounds probe;
        bool hidden;
    };
    const Case cases[] = {
        {"behind it", {0, 0, 0}, Box({-1, 0, -30}, {1, 2, -28}), true},
        {"behind it and far larger", {0, 0, 0}, Box({-12, -1, -60}, {12, 12, -40}), true},
        {"peeking out past its edge", {0, 0, 0}, Box({2, 0, -23}, {9.2f, 1, -22}), false},
        {"above its top", {0, 0, 0}, Box({-1, 10, -22}, {1, 11, -21}), false},
        {"in front of it", {0, 0, 0}, Box({-1, 0, -8}, {1, 1, -7}), false},
        {"standing out of its face by a centimetre", {0, 0, 0}, Box({-1, 0, -12}, {1, 1, -9.99f}), false},
        {"with the eye at the wall", {0, 0, -9.6f}, Box({-1, 0, -30}, {1, 2, -28}), false},
        {"seen from below its foot (its underside may be open)", {0, -3, 0}, Box({-1, 4, -30}, {1, 6, -28}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OcclusionBuffer buffer;
        Mat4 view = glm::lookAt(c.eye, c.eye + Vec3(0, 0, -1), Vec3(0, 1, 0));
        ASSERT_TRUE(buffer.Begin(view, glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 500.0f)));
        buffer.AddOccluder(Wall, Still);
        EXPECT_EQ(buffer.Hidden(c.probe, Still), c.hidden);
    }
}

// A long wall beside the eye runs behind it, through the near plane: its part in front still
// hides what stands behind it, and the wall may be carried into the world by its renderer.
TEST(OcclusionBuffer, AWallCutByTheNearPlaneStillHidesWhatIsBehindItsPartInView) {
    OcclusionBuffer buffer;
    Mat4 view = glm::lookAt(Vec3(0, 1.5f, 0), Vec3(-1, 1.5f, -1), Vec3(0, 1, 0));
    ASSERT_TRUE(buffer.Begin(view, glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 500.0f)));
    Mat4 model = glm::translate(Mat4(1.0f), Vec3(-3, 0, 0));
    buffer.AddOccluder(Box({-1, 0, -80}, {0, 12, 40}), model);
    EXPECT_GT(buffer.CoveredCells(), 0);
    EXPECT_TRUE(buffer.Hidden(Box({-30, 0, -31}, {-28, 2, -29}), Still));
    EXPECT_FALSE(buffer.Hidden(Box({-2.5f, 0, -31}, {-2.2f, 2, -29}), Still)) << "between the eye and the wall";
}

TEST(OcclusionBuffer, HidesNothingInViewsItCannotDraw) {
    OcclusionBuffer buffer;
    const Bounds behind = Box({-1, 0, -30}, {1, 2, -28});
    EXPECT_FALSE(buffer.Begin(Mat4(1.0f), glm::ortho(-20.0f, 20.0f, -10.0f, 10.0f, 0.3f, 500.0f)));
    buffer.AddOccluder(Wall, Still);
    EXPECT_FALSE(buffer.Hidden(behind, Still));
    ASSERT_TRUE(buffer.Begin(Mat4(1.0f), glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 500.0f)));
    buffer.AddOccluder(Wall, Still);
    ASSERT_TRUE(buffer.Hidden(behind, Still));
    buffer.Reset();
    EXPECT_FALSE(buffer.Hidden(behind, Still));
}

}  // namespace
