// The car spawner's list of car templates and its index, and the upgrade loader's tables.
#include "GameFixture.h"

#include "game/InstantiateCar.h"
#include "game/UpgradeLoader.h"

#include <map>
#include <optional>

namespace TorvikTest {
namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using Game::InstantiateCar;
using Game::UpgradeLoader;

/// Warnings that mention `text`.
int WarningsAbout(const LogCapture& log, const std::string& text) {
    // Counts lines, not occurrences: a warning that holds the text twice adds one, and the same
    // text at another level adds nothing.
    int n = 0;
    for (const auto& line : log.Lines())
        if (line.level == LogLevel::Warning && line.text.find(text) != std::string::npos) ++n;
    return n;
}

class CarSpawnTest : public GameTest {
protected:
    /// A folder with cars A and C and, between them, B that has no vehicle controller.
    std::string WriteCars() {
        // The unique folder name keeps these three files apart from those of other tests.
        std::string folder = ContentFolder::Unique("Cars");
        content.Write(folder + "/A.json", R"({"name": "A", "components": [{"type": "VehicleController"}]})");
        content.Write(folder + "/B.json", R"({"name": "B", "components": [{"type": "Rigidbody"}]})");
        content.Write(folder + "/C.json", R"({"name": "C", "components": [{"type": "VehicleController"}]})");
        return folder;
    }
    ContentFolder content;
};

TEST_F(CarSpawnTest, CarIndexCountsOnlyTemplatesWithAController) {
    struct Case {
        // Empty means the key is not saved at all, which must give the first car silently, just as
        // a saved 0 does.
        std::optional<int> carIndex;
        const char* created;
        bool warned;
    };
    const std::string folder = WriteCars();
    // B is skipped, so A is 0 and C is 1. Index 2 is therefore already past the end although the
    // folder holds three files; like -1 it falls back to A with a warning.
    for (const Case& c : {Case{1, "C", false}, Case{std::nullopt, "A", false}, Case{0, "A", false},
                          Case{2, "A", true}, Case{-1, "A", true}}) {
        SCOPED_TRACE(c.carIndex ? std::to_string(*c.carIndex) : "absent");
        // The store is shared by the passes of this loop, so the previous pass's index has to go,
        // or the absent case would read it.
        SavedState::DeleteKey("CarIndex");
        if (c.carIndex) SavedState::SetInt("CarIndex", *c.carIndex);
        SceneObject* spawn = nullptr;
        Load([&](Scene& s) {
            spawn = &s.CreateObject("Spawn Point");
            spawn->GetTransform().SetPosition({12.0f, 0.5f, -3.0f});
            spawn->GetTransform().SetEulerAngles({0.0f, 135.0f, 0.0f});
            auto& spawner = s.CreateObject("Spawner").AddComponent<InstantiateCar>();
            spawner._carPrefabsFolderPath = folder;
            spawner.spawnTransform = &spawn->GetTransform();
        });
        // Capturing starts after the load and before the frame, since the spawn and its warning
        // happen in that frame.
        LogCapture log;
        engine.RunFrame();
        auto cars = Engine::SceneManager::Active()->FindAll<Vehicle::VehicleController>();
        // Must hold before cars[0] is read; more than one car would mean a template was created
        // twice or the wrong ones were.
        ASSERT_EQ(cars.size(), 1u);
        SceneObject& car = cars[0]->Object();
        EXPECT_EQ(car.Name(), c.created);
        // The car stands at the root of the scene, not under the spawn point whose position and
        // heading it takes.
        EXPECT_EQ(car.Parent(), nullptr);
        EXPECT_EQ(car.GetTransform().Position(), spawn->GetTransform().Position());
        EXPECT_NEAR(car.GetTransform().EulerAngles().y, 135.0f, 1e-3f) << "the spawn point fixes the heading";
        EXPECT_EQ(WarningsAbout(log, "CarIndex") > 0, c.warned);
    }
}

TEST_F(CarSpawnTest, FolderWithoutCarsCreatesNothingAndSaysSo) {
    const std::string folder = ContentFolder::Unique("Empty");
    // The folder is not empty: it holds a template without a vehicle controller, which must not
    // count as a car.
    content.Write(folder + "/Prop.json", R"({"name": "Prop"})");
    Load([&](Scene& s) { s.CreateObject("Spawner").AddComponent<InstantiateCar>()._carPrefabsFolderPath = folder; });
    LogCapture log;
    engine.RunFrame();
    EXPECT_EQ(Engine::SceneManager::Active()->FindFirst<Vehicle::VehicleController>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, folder));
}

