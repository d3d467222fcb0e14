// Panels shown and hidden through the hubs, the self-disabling button, the play
// button's rules and the link button.
#include "GameFixture.h"

#include "core/AnalyticsEvents.h"
#include "core/GameUIEvents.h"
#include "core/MenuUIEvents.h"
#include "platform/engine/Application.h"
#include "ui/CanvasSelection.h"
#include "ui/ExtendedButton.h"
#include "ui/LeaveCancelButton.h"
#include "ui/LeaveLevelPopup.h"
#include "ui/LinkButton.h"
#include "ui/PauseButton.h"
#include "ui/PlayButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/vehicle/LevelManager.h"

namespace TorvikTest {
namespace {

using Game::GameUIEvents;
using Menu::MenuUIEvents;

/// Counts how often its object is switched on.
struct ShowCounter : Engine::Component {
    int Shown = 0;
    void OnEnabled() override { ++Shown; }
};

class PopUpTest : public GameTest {};

TEST_F(PopUpTest, LeavePopupStartsHiddenAndFollowsPauseAndCancel) {
    SceneObject* popup = nullptr;
    ShowCounter* counter = nullptr;
    Game::PauseButton* pause = nullptr;
    Game::LeaveCancelButton* cancel = nullptr;
    Load([&](Scene& s) {
        popup = &s.CreateObject("Leave Popup");
        popup->AddComponent<Game::LeaveLevelPopup>();
        counter = &popup->AddComponent<ShowCounter>();
        pause = &s.CreateObject("Pause").AddComponent<Game::PauseButton>();
        cancel = &s.CreateObject("Cancel", popup).AddComponent<Game::LeaveCancelButton>();
    });
    engine.RunFrame();
    EXPECT_FALSE(popup->ActiveSelf()) << "hidden right after it subscribed";
    const int before = counter->Shown;
    pause->ShowPopUp();
    pause->ShowPopUp();
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_EQ(counter->Shown, before + 1) << "showing a shown panel changes nothing";
    cancel->HidePopUp();
    EXPECT_FALSE(popup->ActiveSelf());
    cancel->HidePopUp();
    EXPECT_FALSE(popup->ActiveSelf());
    pause->ShowPopUp();
    EXPECT_TRUE(popup->ActiveSelf()) << "a hidden panel keeps its subscriptions";
}

TEST_F(PopUpTest, LeavingTheSceneLeavesNoPopupHandlerBehind) {
    const size_t baseline = TotalHubHandlers();
    Load([](Scene& s) {
        s.CreateObject("Leave Popup").AddComponent<Game::LeaveLevelPopup>();
        s.CreateObject("Canvas Selection").AddComponent<Menu::CanvasSelection::CanvasSelection>();
        s.CreateObject("Play").AddComponent<Menu::PlayButton>();
    });
    engine.RunFrame();
    EXPECT_EQ(TotalHubHandlers(), baseline + 2 + 3 + 6);
    Load([](Scene& s) { s.CreateObject("Nothing"); }, "Elsewhere");
    engine.RunFrame();
    EXPECT_EQ(TotalHubHandlers(), baseline);
    GameUIEvents::SendLeaveButtonClicked();  // reaches no one, and nothing breaks
    MenuUIEvents::SendShowCanvasSelection();
    MenuUIEvents::SendOnEndChoosingCar();
}

TEST_F(PopUpTest, CanvasSelectionOpensOnceAfterTheGarageIsLoadedAgain) {
    ShowCounter* counter = nullptr;
    SceneObject* panel = nullptr;
    auto build = [&](Scene& s) {
        panel = &s.CreateObject("Canvas Selection");
        panel->AddComponent<Menu::CanvasSelection::CanvasSelection>();
        counter = &panel->AddComponent<ShowCounter>();
    };
    Load(build, "Garage Test");
    engine.RunFrame();
    const size_t subscribed = TotalHubHandlers();
    Load([](Scene& s) { s.CreateObject("Road"); }, "City Test");
    engine.RunFrame();
    Load(build, "Garage Test");
    engine.RunFrame();
    EXPECT_EQ(TotalHubHandlers(), subscribed);
    EXPECT_FALSE(panel->ActiveSelf());

    struct Step {
        void (*send)();
        bool shown;
    };
    int shows = counter->Shown;
    for (const Step& step : {Step{&MenuUIEvents::SendShowCanvasSelection, true},
                             Step{&MenuUIEvents::SendCancelCanvasSelectionButtonClicked, false},
                             Step{&MenuUIEvents::SendCanvasSelectionButtonClicked, true},
                             Step{&MenuUIEvents::SendCanvasSelectionButtonClicked, true},
                             Step{&MenuUIEvents::SendCancelCanvasSelectionButtonClicked, false}}) {
        const bool wasShown = panel->ActiveSelf();
        step.send();
        EXPECT_EQ(panel->ActiveSelf(), step.shown);
        if (step.shown && !wasShown) ++shows;
        EXPECT_EQ(counter->Shown, shows) << "opened once per show event";
    }
}

TEST_F(PopUpTest, PlayButtonHidesForTheRaceWindowAndForCarsNotOwned) {
    Menu::PlayButton* play = nullptr;
    Load([&](Scene& s) { play = &s.CreateObject("Play").AddComponent<Menu::PlayButton>(); });
    engine.RunFrame();
    SceneObject& o = play->Object();
    EXPECT_TRUE(o.ActiveSelf()) << "it does not hide itself";
    MenuUIEvents::SendOnChoosingCar();  // a locked car is selected
    EXPECT_FALSE(o.ActiveSelf());
    MenuUIEvents::SendTypeOfRaceButtonClicked();
    EXPECT_FALSE(o.ActiveSelf());
    MenuUIEvents::SendCancelTypeOfRaceButtonClicked();
    EXPECT_TRUE(o.ActiveSelf()) << "cancelling the race window shows it, even for a locked car";
    MenuUIEvents::SendOnChoosingSpecialCar();
    EXPECT_FALSE(o.ActiveSelf());
    MenuUIEvents::SendOnEndChoosingSpecialCar();
    EXPECT_TRUE(o.ActiveSelf());
    MenuUIEvents::SendOnChoosingCar();
    MenuUIEvents::SendOnEndChoosingCar();
    EXPECT_TRUE(o.ActiveSelf());
}

TEST_F(PopUpTest, PlayButtonReportsTheDrive) {
    std::vector<std::string> sent;
    struct Recorder {
        std::vector<std::string>* Out;
        void Record(const std::string& e, const std::string& p, const std::string& v) {
            Out->push_back(e + "/" + p + "/" + v);
        }
    } recorder{&sent};
    using Analytics::AnalyticsEvents;
    AnalyticsEvents::AddOnParametrisedEventTriggered(
        AnalyticsEvents::ParametrisedHandler::Bind<&Recorder::Record>(&recorder));
    Menu::PlayButton* play = nullptr;
    Load([&](Scene& s) { play = &s.CreateObject("Play").AddComponent<Menu::PlayButton>(); });
    play->SendDriveEvent();
    AnalyticsEvents::RemoveOnParametrisedEventTriggered(
        AnalyticsEvents::ParametrisedHandler::Bind<&Recorder::Record>(&recorder));
    EXPECT_EQ(sent, std::vector<std::string>{"ButtonClicked/ButtonName/Play Button"});
}

class ExtendedButtonTest : public GameTest {
protected:
    ExtendedButton& LoadButton(bool disableOnClick) {
        ExtendedButton* button = nullptr;
        Load([&](Scene& s) {
            SceneObject& o = s.CreateObject("Button");
            button = &o.AddComponent<ExtendedButton>();
            button->DisableOnClick = disableOnClick;
            button->OnClick.AddListener([this] { ++clicks; });
        });
        engine.RunFrame();
        return *button;
    }
    int clicks = 0;
};

TEST_F(ExtendedButtonTest, DisablesForRealSecondsEvenWhileTheGameIsPaused) {
    ExtendedButton& button = LoadButton(false);
    Engine::Time::SetTimeScale(0.0f);
    button.DisableForSeconds(2.0f);
    EXPECT_FALSE(button.Interactable());
    engine.RunFrames(114);  // 1.9 s
    EXPECT_FALSE(button.Interactable());
    engine.RunFrames(7);
    EXPECT_TRUE(button.Interactable());
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(ExtendedButtonTest, DisableOnClickTakesOnlyTheFirstClick) {
    struct Case {
        bool disableOnClick;
        int clicks;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 3}}) {
        SCOPED_TRACE(c.disableOnClick);
        clicks = 0;
        ExtendedButton& button = LoadButton(c.disableOnClick);
        button.Object().SetActive(false);  // enabled again: the handler is added once more
        button.Object().SetActive(true);
        for (int i = 0; i < 3; ++i) button.Press();
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(button.Interactable(), !c.disableOnClick);
    }
}

TEST_F(ExtendedButtonTest, ClickDisabledButtonComesBackAtTheEndOfATimedDisable) {
    ExtendedButton& button = LoadButton(true);
    button.Press();
    engine.RunFrames(60);
    EXPECT_FALSE(button.Interactable()) << "stays off by itself";
    button.DisableForSeconds(0.5f);
    engine.RunFrames(31);
    EXPECT_TRUE(button.Interactable());
    button.Press();
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(button.Interactable());
}

class LinkButtonTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Engine::Paths::SetContentDirOverride(TORVIK_TEST_CONTENT_DIR);
        Engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        Engine::Application::SetUrlOpener(nullptr);
        Engine::Paths::Reset();
        GameTest::TearDown();
    }
    std::vector<std::string> opened;
};

