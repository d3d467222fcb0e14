// The free city's coins and counter, in the real driving scene: where the coins lie, picking
// one up by driving into it, what is saved, and what a later visit shows.
#include "GameFixture.h"

#include "game/CounterCityCoin.h"
#include "game/DestroyCoin.h"
#include "game/OnlineRandomizer.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/physics/Physics.h"
#include "platform/ui/TextLabel.h"

#include <algorithm>
#include <map>
#include <set>

namespace TorvikTest {
namespace {

using Game::DestroyCoin;

// The street grid of tools/gen_content.py: centre lines both ways, 14 m carriageways.
constexpr float Roads[] = {-124.0f, -62.0f, 0.0f, 62.0f, 124.0f};
constexpr float RoadHalf = 7.0f;

class CityCoins : public CityTest {
protected:
    /// Opens "City" as the garage leaves it for the free mode (`mode` as stored) and runs until
    /// the car exists and every component has started.
    void OpenFreeMode(const std::string& mode = "City") {
        if (!Input::Input::Devices()) {
            engine.AddSystem<Input::InputDevices>(nullptr);
            engine.AddSystem<Physics::PhysicsWorld>();
        }
        SavedState::SetString("CurrentScene", mode);
        ASSERT_TRUE(Engine::SceneManager::LoadImmediately("City"));
        engine.RunFrames(3);
    }
    /// The coins present, by number; a destroyed one is gone after its frame.
    static std::map<int, DestroyCoin*> Coins() {
        std::map<int, DestroyCoin*> coins;
        for (auto* c : Engine::SceneManager::Active()->FindAll<DestroyCoin>())
            if (!c->Object().IsDestroyPending()) coins[c->MoneyIndex] = c;
        return coins;
    }
    static std::string Counter() {
        return Find("Driving HUD/Coin Panel/Count").GetComponent<UI::TextLabel>()->Text;
    }
    static Vehicle::VehicleController* Car() {
        return Engine::SceneManager::Active()->FindFirst<Vehicle::VehicleController>();
    }
};

TEST_F(CityCoins, FreshInstallHasFiftyNumberedCoinsAndCountsNone) {
    OpenFreeMode();
    auto all = Engine::SceneManager::Active()->FindAll<DestroyCoin>();
    ASSERT_EQ(all.size(), 50u);
    std::set<int> numbers;
    for (auto* c : all) numbers.insert(c->MoneyIndex);
    EXPECT_EQ(numbers.size(), 50u) << "each coin's number is its own";
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 50);
    EXPECT_EQ(Coins().size(), 50u) << "none is collected on a fresh install";
    EXPECT_EQ(Counter(), "0/50");
    EXPECT_TRUE(Find("Driving HUD/Coin Panel").ActiveInHierarchy());
    EXPECT_FALSE(Find("Driving HUD/Level Panel").ActiveInHierarchy()) << "the levels' clock is not shown";
}

// Every coin lies in a lane of the street grid and has a car's room round it: nothing solid
// within 3 m of it above the road (buildings, trees, lamps, kerbs, parked cars, the city's edge).
TEST_F(CityCoins, EveryCoinLiesOnAStreetWithRoomForTheCar) {
    OpenFreeMode();
    const auto coins = Coins();
    ASSERT_EQ(coins.size(), 50u);
    const float edge = Roads[4] + RoadHalf;
    for (const auto& [number, coin] : coins) {
        SCOPED_TRACE("coin " + std::to_string(number));
        const Vec3 p = coin->GetTransform().Position();
        auto onRoad = [&](float across, float along) {
            return std::abs(along) <= edge && std::any_of(std::begin(Roads), std::end(Roads), [&](float road) {
                       return std::abs(across - road) <= RoadHalf - 1.5f;
                   });
        };
        EXPECT_TRUE(onRoad(p.x, p.z) || onRoad(p.z, p.x)) << "at " << p.x << ", " << p.z << " is not in a lane";
        for (auto* hit : Physics::Physics::OverlapSphere({p.x, 1.5f, p.z}, 3.0f)) {
            const std::string name = hit->Object().Name();
            if (name == "Asphalt" || name == "Outer Ground") continue;  // what the car drives on
            ADD_FAILURE() << "at " << p.x << ", " << p.z << " it touches " << hit->Object().Path();
        }
    }
}

// Coins 1 and 2 lie straight ahead of the free drive's spawn point (the analytics end-to-end
// test relies on it): holding the throttle from the start picks them up, like a player would.
TEST_F(CityCoins, DrivingIntoCoinsPicksThemUpSavesThemAndPaysDollars) {
    SavedState::SetInt("Coins", 100);
    OpenFreeMode();
    const int dollars = Coins().at(1)->Dollars();
    ASSERT_GT(dollars, 0);
    Input::Input::Devices()->InjectKey(Input::Key::Up, true);
    ASSERT_TRUE(engine.RunUntil([&] { return !Coins().count(2); }, 5 * 60)) << "coin 2 not reached in 5 s";
    EXPECT_FALSE(Coins().count(1));
    const int collected = SavedState::GetInt("AllCoinCount", -1);
    EXPECT_GE(collected, 2);
    EXPECT_EQ(50 - static_cast<int>(Coins().size()), collected) << "one count per coin gone";
    EXPECT_EQ(SavedState::GetInt("Num1", 0), 1);
    EXPECT_EQ(SavedState::GetInt("Num2", 0), 1);
    EXPECT_EQ(SavedState::GetInt("Coins", 0), 100 + collected * dollars);
    engine.RunFrame();
    EXPECT_EQ(Counter(), std::to_string(collected) + "/50");

    // The next visit: the collected coins stay gone and the counter starts where it was.
    OpenFreeMode();
    EXPECT_EQ(Coins().size(), static_cast<size_t>(50 - collected));
    EXPECT_FALSE(Coins().count(1));
    EXPECT_EQ(Counter(), std::to_string(collected) + "/50");
}

// Several of the car's colliders (body, cabin, trailer) may enter the coin in one step, and the
// coin only goes at the end of the frame: it counts and pays once.
TEST_F(CityCoins, ACoinEnteredTwiceCountsAndPaysOnce) {
    OpenFreeMode();
    DestroyCoin* coin = Coins().at(7);
    auto* body = Car()->Object().GetComponentInChildren<Physics::Collider>();
    ASSERT_NE(body, nullptr);
    body->Object().SetTag("Player");
    coin->OnTriggerEntered(*body);
    coin->OnTriggerEntered(*body);
    EXPECT_EQ(SavedState::GetInt("AllCoinCount", 0), 1);
    EXPECT_EQ(SavedState::GetInt("Coins", 0), coin->Dollars());
    EXPECT_EQ(coin->CoinStatus, 1);
    engine.RunFrame();
    EXPECT_FALSE(Coins().count(7));
    EXPECT_EQ(Counter(), "1/50") << "from the frame after the pick-up";
}

// The counter's coin icon goes with the HUD; a coin picked up afterwards still counts and pays
// and leaves the icon's freed memory alone.
TEST_F(CityCoins, ACoinPickedUpAfterTheHudIsGoneCountsAndPays) {
    OpenFreeMode();
    SceneObject::Destroy(&Find("Driving HUD"));
    engine.RunFrame();
    for (int i = 0; i < 200; ++i) Engine::SceneManager::Active()->CreateObject("Taker").SetActive(false);
    DestroyCoin* coin = Coins().at(7);
    auto* body = Car()->Object().GetComponentInChildren<Physics::Collider>();
    ASSERT_NE(body, nullptr);
    body->Object().SetTag("Player");
    const int dollars = coin->Dollars();
    coin->OnTriggerEntered(*body);
    engine.RunFrames(3);
    EXPECT_EQ(SavedState::GetInt("AllCoinCount", 0), 1);
    EXPECT_EQ(SavedState::GetInt("Coins", 0), dollars);
    EXPECT_FALSE(Coins().count(7));
}

TEST_F(CityCoins, OnlyACollectedFlagOfOneKeepsACoinAway) {
    struct Case {
        const char* Name;
        std::vector<std::pair<std::string, int>> Stored;
        bool Present;
    } cases[] = {
        {"no flag", {}, true},
        {"Num 1", {{"Num7", 1}}, false},
        {"Num 2", {{"Num7", 2}}, true},
        {"DNum 1 without Num", {{"DNum7", 1}}, false},
        {"Num 0 is read before DNum 1", {{"Num7", 0}, {"DNum7", 1}}, true},
        {"another coin's flag", {{"Num17", 1}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const char* key : {"Num7", "DNum7", "Num17"}) SavedState::DeleteKey(key);
        for (const auto& [key, value] : c.Stored) SavedState::SetInt(key, value);
        OpenFreeMode();
        EXPECT_EQ(Coins().count(7) == 1, c.Present);
    }
}

// The online variant stores "City" like the free mode; any mode but "Levels" is the free mode,
// which starts at its own spawn point, not at level 1's.
TEST_F(CityCoins, TheFreeModeStartsAtItsOwnSpawnPoint) {
    for (const char* mode : {"City", "Online"}) {
        SCOPED_TRACE(mode);
        OpenFreeMode(mode);
        const Vec3 spawn = Find("Free Mode/Spawn Point").GetTransform().Position();
        const Vec3 level1 = Find("Levels").Child(0)->FindChild("Spawn Point")->GetTransform().Position();
        ASSERT_GT(glm::length(spawn - level1), 10.0f);
        ASSERT_NE(Car(), nullptr);
        EXPECT_LT(glm::length(Car()->GetTransform().Position() - spawn), 1.0f);
        EXPECT_EQ(Coins().size(), 50u);
    }
}

TEST_F(CityCoins, TheLevelsModeHasNoCoinsCounterOrAdBreak) {
    LoadCity(0);
    EXPECT_TRUE(Coins().empty());
    EXPECT_FALSE(Find("Driving HUD/Coin Panel").ActiveInHierarchy());
    EXPECT_FALSE(Find("Free Mode/Ad Break").ActiveInHierarchy());
}

// ---- The players-online label

class PlayersOnline : public GameTest {
protected:
    Game::OnlineRandomizer& Label(int minimum, int maximum, const std::string& pattern) {
        Load([&](Scene& s) {
            SceneObject& o = s.CreateObject("Players");
            o.AddComponent<UI::TextLabel>();
            Engine::TemplateContext context(s, nullptr);
            auto& r = o.AddComponent<Game::OnlineRandomizer>();
            r.Configure({{"_minimumOnline", minimum}, {"_maximumOnline", maximum}, {"_onlineTemplate", pattern},
                         {"_onlineText", "/Players#TextLabel"}},
                        context);
            context.Finish();
        });
        return *Engine::SceneManager::Active()->FindFirst<Game::OnlineRandomizer>();
    }
    static std::string Text() { return Engine::SceneManager::Active()->FindFirst<UI::TextLabel>()->Text; }
};

TEST_F(PlayersOnline, EachShowingPicksFromTheRangeBothEndsIncluded) {
    Engine::Random::Seed(7);
    auto& label = Label(3, 5, "{0} online");
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        label.Object().SetActive(false);
        label.Object().SetActive(true);
        seen.insert(label.Shown());
        ASSERT_EQ(Text(), std::to_string(label.Shown()) + " online");
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
}

TEST_F(PlayersOnline, ARangeOfOneAlwaysShowsThatNumberInTheTemplate) {
    auto& label = Label(100, 100, "<b>{0}</b> players online");
    for (int i = 0; i < 5; ++i) {
        label.Object().SetActive(false);
        label.Object().SetActive(true);
        EXPECT_EQ(Text(), "<b>100</b> players online");
    }
}

}  // namespace
}  // namespace TorvikTest
