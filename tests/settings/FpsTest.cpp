// The frame-rate overlay: its moving average on the game's clock, its text and its size.
#include "settings/FPS.h"

#include "../game/GameFixture.h"

namespace TorvikTest {
namespace {

using Menu::FPS;

TEST(FpsLabel, ShowsTheSmoothedTimeWithOneDecimalAndTheRateRounded) {
    struct Case {
        float Seconds;
        const char* Text;
    };
    for (const Case& c : {Case{1.0f / 60.0f, "16.7 ms (60 fps)"}, Case{1.0f / 30.0f, "33.3 ms (30 fps)"},
                          Case{0.0123f, "12.3 ms (81 fps)"}, Case{0.25f, "250.0 ms (4 fps)"},
                          Case{0.0f, "0.0 ms (0 fps)"}})  // nothing measured yet
        EXPECT_EQ(FPS::Label(c.Seconds), c.Text);
    EXPECT_EQ(FPS::FontSize(1080), 72);
    EXPECT_EQ(FPS::FontSize(720), 48);
    EXPECT_EQ(FPS::FontSize(1079), 71);  // the remainder is dropped
}

TEST(FpsAverage, EachFrameWeighsOneTenth) {
    FPS fps;
    fps.AddFrame(0.1f);
    EXPECT_FLOAT_EQ(fps.deltaTime, 0.01f);
    fps.AddFrame(0.1f);
    EXPECT_FLOAT_EQ(fps.deltaTime, 0.019f);
    fps.AddFrame(0.0f);
    EXPECT_FLOAT_EQ(fps.deltaTime, 0.0171f);
}

class FpsOverlay : public GameTest {};

TEST_F(FpsOverlay, ClimbsFromZeroAndSettlesAtTheFrameTimeEvenWhilePaused) {
    FPS* fps = nullptr;
    Load([&](Scene& s) { fps = &s.CreateObject("Main Camera").AddComponent<FPS>(); });
    EXPECT_EQ(fps->deltaTime, 0.0f);
    engine.RunFrames(10);
    // 1/60 × (1 − 0.9^10): still on its way up.
    EXPECT_NEAR(fps->deltaTime, (1.0f / 60.0f) * (1.0f - std::pow(0.9f, 10.0f)), 1e-4f);
    Engine::Time::SetTimeScale(0.0f);  // the real frame time still counts
    engine.RunFrames(190);
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(FPS::Label(fps->deltaTime), "16.7 ms (60 fps)");
}

}  // namespace
}  // namespace TorvikTest
