// The rating prompt of the real garage: shown on the second arrival only, stars lit by
// position, and the store page opened for a high rating.
#include "../garage/GarageFixture.h"

#include "core/AnalyticsEvents.h"
#include "core/SceneEvents.h"
#include "platform/engine/Application.h"
#include "ui/RateButton.h"
#include "ui/Star.h"

namespace TorvikTest {
namespace {

// Records what the prompt causes: addresses it asks to open, ratings it sends and arrivals in the
// garage. The hooks all point at this object, so TearDown must remove each one before the fixture
// is destroyed.
class RatePrompt : public GarageTest {
protected:
    void SetUp() override {
        GarageTest::SetUp();
        // Stands in for the system's opener and reports success, so no test opens a real page.
        Engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        Analytics::AnalyticsEvents::AddOnRateChangedEvent(Handler<int>::Bind<&RatePrompt::Rated>(this));
        activation = Engine::SceneManager::AddActivatedListener([this](Scene& s) {
            if (s.Name() == "Garage") ++garageArrivals;
        });
    }
    void TearDown() override {
        Engine::SceneManager::RemoveActivatedListener(activation);
        // A handler built again from the same method and object stands for the one added in SetUp;
        // no copy is kept.
        Analytics::AnalyticsEvents::RemoveOnRateChangedEvent(Handler<int>::Bind<&RatePrompt::Rated>(this));
        Engine::Application::SetUrlOpener(nullptr);
        GarageTest::TearDown();
    }
    void Rated(int stars) { ratings.push_back(stars); }
    bool PromptShown() { return Path("Menu/Rate Popup")->ActiveSelf(); }
    // Element 0 of the result is star 1.
    std::vector<bool> LitStars() {
        std::vector<bool> lit;
        for (int n = 1; n <= 5; ++n) lit.push_back(Path("Menu/Rate Popup/Star " + std::to_string(n))->GetComponent<Menu::Star>()->IsActive());
        return lit;
    }

    std::vector<std::string> opened;
    std::vector<int> ratings;
    int activation = 0;
    int garageArrivals = 0;
};

TEST_F(RatePrompt, ShownOnTheSecondGarageArrivalOnly) {
    ASSERT_TRUE(Engine::SceneManager::LoadImmediately("Boot"));
    std::vector<bool> shown;
    for (int arrival = 1; arrival <= 4; ++arrival) {
        // The first arrival comes from Boot by itself; only the later ones are asked for.
        if (arrival > 1) SceneEvents::SendLoadGarage();
        ASSERT_TRUE(engine.RunUntil([&] { return garageArrivals == arrival; }, 600)) << "arrival " << arrival;
        engine.RunFrames(2);
        // Despite its name the key holds a count: it equals the number of arrivals so far.
        EXPECT_EQ(SavedState::GetInt("IsFirstLaunch", 0), arrival);
        shown.push_back(PromptShown());
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, false}));
}

TEST_F(RatePrompt, StarsLightByPositionAndAHighRatingOpensTheStorePage) {
    // Sets the count at which the prompt appears, in place of arriving twice.
    SavedState::SetInt("IsFirstLaunch", 2);
    OpenGarage();
    ASSERT_TRUE(PromptShown());
    Press("Menu/Rate Popup/Star 3");
    EXPECT_EQ(LitStars(), (std::vector<bool>{true, true, true, false, false}));
    // A lower star must also put out those above it, here 2 and 3.
    Press("Menu/Rate Popup/Star 1");
    EXPECT_EQ(LitStars(), (std::vector<bool>{true, false, false, false, false}));

    struct Case {
        int Star;  // 0: confirm without tapping
        bool Opens;
    };
    // 3 and 4 stand on either side of the limit for opening the store page.
    for (Case c : {Case{0, false}, Case{3, false}, Case{4, true}, Case{5, true}}) {
        SCOPED_TRACE(c.Star);
        // Confirming hides the prompt, so each case needs a new garage.
        OpenGarage();
        opened.clear();
        ratings.clear();
        if (c.Star > 0) Press("Menu/Rate Popup/Star " + std::to_string(c.Star));
        Press("Menu/Rate Popup/Rate");
        // A rating is sent exactly once, even as 0 when no star was tapped.
        EXPECT_EQ(ratings, std::vector<int>{c.Star});
        EXPECT_EQ(opened, c.Opens ? std::vector<std::string>{"market://details?id=com.torvik.drive"} : std::vector<std::string>{});
        EXPECT_FALSE(PromptShown());
    }
}

}  // namespace
}  // namespace TorvikTest
