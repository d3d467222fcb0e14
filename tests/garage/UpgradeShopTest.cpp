// The kit's upgrade shop in the real garage, paid through the wallet, and its steps applied to
// the car in the driving scene.
#include "GarageFixture.h"

#include "core/CurrencyEvents.h"
#include "game/UpgradeLoader.h"
#include "platform/engine/Template.h"
#include "platform/vehicle/UpgradeShop.h"

namespace TorvikTest {
namespace {

using Shop = Vehicle::UpgradeShop;

struct Refusals {
    int Count = 0;
    void Hit() { ++Count; }
};

class UpgradeShopTest : public GarageTest {
protected:
    // The refusal handler points into this fixture, while the hub is reached statically. It is
    // therefore removed in TearDown, with the same method and object, before the fixture and its
    // counter are destroyed.
    void SetUp() override {
        GarageTest::SetUp();
        Menu::CurrencyEvents::AddUnableToUpgrade(Handler<>::Bind<&Refusals::Hit>(&refusals));
    }
    void TearDown() override {
        Menu::CurrencyEvents::RemoveUnableToUpgrade(Handler<>::Bind<&Refusals::Hit>(&refusals));
        GarageTest::TearDown();
    }
    Shop& TheShop() { return *Path("Menu/Upgrades")->GetComponent<Shop>(); }
    Refusals refusals;
};

TEST_F(UpgradeShopTest, TablesAreTheCarTemplatesOwnAndEveryStepHasAPrice) {
    OpenGarage();
    const auto& cars = TheShop().Cars();
    ASSERT_EQ(cars.size(), selection->CarsData().size());
    for (size_t i = 0; i < cars.size(); ++i) {
        const auto& recipe = selection->CarsData()[i].Prefab->Recipe();
        // Stays null if the recipe has no component of the wanted type, which the assertion below
        // turns into a failure naming the car before any table is read from it.
        Engine::Json loader;
        for (const auto& c : recipe["components"])
            if (c["type"] == "UpgradeLoader") loader = c;
        ASSERT_FALSE(loader.is_null()) << "car " << i;
        EXPECT_EQ(cars[i].Parts[0].Values, loader["enginePower"].get<std::vector<float>>()) << "car " << i;
        EXPECT_EQ(cars[i].Parts[1].Values, loader["maxSpeed"].get<std::vector<float>>()) << "car " << i;
        EXPECT_EQ(cars[i].Parts[2].Values, loader["brakeUpgrade"].get<std::vector<float>>()) << "car " << i;
        // The first value is the level a car starts with and has no price, so there is one price
        // fewer than there are values: four levels need three prices.
        for (const auto& part : cars[i].Parts) EXPECT_EQ(part.Prices.size() + 1, part.Values.size()) << "car " << i;
    }
}

TEST_F(UpgradeShopTest, ABoughtStepIsPaidSavedShownAndDriven) {
    SavedState::SetInt("Coins", 100);
    OpenGarage();
    // A copy, not a reference: loading the driving scene below replaces the garage, and the table
    // is still needed after that.
    const Shop::Table engine0 = TheShop().Cars()[0].Parts[0];
    ASSERT_EQ(TextAt("Menu/Upgrades/Engine/Buy/Label"), std::to_string(engine0.Prices[0]) + " $");
    Press("Menu/Upgrades/Engine/Buy");
    // The saved level counts from 0 and the label from 1. After one purchase the key holds 1, the
    // label reads 2/4, and the car in the driving scene gets the engine power at index 1.
    EXPECT_EQ(SavedState::GetInt("Engine0", -1), 1);
    EXPECT_EQ(SavedState::GetInt("Coins", -1), 100 - engine0.Prices[0]);
    EXPECT_EQ(TextAt("Menu/Wallet/Amount"), std::to_string(100 - engine0.Prices[0]) + " $");
    EXPECT_EQ(TextAt("Menu/Upgrades/Engine/Value").substr(0, 3), "2/4");
    EXPECT_EQ(refusals.Count, 0);
    EXPECT_EQ(SavedState::GetInt("BoughtCar1", 0), 0) << "an upgrade is not a car purchase";

    ASSERT_TRUE(Engine::SceneManager::LoadImmediately("City"));
    engine.RunFrames(3);
    auto* car = Engine::SceneManager::Active()->FindFirst<Vehicle::VehicleController>();
    ASSERT_NE(car, nullptr);
    EXPECT_FLOAT_EQ(car->EnginePower(), engine0.Values[1]);
}

// Covers three separate reasons for a refusal. Only the first, too few dollars, comes from the
// wallet and raises the refusal event. The count therefore stays at 1 through the fully upgraded
// brake and the car that is not owned.
TEST_F(UpgradeShopTest, RefusedLockedAndFullyUpgradedBuyNothing) {
    SavedState::SetInt("Coins", 10);
    SavedState::SetInt("Brake0", 3);
    OpenGarage();
    EXPECT_FALSE(TheShop().Buy(Shop::Part::Engine));
    EXPECT_EQ(refusals.Count, 1) << "the wallet refused";
    EXPECT_FALSE(SavedState::HasKey("Engine0"));
    EXPECT_EQ(TextAt("Menu/Upgrades/Status"), "Not enough dollars for this upgrade.");

    EXPECT_EQ(TextAt("Menu/Upgrades/Brakes/Buy/Label"), "MAX");
    EXPECT_FALSE(ButtonAt("Menu/Upgrades/Brakes/Buy").Interactable());
    // The balance is raised so that money can no longer be the reason. What stops the next two
    // purchases is the last brake level, 3, and then the missing ownership of car 1.
    SavedState::SetInt("Coins", 10000);
    EXPECT_FALSE(TheShop().Buy(Shop::Part::Brake));
    EXPECT_EQ(SavedState::GetInt("Brake0", -1), 3);

    Press("Menu/Right Arrow");  // a car not owned
    EXPECT_FALSE(ButtonAt("Menu/Upgrades/Engine/Buy").Interactable());
    EXPECT_FALSE(TheShop().Buy(Shop::Part::Engine));
    EXPECT_FALSE(SavedState::HasKey("Engine1"));
    EXPECT_EQ(SavedState::GetInt("Coins", -1), 10000);
    EXPECT_EQ(refusals.Count, 1);
    EXPECT_EQ(TextAt("Menu/Upgrades/Status"), "Buy this car to upgrade it.");
}

// A row of the shop or its status line destroyed by the scene is left alone afterwards: the freed
// memory, taken by new labels and buttons, is never written as the next car is shown.
TEST_F(UpgradeShopTest, RowsDestroyedByTheSceneAreNotWrittenWhenTheNextCarIsShown) {
    SavedState::SetInt("Coins", 10000);
    OpenGarage();
    for (const char* path : {"Menu/Upgrades/Engine", "Menu/Upgrades/Status"}) SceneObject::Destroy(Path(path));
    // The destroyed objects have to be gone before the new ones are created, so a frame is run and
    // the lookup is checked to return null.
    engine.RunFrame();
    ASSERT_EQ(Path("Menu/Upgrades/Engine"), nullptr);
    std::vector<SceneObject*> takers;
    // Many labels and buttons are created to make it likely that some land in the freed memory.
    // Each starts with a known text and a disabled button, so a write through an old pointer shows
    // up as a changed text or an enabled button.
    for (int i = 0; i < 400; ++i) {
        SceneObject& o = Engine::SceneManager::Active()->CreateObject("Taker");
        o.SetActive(false);
        o.AddComponent<UI::TextLabel>().Text = "untouched";
        o.AddComponent<UI::Button>().SetInteractable(false);
        takers.push_back(&o);
    }
    Press("Menu/Right Arrow");   // a car not owned: the shop says so
    Press("Menu/Left Arrow");    // an owned one: its rows are filled and buttons enabled
    // The speed row was not destroyed, so it must still sell: the saved level becomes 1 and its
    // label starts with 2/.
    TheShop().Buy(Shop::Part::Speed);
    int relabelled = 0, enabled = 0;
    for (SceneObject* o : takers) {
        relabelled += o->GetComponent<UI::TextLabel>()->Text != "untouched";
        enabled += o->GetComponent<UI::Button>()->Interactable();
    }
    EXPECT_EQ(relabelled, 0) << "a destroyed row or status label was written through a stale pointer";
    EXPECT_EQ(enabled, 0) << "a destroyed row's button was enabled through a stale pointer";
    EXPECT_EQ(SavedState::GetInt("Speed0", 0), 1) << "the rows left still sell";
    EXPECT_EQ(TextAt("Menu/Upgrades/Top Speed/Value").substr(0, 2), "2/");
}

}  // namespace
}  // namespace TorvikTest