TEST_F(LinkButtonTest, OpensItsAddressOrTheGamesStorePage) {
    Menu::LinkButton *site = nullptr, *unset = nullptr;
    Load([&](Scene& s) {
        site = &s.CreateObject("Site").AddComponent<Menu::LinkButton>();
        site->_link = "https://example.org/torvik";
        unset = &s.CreateObject("Unset").AddComponent<Menu::LinkButton>();
    });
    Engine::LogCapture log;
    site->Open();
    unset->Open();
    site->OpenRatePage();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/torvik", "market://details?id=com.torvik.drive"}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "_link"));
}

// The real driving scene, paused with Esc or a controller's Start button: game time, the
// level's clock and the car stand still until the popup closes again.
class CityPauseTest : public CityTest {
protected:
    void SetUp() override {
        CityTest::SetUp();
        LoadCity(0);
        popup = &Find("Driving HUD/Leave Popup");
        clock = Find("Driving HUD/Level Panel/Time").GetComponent<UI::TextLabel>();
        level = Engine::SceneManager::Active()->FindFirst<Vehicle::LevelManager>();
        car = &Engine::SceneManager::Active()->FindFirst<Vehicle::VehicleController>()->GetTransform();
        ASSERT_TRUE(clock && level);
        keys = Input::Input::Devices();
        keys->InjectKey(Input::Key::Up, true);  // the player keeps the throttle down throughout
        engine.RunFrames(60);
    }
    void Press(const std::function<void(bool)>& button) {
        button(true);
        engine.RunFrame();
        button(false);
        engine.RunFrame();
    }
    SceneObject* popup = nullptr;
    UI::TextLabel* clock = nullptr;
    Vehicle::LevelManager* level = nullptr;
    Engine::Transform* car = nullptr;
    Input::InputDevices* keys = nullptr;
};

