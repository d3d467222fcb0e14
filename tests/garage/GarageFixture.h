#pragma once
// The real "Garage" scene from content/, on the simulated clock with a fresh in-memory saved
// state, input devices fed by injection and an ad network that can be told to have a video.

#include "../game/GameFixture.h"

#include "garage/CarSelection.h"
#include "platform/ads/AdsSdkSystem.h"
#include "platform/ads/FakeAdNetwork.h"
#include "platform/input/InputDevices.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIGroup.h"

namespace TorvikTest {

class GarageTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Engine::Paths::SetContentDirOverride(TORVIK_TEST_CONTENT_DIR);
        engine.AddSystem<Input::InputDevices>(nullptr);
        engine.AddSystem<Physics::PhysicsWorld>();
        auto network = std::make_unique<AdsSdk::FakeAdNetwork>();
        ads = network.get();
        engine.AddSystem<AdsSdk::AdsSdkSystem>(std::move(network));
    }
    void TearDown() override {
        Engine::Paths::Reset();
        GameTest::TearDown();
    }

    /// Loads the garage and runs its first frames (the stored choice is shown on the first update).
    void OpenGarage() {
        ASSERT_TRUE(Engine::SceneManager::LoadImmediately("Garage"));
        engine.RunFrames(3);
        selection = Engine::SceneManager::Active()->FindFirst<Menu::CarSelection>();
        ASSERT_NE(selection, nullptr);
    }
    static SceneObject* Path(const std::string& path) { return Engine::SceneManager::Active()->FindPath(path); }
    static UI::Button& ButtonAt(const std::string& path) {
        auto* o = Path(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->GetComponent<UI::Button>();
    }
    static std::string TextAt(const std::string& path) {
        auto* o = Path(path);
        return o && o->GetComponent<UI::TextLabel>() ? o->GetComponent<UI::TextLabel>()->Text : "<no label at " + path + ">";
    }
    static float LockAlpha() { return Path("Menu/Lock")->GetComponent<UI::UIGroup>()->Alpha; }
    static bool PlayShown() { return Path("Menu/Play Button")->ActiveSelf(); }
    /// The catalogue instance shown now (the one active car under the anchor).
    static SceneObject* ShownCar() {
        SceneObject* shown = nullptr;
        for (auto* car : Path("Turntable/Cars")->Children())
            if (car->ActiveSelf()) {
                EXPECT_EQ(shown, nullptr) << "two cars shown";
                shown = car;
            }
        return shown;
    }
    void Press(const std::string& path) {
        ButtonAt(path).Press();
        engine.RunFrame();
    }

    Menu::CarSelection* selection = nullptr;
    AdsSdk::FakeAdNetwork* ads = nullptr;
};

}  // namespace TorvikTest
