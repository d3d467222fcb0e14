// Quality levels and the values the settings panel writes.
#include "platform/render/GraphicsQuality.h"

#include <gtest/gtest.h>

using namespace Torvik::Render;

namespace {

class Quality : public ::testing::Test {
protected:
    void TearDown() override { GraphicsQuality::Reset(); }
};

TEST_F(Quality, ALevelSetsItsValuesAndTheSampleCountOnlyWhenExpensiveChangesAreAllowed) {
    const auto names = GraphicsQuality::Names();
    ASSERT_EQ(names.size(), GraphicsQuality::Levels().size());
    int ultra = static_cast<int>(names.size()) - 1;
    EXPECT_EQ(names[ultra], "Ultra");

    GraphicsQuality::SetAntiAliasing(0);
    GraphicsQuality::SetLevel(ultra, false);
    EXPECT_EQ(GraphicsQuality::Level(), ultra);
    EXPECT_EQ(GraphicsQuality::PixelLightCount(), GraphicsQuality::Levels()[ultra].PixelLightCount);
    EXPECT_EQ(GraphicsQuality::AntiAliasing(), 0);  // kept
    GraphicsQuality::SetLevel(ultra, true);
    EXPECT_EQ(GraphicsQuality::AntiAliasing(), 8);

    GraphicsQuality::SetLevel(0);
    EXPECT_EQ(GraphicsQuality::MasterTextureLimit(), 1);  // "Very Low" halves textures
    GraphicsQuality::SetLevel(ultra + 1);                 // no such level: nothing changes
    GraphicsQuality::SetLevel(-1);
    EXPECT_EQ(GraphicsQuality::Level(), 0);
}

// Where the CPU draws every pixel a new player starts without the per-pixel light and the
// shadow map, with the 3D at half size (the frame rate there is the window's pixels); elsewhere
// at "Medium".
TEST_F(Quality, TheStartingLevelOnASoftwareRendererLeavesOutThePerPixelCosts) {
    const QualityLevel& soft = GraphicsQuality::Levels()[GraphicsQuality::StartingLevel(true)];
    EXPECT_EQ(soft.PixelLightCount, 0) << soft.Name;
    EXPECT_EQ(soft.ShadowMapSize, 0) << soft.Name;
    EXPECT_EQ(soft.RenderScale, 0.5f) << soft.Name;
    EXPECT_EQ(GraphicsQuality::Levels()[GraphicsQuality::StartingLevel(false)].Name, "Medium");
    // Project levels without those names: the lowest, and the built-in default's place.
    GraphicsQuality::SetLevels({{.Name = "Plain"}, {.Name = "Fine"}, {.Name = "Finer"}, {.Name = "Finest"}});
    EXPECT_EQ(GraphicsQuality::StartingLevel(true), 0);
    EXPECT_EQ(GraphicsQuality::StartingLevel(false), 2);
}

TEST_F(Quality, SampleCountsRoundDownToWhatBuffersTake) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 4}, {6, 4}, {8, 8}, {16, 8}, {-2, 0}};
    for (auto [asked, got] : cases) {
        GraphicsQuality::SetAntiAliasing(asked);
        EXPECT_EQ(GraphicsQuality::AntiAliasing(), got) << asked;
    }
}

}  // namespace
