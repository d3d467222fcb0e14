// Every way from the garage to the City takes the same road: the scene loader records the mode
// and tells analytics, the garage's closing fade plays while the City loads held back, an
// interstitial is offered, and the City opens with its own fade.
#include "GarageFixture.h"

#include "core/AnalyticsEvents.h"
#include "core/HubConnection.h"
#include "scenes/SceneTransition.h"

namespace TorvikTest {
namespace {

struct SceneChanges {
    std::vector<std::string> Values;
    void Heard(const std::string& event, const std::string&, const std::string& value) {
        if (event == "SceneChanged") Values.push_back(value);
    }
};

struct Exit {
    const char* Name;
    std::vector<const char*> Clicks;
    const char* Mode;  // "CurrentScene" afterwards, and the analytics scene name
};

class GarageExits : public GarageTest, public ::testing::WithParamInterface<Exit> {};

TEST_P(GarageExits, TakeTheTransitionToTheCity) {
    const Exit& exit = GetParam();
    OpenGarage();
    SceneChanges changes;
    HubConnections hubs;
    hubs.Connect(&Analytics::AnalyticsEvents::AddOnParametrisedEventTriggered,
                 &Analytics::AnalyticsEvents::RemoveOnParametrisedEventTriggered,
                 Analytics::AnalyticsEvents::ParametrisedHandler::Bind<&SceneChanges::Heard>(&changes));
    ads->ClearCalls();
    for (const char* click : exit.Clicks) Press(click);
    EXPECT_EQ(Engine::SceneManager::ActiveName(), "Garage") << "the garage stays while the City loads";
    EXPECT_TRUE(Scenes::SceneTransition::IsSwitchPendingTo(Scenes::SceneEnum::City));
    EXPECT_EQ(SavedState::GetString("CurrentScene", ""), exit.Mode);
    EXPECT_EQ(changes.Values, std::vector<std::string>{exit.Mode});

    float fade = 0.0f;
    ASSERT_TRUE(engine.RunUntil([&] {
        if (Engine::SceneManager::ActiveName() != "Garage") return true;
        fade = std::max(fade, Path("Transition/Fade")->GetComponent<UI::UIGroup>()->Alpha);
        return false;
    }, 600));
    EXPECT_EQ(Engine::SceneManager::ActiveName(), "City");
    EXPECT_GT(fade, 0.9f) << "the garage closed with its fade";
    EXPECT_GE(ads->CountOf("LoadInterstitial") + ads->CountOf("IsInterstitialReady"), 1) << "an interstitial was offered";
    engine.RunFrames(2);
    EXPECT_GT(Path("Transition/Fade")->GetComponent<UI::UIGroup>()->Alpha, 0.5f) << "the City opens from black";
}

INSTANTIATE_TEST_SUITE_P(Buttons, GarageExits,
                         ::testing::Values(Exit{"FreeDrive", {"Menu/Play Button", "Menu/Type Of Race/Free Drive"}, "City"},
                                           Exit{"Level1", {"Menu/Play Button", "Menu/Type Of Race/Levels", "Menu/Levels Window/Level 1"}, "Levels"}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace TorvikTest