TEST_F(CityPauseTest, EscAndStartOpenAndClosePopupThatStopsGameTime) {
    const std::function<void(bool)> esc = [&](bool down) { keys->InjectKey(Input::Key::Escape, down); };
    const std::function<void(bool)> start = [&](bool down) { keys->InjectPadButton(Input::PadButton::Start, down); };
    for (const auto* button : {&esc, &start}) {
        SCOPED_TRACE(button == &esc ? "Esc" : "Start");
        ASSERT_FALSE(popup->ActiveSelf());
        Press(*button);
        ASSERT_TRUE(popup->ActiveSelf());
        EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
        const std::string shown = clock->Text;
        const float elapsed = level->ElapsedTime();
        const Vec3 at = car->Position();
        engine.RunFrames(120);
        EXPECT_EQ(clock->Text, shown);
        EXPECT_EQ(level->ElapsedTime(), elapsed);
        EXPECT_LT(glm::distance(car->Position(), at), 1e-3f) << "the car does not move while paused";

        Press(*button);
        EXPECT_FALSE(popup->ActiveSelf());
        EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
        engine.RunFrames(60);
        EXPECT_NE(clock->Text, shown);
        EXPECT_NEAR(level->ElapsedTime(), elapsed + 61.0f / 60.0f, 0.05f) << "runs on from where it stood";
        EXPECT_GT(glm::distance(car->Position(), at), 0.5f);
    }
}

TEST_F(CityPauseTest, LeavingFromThePausedPopupReachesTheGarageInTime) {
    GameUIEvents::SendLeaveButtonClicked();  // the on-screen pause button
    engine.RunFrame();
    ASSERT_EQ(Engine::Time::TimeScale(), 0.0f);
    auto* leave = Find("Driving HUD/Leave Popup/Yes").GetComponent<UI::Button>();
    ASSERT_NE(leave, nullptr);
    leave->OnClick.Invoke();
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(engine.RunUntil([] { return Engine::SceneManager::ActiveName() == "Garage"; }, 600));
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace TorvikTest
