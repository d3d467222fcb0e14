// The settings panel in the real garage and driving scenes, headless: what a fresh install
// shows and applies, the 3 = on rule, the lists' bounds, the frame-rate overlay, the choices
// surviving a restart, and the panel reached from the pause popup.
#include "settings/Settings.h"

#include "../garage/GarageFixture.h"

#include "analytics/AnalyticsConsent.h"
#include "core/SavedKeys.h"
#include "platform/audio/SoundSource.h"
#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorGrading.h"
#include "platform/render/SunShafts.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/render/Screen.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Toggle.h"
#include "settings/FPS.h"

namespace TorvikTest {
namespace {

using Render::GraphicsQuality;
using Render::Screen;
namespace Keys = SavedKeys;

// Path of the panel object in the garage scene. The helpers below append "/" and a control's name
// to it.
const char* const Panel = "Menu/Settings";
// Keys of the six toggles that are off until stored as 3. Share Analytics is left out because it
// starts on; it has its own test below.
const std::vector<std::string_view> ToggleKeys = {Keys::AmbientSoundKey, Keys::ShaftKey, Keys::ColorGradingKey,
                                                  Keys::BloomKey, Keys::ShowFpsKey, Keys::VSyncKey};

// Quality, screen and the panel's run state outlive a scene, so this fixture puts them back before
// and after each test. Otherwise one test's full-screen pick or sync count would be the next one's
// starting point.
class GarageSettings : public GarageTest {
protected:
    void SetUp() override {
        GarageTest::SetUp();
        GraphicsQuality::Reset();
        Screen::SetResolution(1280, 720, false);
        // An empty argument means nothing was given on the command line. It also starts a new run,
        // in which a stored resolution may be applied again.
        Menu::Settings::BeginRun({});
    }
    void TearDown() override {
        GraphicsQuality::Reset();
        Screen::SetResolution(1280, 720, false);
        Menu::Settings::BeginRun({});
        GarageTest::TearDown();
    }
    // Looks the control up anew on each call, so a test that opens the garage a second time gets
    // the toggle of the scene now loaded.
    static UI::Toggle& ToggleAt(const std::string& name) {
        auto* o = Path(std::string(Panel) + "/" + name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<UI::Toggle>();
    }
    static UI::Dropdown& DropdownAt(const std::string& name) {
        auto* o = Path(std::string(Panel) + "/" + name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<UI::Dropdown>();
    }
    static Menu::Settings& Panel_() { return *Path(Panel)->GetComponent<Menu::Settings>(); }
    static SceneObject& Camera() { return *Path("Garage Camera"); }
    // The overlay is a component on the garage camera. Counting the components, not just finding
    // one, is what lets a test notice two of them.
    static int Overlays() { return static_cast<int>(Camera().GetComponents<Menu::FPS>().size()); }
    static bool AmbiencePlays() { return Path("Garage Ambience")->GetComponent<Audio::SoundSource>()->IsPlaying(); }
    /// Opens the panel with the garage's button, as a player does.
    void OpenPanel() {
        // On failure ASSERT_TRUE leaves only this helper; the test body that called it carries on.
        Press("Menu/Settings Button");
        ASSERT_TRUE(Path(Panel)->ActiveSelf());
    }
    /// Flips a control as a click does (its change handler runs), then lets the frame end.
    void Flip(const std::string& name, bool on) {
        ToggleAt(name).SetIsOn(on);
        engine.RunFrame();
    }
    // Takes a position in the list, not the value behind it: for "Anti-Aliasing", index 2 means 4
    // samples.
    void Choose(const std::string& name, int index) {
        DropdownAt(name).SetValue(index);
        engine.RunFrame();
    }
};

TEST_F(GarageSettings, AFreshInstallShowsEverythingOffAndAppliesTheFirstChoices) {
    // None of these is the value expected later, so the zeros below can only come from the panel
    // applying its first choices.
    GraphicsQuality::SetVSyncCount(1);
    GraphicsQuality::SetAntiAliasing(4);
    GraphicsQuality::SetMasterTextureLimit(2);
    OpenGarage();
    EXPECT_FALSE(Path(Panel)->ActiveSelf()) << "hidden once it has applied the stored choices";
    for (const char* t : {"Ambient Sound", "Sun Shafts", "Colour Grading", "Bloom", "Show FPS", "Vertical Sync"})
        EXPECT_FALSE(ToggleAt(t).IsOn()) << t;
    for (const char* d : {"Resolution", "Anti-Aliasing", "Texture Quality"}) EXPECT_EQ(DropdownAt(d).Value(), 0) << d;
    // Never chosen: the quality list shows the level in force.
    EXPECT_EQ(DropdownAt("Quality").Options(), GraphicsQuality::Names());
    // Unlike the other lists, a missing quality choice is not read as index 0.
    EXPECT_EQ(DropdownAt("Quality").Value(), GraphicsQuality::Level());
    EXPECT_EQ(GraphicsQuality::VSyncCount(), 0);
    EXPECT_EQ(GraphicsQuality::AntiAliasing(), 0);
    EXPECT_EQ(GraphicsQuality::MasterTextureLimit(), 0);
    // The window stays as launched until a resolution is picked.
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_FALSE(Screen::FullScreen());
    EXPECT_FALSE(AmbiencePlays());
    EXPECT_EQ(Overlays(), 0);
    for (auto key : ToggleKeys) EXPECT_FALSE(SavedState::HasKey(key)) << "showing the choices stores nothing: " << key;
}

TEST_F(GarageSettings, OnlyAStoredThreeIsOn) {
    // 3 comes first, so the later rounds also show that the overlay and the ambience of an earlier
    // garage do not carry over. 1 and -3 catch a check for "not zero" or for the size of the
    // number alone.
    for (int stored : {3, 1, 2, -3, 0}) {
        SCOPED_TRACE(stored);
        for (auto key : ToggleKeys) SavedState::SetInt(key, stored);
        // 2 is neither of the counts the toggle can set, so each outcome can be told apart: a
        // stored 3 gives 1, a stored 0 gives 0, and a stored 1 leaves 2.
        GraphicsQuality::SetVSyncCount(2);
        OpenGarage();
        const bool on = stored == 3;
        for (const char* t : {"Ambient Sound", "Sun Shafts", "Colour Grading", "Bloom", "Show FPS", "Vertical Sync"})
            EXPECT_EQ(ToggleAt(t).IsOn(), on) << t;
        EXPECT_EQ(Overlays(), on ? 1 : 0);
        EXPECT_EQ(AmbiencePlays(), on);
        // 3 syncs every blank, 0 turns sync off, anything else leaves the count alone.
        EXPECT_EQ(GraphicsQuality::VSyncCount(), on ? 1 : stored == 0 ? 0 : 2);
    }
}

TEST_F(GarageSettings, AResolutionIsTheListedModeFullScreenWithEveryActiveCameraShapedToIt) {
    OpenGarage();
    OpenPanel();
    const auto& panel = Panel_();
    // Must hold before an option is read by index. The labels are matched by position with the
    // panel's width and height lists.
    ASSERT_EQ(DropdownAt("Resolution").Options().size(), panel.resolutionListWidth.size());
    EXPECT_EQ(DropdownAt("Resolution").Options()[1], "1600 x 900");
    Choose("Resolution", 1);
    // What is stored is the position in the list, not the size, so reordering the modes would
    // change what a saved choice means.
    EXPECT_EQ(SavedState::GetInt(Keys::ResolutionKey, -1), 1);
    EXPECT_EQ(Screen::Width(), 1600);
    EXPECT_EQ(Screen::Height(), 900);
    EXPECT_TRUE(Screen::FullScreen());
    // With no cameras the loop below would check nothing and still pass.
    ASSERT_FALSE(Render::Camera::AllCameras().empty());
    for (auto* c : Render::Camera::AllCameras()) EXPECT_NEAR(c->Aspect(), 16.0f / 9.0f, 1e-5f) << c->Object().Name();

    // A 4:3 mode is not stretched to 16:9.
    Panel_().resolutionListWidth = {1920, 1024};
    Panel_().resolutionListHeight = {1080, 768};
    DropdownAt("Resolution").SetOptions({"1920 x 1080", "1024 x 768"});
    // Index 1 was already picked above. Going by way of 0 makes the second pick a real change of
    // value, so the change handler has a reason to run.
    Choose("Resolution", 0);
    Choose("Resolution", 1);
    EXPECT_EQ(Screen::Width(), 1024);
    for (auto* c : Render::Camera::AllCameras()) EXPECT_NEAR(c->Aspect(), 4.0f / 3.0f, 1e-5f) << c->Object().Name();
}

TEST_F(GarageSettings, AStoredIndexOutsideItsListKeepsTheCurrentValue) {
    // One stored index and what should follow from it. Samples is compared only in the
    // anti-aliasing rows and TextureLimit only in the texture rows; elsewhere they are fillers.
    // Width is compared in every row.
    struct Case {
        std::string_view Key;
        int Stored;
        int Samples, TextureLimit, Width;  // what is in force after the start
    };
    // Before each start: 4 samples, textures one level down, a 1280-pixel window.
    for (const Case& c : {Case{Keys::AntiAliasingKey, 0, 0, 0, 1280}, Case{Keys::AntiAliasingKey, 1, 2, 0, 1280},
                          Case{Keys::AntiAliasingKey, 3, 8, 0, 1280}, Case{Keys::AntiAliasingKey, 5, 4, 0, 1280},
                          Case{Keys::AntiAliasingKey, -1, 4, 0, 1280}, Case{Keys::TextureSamplerKey, 3, 0, 3, 1280},
                          Case{Keys::TextureSamplerKey, 4, 0, 1, 1280}, Case{Keys::TextureSamplerKey, -2, 0, 1, 1280},
                          Case{Keys::ResolutionKey, 0, 0, 0, 1920}, Case{Keys::ResolutionKey, 7, 0, 0, 1280},
                          Case{Keys::ResolutionKey, -1, 0, 0, 1280}}) {
        SCOPED_TRACE(std::string(c.Key) + " = " + std::to_string(c.Stored));
        auto fresh = Store::Store::OpenInMemory();
        // SavedState is pointed at the new store before the assignment below lets go of the old
        // one, so it is never left with a store that is gone. Moving the owner does not move the
        // store itself.
        SavedState::Use(fresh.get());
        store = std::move(fresh);
        SavedState::SetInt(c.Key, c.Stored);
        // Values that differ from those of index 0, so that "kept as it was" and "fell back to the
        // first choice" give different results.
        GraphicsQuality::SetAntiAliasing(4);
        GraphicsQuality::SetMasterTextureLimit(1);
        Screen::SetResolution(1280, 720, false);
        Menu::Settings::BeginRun({});  // each case a launch of its own
        OpenGarage();
        // In the rows for other keys no sample count is stored, which reads as index 0 and so
        // turns the 4 samples off.
        EXPECT_EQ(GraphicsQuality::AntiAliasing(), c.Key == Keys::AntiAliasingKey ? c.Samples : 0);
        if (c.Key == Keys::TextureSamplerKey) {
            EXPECT_EQ(GraphicsQuality::MasterTextureLimit(), c.TextureLimit);
        }
        EXPECT_EQ(Screen::Width(), c.Width);
        // 99 is in none of the rows, so a key that had been removed would show up as a mismatch.
        EXPECT_EQ(SavedState::GetInt(c.Key, 99), c.Stored) << "the stored value is left as it was";
    }
}

TEST_F(GarageSettings, TheFrameRateToggleLeavesAtMostOneOverlay) {
    OpenGarage();
    OpenPanel();
    // Ends on off after two rounds, so an overlay that was added twice or removed once too few
    // would still be counted below.
    for (bool on : {true, false, true, false}) Flip("Show FPS", on);
    engine.RunFrame();  // removed at the end of the frame
    EXPECT_EQ(Overlays(), 0);
    EXPECT_EQ(SavedState::GetInt(Keys::ShowFpsKey, -1), 0);
    Flip("Show FPS", true);
    // Calls the handler directly because the toggle does not change here; a second call must not
    // add a second overlay.
    Panel_().Set_ShowFPS();  // the handler again with the toggle still on
    engine.RunFrames(2);
    EXPECT_EQ(Overlays(), 1);
    EXPECT_EQ(SavedState::GetInt(Keys::ShowFpsKey, -1), 3);
}

TEST_F(GarageSettings, ChoicesMadeInTheGarageAreAppliedAndComeBackOnTheNextStart) {
    OpenGarage();
    OpenPanel();
    Flip("Vertical Sync", true);
    Flip("Show FPS", true);
    Flip("Ambient Sound", true);
    // Picked after Vertical Sync on purpose: the count of 1 checked below must survive the change
    // of level.
    Choose("Quality", 4);
    Choose("Anti-Aliasing", 2);
    Choose("Texture Quality", 1);
    Choose("Resolution", 2);
    // The same checks run after the picks and again after the restart, so both ways of applying a
    // choice are held to one result.
    auto inForce = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(GraphicsQuality::Level(), 4);
        EXPECT_EQ(GraphicsQuality::VSyncCount(), 1);
        EXPECT_EQ(GraphicsQuality::AntiAliasing(), 4);
        EXPECT_EQ(GraphicsQuality::MasterTextureLimit(), 1);
        // Mode 2 is as wide as the launch window, so the width alone would not show that the pick
        // was applied; full screen does.
        EXPECT_EQ(Screen::Width(), 1280);
        EXPECT_TRUE(Screen::FullScreen());
        EXPECT_EQ(Overlays(), 1);
        EXPECT_TRUE(AmbiencePlays());
    };
    inForce("when chosen");
    // A list stores its index as it is, while a toggle stores 3 for on.
    EXPECT_EQ(SavedState::GetInt(Keys::QualityKey, -1), 4);
    EXPECT_EQ(SavedState::GetInt(Keys::VSyncKey, -1), 3);
    EXPECT_EQ(SavedState::GetInt(Keys::AmbientSoundKey, -1), 3);

    // The next launch: the engine starts from its defaults, the store keeps what was chosen.
    GraphicsQuality::Reset();
    Screen::SetResolution(1280, 720, false);
    Menu::Settings::BeginRun({});
    OpenGarage();
    inForce("on the next start");
    EXPECT_TRUE(ToggleAt("Vertical Sync").IsOn());
    EXPECT_EQ(DropdownAt("Quality").Value(), 4);
    EXPECT_EQ(DropdownAt("Anti-Aliasing").Value(), 2);

    // Windowed with F11 later in the run: the next scene does not force full screen again.
    Screen::SetResolution(1280, 720, false);
    // There is no BeginRun before this load, so it counts as the same run and the stored
    // resolution is not applied a second time.
    OpenGarage();
    EXPECT_FALSE(Screen::FullScreen());
}

TEST_F(GarageSettings, AQualityLevelKeepsThePlayersSyncAndTextureChoices) {
    OpenGarage();
    OpenPanel();
    Flip("Vertical Sync", false);
    // On a fresh install the toggle is already off. Turning it on and off again makes off a choice
    // that went through the change handler.
    ToggleAt("Vertical Sync").SetIsOn(true);
    ToggleAt("Vertical Sync").SetIsOn(false);
    engine.RunFrame();
    Choose("Texture Quality", 2);
    // Each level is picked after the sync and texture choices, so a level that brought its own
    // values would overwrite them here.
    for (int level : {0, 3, 5}) {
        Choose("Quality", level);
        EXPECT_EQ(GraphicsQuality::Level(), level);
        EXPECT_EQ(GraphicsQuality::VSyncCount(), 0) << level;
        EXPECT_EQ(GraphicsQuality::MasterTextureLimit(), 2) << level;
        EXPECT_EQ(GraphicsQuality::AntiAliasing(), 0) << "the sample count is its own setting";
    }
}

TEST_F(GarageSettings, AQualityLevelGivenOnTheCommandLineWinsOverTheStoredOne) {
    // Both stored choices would show if they were applied: level 4, and a window 1920 pixels wide
    // from mode 0.
    SavedState::SetInt(Keys::QualityKey, 4);
    SavedState::SetInt(Keys::ResolutionKey, 0);
    // The flags say that quality and screen were given at launch, so the panel must leave both as
    // it finds them. They have to be set before the garage loads, as loading it applies the stored
    // choices.
    Menu::Settings::BeginRun({.Quality = true, .Screen = true});
    GraphicsQuality::SetLevel(1, false);
    OpenGarage();
    EXPECT_EQ(GraphicsQuality::Level(), 1);
    // The list shows the level in force, not the stored 4, and showing it must not write 1 over
    // the player's own choice.
    EXPECT_EQ(DropdownAt("Quality").Value(), 1);
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(SavedState::GetInt(Keys::QualityKey, -1), 4);
}

TEST_F(GarageSettings, TheImageEffectsFollowTheirChoicesOnTheGarageCamera) {
    SavedState::SetInt(Keys::ShaftKey, 3);
    SavedState::SetInt(Keys::BloomKey, 3);
    SavedState::SetInt(Keys::ColorGradingKey, 1);  // not 3: off
    OpenGarage();
    // Takes any effect type. A missing effect is reported and then counts as off, so the lambda
    // never reads through a null pointer.
    auto on = [&](auto* effect) {
        EXPECT_NE(effect, nullptr) << "the garage camera carries each effect";
        return effect && effect->Enabled();
    };
    auto shafts = [&] { return on(Camera().GetComponent<Render::SunShafts>()); };
    auto bloom = [&] { return on(Camera().GetComponent<Render::Bloom>()); };
    auto grading = [&] { return on(Camera().GetComponent<Render::ColorGrading>()); };
    // Bloom follows its choice once the panel has started, which it does with the scene.
    EXPECT_TRUE(shafts());
    EXPECT_TRUE(bloom());
    EXPECT_FALSE(grading());
    OpenPanel();
    Flip("Colour Grading", true);
    Flip("Bloom", false);
    Flip("Sun Shafts", false);
    EXPECT_TRUE(grading());
    EXPECT_FALSE(bloom());
    EXPECT_FALSE(shafts());

    // A camera without the effect ignores its toggle; the choice is still stored.
    Engine::SceneObject::Destroy(Camera().GetComponent<Render::ColorGrading>());
    // The effect is gone only when the frame ends, so the toggle must not be flipped before that.
    engine.RunFrame();
    Flip("Colour Grading", false);
    EXPECT_EQ(SavedState::GetInt(Keys::ColorGradingKey, -1), 0);
}

TEST_F(GarageSettings, SharingAnalyticsIsOnUntilThePlayerTurnsItOff) {
    OpenGarage();
    // With nothing stored this toggle reads as on, the opposite of the six in ToggleKeys.
    EXPECT_TRUE(ToggleAt("Share Analytics").IsOn());
    OpenPanel();
    Flip("Share Analytics", false);
    EXPECT_EQ(SavedState::GetInt(Keys::ShareAnalyticsKey, -1), 0);
    // The consent check follows the toggle at once, without a restart.
    EXPECT_FALSE(Analytics::AnalyticsConsent::Given());
    OpenGarage();
    EXPECT_FALSE(ToggleAt("Share Analytics").IsOn());
}

class CitySettings : public CityTest {
protected:
    void TearDown() override {
        // The test ends with the game paused, so the time scale must go back to 1 or later tests
        // would run with time standing still.
        GraphicsQuality::Reset();
        Engine::Time::SetTimeScale(1.0f);
        CityTest::TearDown();
    }
    static void Press(const std::string& path) {
        auto* button = Find(path).GetComponent<UI::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->Press();
    }
};

TEST_F(CitySettings, ThePausePopupOpensTheSettingsOverThePausedGame) {
    // Stored as on so that the ambience is playing first; on a fresh install it is silent, and
    // turning it off would prove nothing.
    SavedState::SetInt(Keys::AmbientSoundKey, 3);
    LoadCity(0);
    auto& ambience = *Find("City Ambience").GetComponent<Audio::SoundSource>();
    EXPECT_TRUE(ambience.IsPlaying());
    auto& panel = Find("Driving HUD/Settings");
    auto& popup = Find("Driving HUD/Leave Popup");
    EXPECT_FALSE(panel.ActiveSelf());

    Press("Driving HUD/Pause Button");
    engine.RunFrame();
    Press("Driving HUD/Leave Popup/Settings");
    engine.RunFrame();
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_TRUE(popup.ActiveSelf());
    // The pause comes from the popup and must hold while the panel lies over it.
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);

    // The toggle has to work while the time scale is 0, so its effect may not wait for game time
    // to pass.
    Find("Driving HUD/Settings/Ambient Sound").GetComponent<UI::Toggle>()->SetIsOn(false);
    engine.RunFrame();
    EXPECT_FALSE(ambience.IsPlaying());
    EXPECT_EQ(SavedState::GetInt(Keys::AmbientSoundKey, -1), 0);

    // Closes only the panel. Game time stays stopped until the popup itself is dealt with.
    Press("Driving HUD/Settings/Back");
    engine.RunFrame();
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_TRUE(popup.ActiveSelf()) << "back to the pause popup";
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "still paused";
}

}  // namespace
}  // namespace TorvikTest