TEST_F(CarSpawnTest, UpgradeLevelsPickFromTheCarsOwnTables) {
    struct Expected {
        float engine, speed, brake;
    };
    // One saved state and scene name, with the values the controller should hold after the first
    // frame.
    struct Case {
        const char* scene;
        std::map<std::string, int> keys;
        Expected want;
        const char* outOfTable;  // the key whose level lies outside its table, if any
    };
    // The controller's own values are 1500, 120 and 3500.
    const Expected own{1500.0f, 120.0f, 3500.0f};
    // Keys end in the car's ID, 0 when CarID is absent. In the second case CarID 1 reads Engine1,
    // Speed1 and Brake1 and ignores Engine0. A missing level counts as 0, so the first case gets
    // speed 100 and brake 3000. Level 2 is outside the two speeds, so that value stays the
    // controller's own 120 while the other two still come from their tables.
    const Case cases[] = {
        {"City", {{"Engine0", 2}}, {1200.0f, 100.0f, 3000.0f}, nullptr},
        {"City", {{"CarID", 1}, {"Engine1", 1}, {"Speed1", 1}, {"Brake1", 3}, {"Engine0", 2}},
         {1100.0f, 110.0f, 3900.0f}, nullptr},
        {"City", {{"Speed0", 2}}, {1000.0f, own.speed, 3000.0f}, "Speed0"},
        {"City", {{"Engine0", -1}}, {own.engine, 100.0f, 3000.0f}, "Engine0"},
        {"Garage", {{"Engine0", 9}}, own, nullptr},
        {"Main Menu", {{"Engine0", 2}}, own, nullptr},
        {"garage", {{"Engine0", 2}}, {1200.0f, 100.0f, 3000.0f}, nullptr},  // the test is case-sensitive
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scene << " with " << c.keys.size() << " keys");
        // Each case gets an empty store, so no key carries over. SavedState has to be pointed at
        // the new store before the next read or write.
        store = Store::Store::OpenInMemory();
        SavedState::Use(store.get());
        for (const auto& [key, value] : c.keys) SavedState::SetInt(key, value);
        Vehicle::VehicleController* car = nullptr;
        Load(
            [&](Scene& s) {
                SceneObject& o = s.CreateObject("Car");
                car = &o.AddComponent<Vehicle::VehicleController>();
                auto& upgrades = o.AddComponent<UpgradeLoader>();
                // The tables have three, two and four entries, so a level checked against the
                // wrong table shows up: 2 is valid for the engine but not for the speed.
                upgrades.enginePower = {1000.0f, 1100.0f, 1200.0f};
                upgrades.maxSpeed = {100.0f, 110.0f};
                upgrades.brakeUpgrade = {3000.0f, 3300.0f, 3600.0f, 3900.0f};
            },
            c.scene);
        LogCapture log;
        engine.RunFrame();
        EXPECT_EQ(car->EnginePower(), c.want.engine);
        EXPECT_EQ(car->MaxSpeed(), c.want.speed);
        EXPECT_EQ(car->BrakePower(), c.want.brake);
        int about = 0;
        // Adds up the warnings for all three kinds of key, so an unexpected one about another key
        // fails the case as well.
        for (const char* key : {"Engine", "Speed", "Brake"}) about += WarningsAbout(log, key);
        EXPECT_EQ(about, c.outOfTable ? 1 : 0);
        if (c.outOfTable) {
            // The total above says there is one warning; this says that it names the right key.
            EXPECT_EQ(WarningsAbout(log, c.outOfTable), 1);
        }
    }
}

}  // namespace
}  // namespace TorvikTest
