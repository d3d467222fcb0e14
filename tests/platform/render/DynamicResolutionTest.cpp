// The 3D's scale under a target frame time: down while frames are slow (never under
// the floor), back up while they are fast (never over the ceiling), still in between.
#include "platform/render/DynamicResolution.h"

#include <gtest/gtest.h>

using Torvik::Render::DynamicResolution;

namespace {

float Feed(DynamicResolution& d, double frameMs, int frames, float ceiling = 1.0f) {
    float s = d.Scale();
    for (int i = 0; i < frames; ++i) s = d.Update(frameMs, 16.0, ceiling);
    return s;
}

TEST(DynamicResolution, FollowsTheFrameTimeWithinItsBounds) {
    DynamicResolution d;
    EXPECT_FLOAT_EQ(Feed(d, 16.0 * 0.9, 100), 1.0f) << "on target: stays";

    float previous = d.Scale();
    for (int step = 0; step < 3; ++step) {
        float s = Feed(d, 32.0, DynamicResolution::Window);
        EXPECT_LT(s, previous) << "slow frames, step " << step;
        EXPECT_GE(s, previous - 2 * DynamicResolution::Step - 1e-4f) << "at most two steps at once";
        previous = s;
    }
    EXPECT_FLOAT_EQ(Feed(d, 100.0, 200), DynamicResolution::Lowest) << "never under the floor";

    EXPECT_FLOAT_EQ(Feed(d, 16.0 * 0.9, 100), DynamicResolution::Lowest) << "between the bands: stays";
    EXPECT_FLOAT_EQ(Feed(d, 5.0, 400, 0.8f), 0.8f) << "fast frames climb to the ceiling and no further";
    EXPECT_FLOAT_EQ(Feed(d, 5.0, 400), 1.0f);
}

}  // namespace
