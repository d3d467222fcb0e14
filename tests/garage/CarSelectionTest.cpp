// The catalogue of the real garage: its cars, the walk through them, the lock overlay and the
// play button, and the rule that a car that is not owned is never the one driven.
#include "GarageFixture.h"

#include <vector>

#include "core/MenuUIEvents.h"
#include "game/InstantiateCar.h"
#include "garage/Lock.h"
#include "platform/engine/Template.h"
#include "platform/vehicle/CarSelector.h"
#include "scenes/SceneEnum.h"

namespace TorvikTest {
namespace {

using Menu::MenuUIEvents;

// Drives the real garage through its arrows, its buttons and direct calls on the selection, then
// compares three things that must agree: the car shown, the stored keys and the lock overlay with
// the play button. CarIndex and CarID follow the car on show, even a locked one, while a BoughtCar
// key per car records ownership. State that the garage should find at its start is stored before
// OpenGarage. The last tests leave for the City with a locked car on show and check that an owned
// one is driven.
TEST_F(GarageTest, CatalogueIsTheDrivingScenesCarsInOrderAndAFirstStartShowsCarZero) {
    OpenGarage();
    const auto& data = selection->CarsData();
    const auto spawned = Game::InstantiateCar::CarList("Prefabs/Cars");
    ASSERT_GE(data.size(), 6u);
    // Equal sizes are asserted first, so the loop can index both lists with the same i.
    ASSERT_EQ(data.size(), spawned.size());
    for (size_t i = 0; i < data.size(); ++i) {
        EXPECT_EQ(data[i].Prefab, spawned[i]) << "catalogue entry " << i;
        if (i > 0) EXPECT_GT(data[i].Price, 0) << "car " << i << " is not free";
    }
    EXPECT_EQ(data[0].Price, 0);
    EXPECT_EQ(SavedState::GetInt("CarIndex", -1), 0);
    EXPECT_EQ(SavedState::GetInt("BoughtCar0", 0), 1);
    EXPECT_EQ(SavedState::GetInt("CarID", -1), 0);
    ASSERT_NE(ShownCar(), nullptr);
    EXPECT_EQ(ShownCar()->Name(), "Hatchback");
    EXPECT_TRUE(Path("Menu/Car Info/Hatchback")->ActiveSelf());
    EXPECT_EQ(TextAt("Menu/Car Info/Hatchback/Status"), "<b>OWNED</b>");
    EXPECT_TRUE(PlayShown());
    EXPECT_FLOAT_EQ(LockAlpha(), 0.0f);
}

TEST_F(GarageTest, ArrowsWrapAtBothEndsAndEveryStepIsSavedWithItsLock) {
    OpenGarage();
    const int last = static_cast<int>(selection->CarsData().size()) - 1;
    struct Step {
        const char* Arrow;
        int Index;
    };
    // From car 0, left wraps to the last car and right wraps back to 0; then right and left make a
    // plain step to 1 and back.
    for (Step step : {Step{"Menu/Left Arrow", last}, Step{"Menu/Right Arrow", 0}, Step{"Menu/Right Arrow", 1},
                      Step{"Menu/Left Arrow", 0}}) {
        Press(step.Arrow);
        SCOPED_TRACE(step.Arrow + std::string(" to car ") + std::to_string(step.Index));
        EXPECT_EQ(selection->GetCarIndex(), step.Index);
        EXPECT_EQ(SavedState::GetInt("CarIndex", -1), step.Index) << "saved, owned or not";
        EXPECT_EQ(SavedState::GetInt("CarID", -1), step.Index) << "the kit's selector follows the shown car";
        EXPECT_EQ(ShownCar(), Path("Turntable/Cars")->Child(step.Index));
        // Nothing is bought in this test, so car 0, owned from the first start, is the only one
        // without a lock.
        const bool owned = step.Index == 0;
        EXPECT_EQ(PlayShown(), owned);
        EXPECT_FLOAT_EQ(LockAlpha(), owned ? 0.0f : 1.0f);
        if (!owned) EXPECT_EQ(TextAt("Menu/Lock/Price"), std::to_string(selection->CarsData()[step.Index].Price) + " $");
    }
}

TEST_F(GarageTest, UnlockingTheOfferAndSpecialCarsOwnsAndSelectsThem) {
    OpenGarage();
    const int last = static_cast<int>(selection->CarsData().size()) - 1;
    std::vector<std::string> heard;
    // Each closure keeps its own name but shares the one list, so the order across different
    // events is recorded too.
    auto record = [&](const char* name) { return [&heard, name] { heard.push_back(name); }; };
    struct Listener {
        std::function<void()> Fn;
        void Call() { Fn(); }
    } special{record("EndSpecial")}, owned{record("Owned")}, locked{record("Locked")};
    // Subscribed after the garage has opened, so the list holds just what the two unlocks send.
    MenuUIEvents::AddOnEndChoosingSpecialCar(Handler<>::Bind<&Listener::Call>(&special));
    MenuUIEvents::AddOnEndChoosingCar(Handler<>::Bind<&Listener::Call>(&owned));
    MenuUIEvents::AddOnChoosingCar(Handler<>::Bind<&Listener::Call>(&locked));
    // The offer car is the last but one in the catalogue and the special car the last.
    selection->UnlockOfferCar();
    EXPECT_EQ(SavedState::GetInt("BoughtCar" + std::to_string(last - 1), 0), 1);
    EXPECT_EQ(selection->GetCarIndex(), last - 1);
    selection->UnlockSpecialCar();
    EXPECT_EQ(SavedState::GetInt("BoughtCar" + std::to_string(last), 0), 1);
    EXPECT_EQ(selection->GetCarIndex(), last);
    // Each unlock ends the special choice first and then reports an owned car; "Locked" must not
    // appear, since the car is already bought when it is selected.
    EXPECT_EQ(heard, (std::vector<std::string>{"EndSpecial", "Owned", "EndSpecial", "Owned"}));
    EXPECT_TRUE(PlayShown());
    // The listeners are locals of this test, so they must be unsubscribed before it returns or the
    // events would keep pointers to dead objects. The checks above are EXPECTs, which do not
    // return early, so this is reached even when one fails.
    MenuUIEvents::RemoveOnEndChoosingSpecialCar(Handler<>::Bind<&Listener::Call>(&special));
    MenuUIEvents::RemoveOnEndChoosingCar(Handler<>::Bind<&Listener::Call>(&owned));
    MenuUIEvents::RemoveOnChoosingCar(Handler<>::Bind<&Listener::Call>(&locked));
}

TEST_F(GarageTest, AStoredIndexPastTheCatalogueShowsCarZero) {
    SavedState::SetInt("CarIndex", 40);
    OpenGarage();
    EXPECT_EQ(selection->GetCarIndex(), 0);
    EXPECT_EQ(ShownCar()->Name(), "Hatchback");
}

// A locked car stays the stored choice only when the game ended in the garage while it was
// shown (the garage is left with an owned car otherwise): the next start shows it locked.
TEST_F(GarageTest, AStoredLockedCarIsShownWithItsLock) {
    // BoughtCar3 is not stored, so the index is valid but the car is locked.
    SavedState::SetInt("CarIndex", 3);
    OpenGarage();
    EXPECT_EQ(ShownCar()->Name(), "Sports Car");
    EXPECT_FLOAT_EQ(LockAlpha(), 1.0f);
    EXPECT_FALSE(PlayShown());
    EXPECT_EQ(TextAt("Menu/Lock/Price"), std::to_string(selection->CarsData()[3].Price) + " $");
}

TEST_F(GarageTest, LockOverlayHearsNothingWhileDisabled) {
    OpenGarage();
    SceneObject* lock = Path("Menu/Lock");
    lock->SetActive(false);
    // The selection still moves on to car 1; only the overlay misses the news.
    Press("Menu/Right Arrow");  // a locked car
    lock->SetActive(true);
    EXPECT_FLOAT_EQ(LockAlpha(), 0.0f) << "it keeps its last state";
    // Being active again does not refresh the overlay; the next change of car does.
    selection->SetCarIndex(2, false);
    EXPECT_FLOAT_EQ(LockAlpha(), 1.0f);
    EXPECT_TRUE(Path("Menu/Lock")->GetComponent<UI::UIGroup>()->BlocksPointer);
}

// Play, a level or free drive with a locked car shown: the last owned car shown is driven.
class LeavingTheGarage : public GarageTest, public ::testing::WithParamInterface<std::vector<const char*>> {};

TEST_P(LeavingTheGarage, WithALockedCarShownDrivesTheLastOwnedCar) {
    // Car 0 is owned as well, so ending up in car 2 shows that the last owned car was taken and
    // not merely the first.
    SavedState::SetInt("BoughtCar2", 1);
    OpenGarage();
    selection->SetCarIndex(2, true);  // owned: the one to drive
    selection->SetCarIndex(3, true);  // locked: only looked at
    // Both asserts confirm the starting point: the locked car really is the stored one and Play is
    // hidden. Otherwise the test could pass without any car being swapped.
    ASSERT_EQ(SavedState::GetInt("CarIndex", -1), 3);
    ASSERT_FALSE(Path("Menu/Play Button")->ActiveSelf());
    // The race window's cancel shows Play even over a locked car.
    MenuUIEvents::SendCancelTypeOfRaceButtonClicked();
    for (const char* button : GetParam()) Press(button);
    // The City is not active right after the last press, so frames run until it is.
    ASSERT_TRUE(engine.RunUntil([] { return Engine::SceneManager::ActiveName() == "City"; }, 600));
    engine.RunFrames(3);
    auto* car = Engine::SceneManager::Active()->FindFirst<Vehicle::VehicleController>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->Object().Name(), "Pickup");
    // The stored choice goes back from 3 to 2 on leaving, so the next garage visit starts from the
    // owned car as well.
    EXPECT_EQ(SavedState::GetInt("CarIndex", -1), 2);
    EXPECT_EQ(SavedState::GetInt("CarID", -1), 2) << "its paint and upgrades are the ones applied";
}

// Both ways out begin with Play and part in the race window: one picks a level, the other goes
// straight to free drive.
INSTANTIATE_TEST_SUITE_P(Paths, LeavingTheGarage,
                         ::testing::Values(std::vector{"Menu/Play Button", "Menu/Type Of Race/Levels", "Menu/Levels Window/Level 1"},
                                           std::vector{"Menu/Play Button", "Menu/Type Of Race/Free Drive"}));

}  // namespace
}  // namespace TorvikTest
