// Choosing the mode's objects and the level to play when the driving scene opens.
#include "GameFixture.h"

#include "game/InstantiateCar.h"
#include "game/levels/LevelCatalog.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/LevelsSetup.h"
#include "game/levels/ModeSetter.h"

#include <algorithm>
#include <optional>

namespace TorvikTest {
namespace {

/// "1" for each active object, "0" for each inactive one.
std::string Pattern(const std::vector<SceneObject*>& objects) {
    std::string on;
    for (auto* o : objects) on += o->ActiveSelf() ? "1" : "0";
    return on;
}

class ModeSetterTest : public GameTest {};

TEST_F(ModeSetterTest, OnlyTheLevelsModeNamedExactlyTurnsOnTheLevelObjects) {
    struct Case {
        std::optional<std::string> mode;
        bool levels;
    };
    for (const Case& c : {Case{std::nullopt, true}, Case{"Levels", true}, Case{"City", false},
                          Case{"Online", false}, Case{"Garage", false}, Case{"levels", false},
                          Case{"Racing", false}, Case{"", false}}) {
        SCOPED_TRACE(c.mode ? "\"" + *c.mode + "\"" : "absent");
        SavedState::DeleteKey("CurrentScene");
        if (c.mode) SavedState::SetString("CurrentScene", *c.mode);
        std::vector<SceneObject*> levels, free;
        Load([&](Scene& s) {
            // One of each group on and one off, as a designer might leave them.
            for (int i = 0; i < 2; ++i) {
                levels.push_back(&s.CreateObject("Level Asset"));
                free.push_back(&s.CreateObject("Free Asset"));
                levels.back()->SetActive(i == 0);
                free.back()->SetActive(i == 1);
            }
            auto& setter = s.CreateObject("Mode").AddComponent<Game::ModeSetter>();
            setter._levelsAssets.assign(levels.begin(), levels.end());
            setter._freemodeAssets.assign(free.begin(), free.end());
        });
        EXPECT_EQ(Pattern(levels), c.levels ? "11" : "00");
        EXPECT_EQ(Pattern(free), c.levels ? "00" : "11");
    }
}

/// A level list of `count` named levels.
std::string LevelList(int count) {
    std::string list;
    for (int i = 1; i <= count; ++i) list += (i > 1 ? "," : "") + std::string(R"({"name": "Level )") + std::to_string(i) + "\"}";
    return R"({"levels": [)" + list + "]}";
}

class LevelsSetupTest : public GameTest {
protected:
    /// `count` level objects under the setup, each inactive with its "Spawn Point" after another
    /// child (none for the levels in `withoutSpawn`).
    void LoadLevels(int count, std::vector<int> withoutSpawn = {}) {
        levels.clear();
        Load([&, count, withoutSpawn](Scene& s) {
            designerSpawn = &s.CreateObject("Designer Spawn");
            SceneObject& root = s.CreateObject("Levels");
            for (int i = 0; i < count; ++i) {
                SceneObject& level = s.CreateObject("Level " + std::to_string(i + 1), &root);
                level.SetActive(false);
                s.CreateObject("Finish", &level);
                if (std::find(withoutSpawn.begin(), withoutSpawn.end(), i) == withoutSpawn.end())
                    s.CreateObject("Spawn Point", &level).GetTransform().SetPosition({10.0f * i, 0.0f, 0.0f});
                levels.push_back(&level);
            }
            spawner = &s.CreateObject("Spawner").AddComponent<Game::InstantiateCar>();
            spawner->spawnTransform = &designerSpawn->GetTransform();
            root.AddComponent<Game::LevelsSetup>()._instantiateCarScript = spawner;
        });
    }
    SceneObject* designerSpawn = nullptr;
    std::vector<SceneObject*> levels;
    Game::InstantiateCar* spawner = nullptr;
};

TEST_F(LevelsSetupTest, SavedIndexPicksOneLevelAndItsSpawnPoint) {
    struct Case {
        std::optional<int> levelId;
        int children;
        int played;  // -1: none
        std::optional<int> storedAfter;
    };
    for (const Case& c : {Case{3, 10, 3, 3}, Case{std::nullopt, 10, 0, std::nullopt}, Case{9, 10, 9, 9},
                          Case{10, 10, 0, 0}, Case{14, 3, 0, 0}, Case{7, 5, -1, 7}}) {
        SCOPED_TRACE(testing::Message() << (c.levelId ? std::to_string(*c.levelId) : "absent") << " of "
                                        << c.children);
        SavedState::DeleteKey("LevelID");
        if (c.levelId) SavedState::SetInt("LevelID", *c.levelId);
        LoadLevels(c.children);
        std::string want(c.children, '0');
        if (c.played >= 0) want[c.played] = '1';
        EXPECT_EQ(Pattern(levels), want);
        EXPECT_EQ(SavedState::HasKey("LevelID"), c.storedAfter.has_value());
        EXPECT_EQ(SavedState::GetInt("LevelID", -1), c.storedAfter.value_or(-1));
        Engine::Transform* spawn =
            c.played >= 0 ? &levels[c.played]->FindChild("Spawn Point")->GetTransform() : &designerSpawn->GetTransform();
        EXPECT_EQ(spawner->spawnTransform, spawn);
    }
}

TEST_F(LevelsSetupTest, LevelCountIsTheLengthOfTheLevelList) {
    // The shipped list: the last index is 9, so 10 wraps (above) and is saved as 0.
    const auto shipped = Game::LevelCatalog::LoadCurrent();
    ASSERT_TRUE(shipped);
    EXPECT_EQ(shipped->Count(), 10);
    // An eleventh entry makes index 10 a level of its own.
    ContentFolder content;
    content.Write("levels/levels.json", LevelList(11));
    SavedState::SetInt("LevelID", 10);
    LoadLevels(11);
    EXPECT_EQ(Pattern(levels), "00000000001");
    EXPECT_EQ(SavedState::GetInt("LevelID", -1), 10);
    EXPECT_EQ(spawner->spawnTransform, &levels[10]->FindChild("Spawn Point")->GetTransform());
}

TEST_F(LevelsSetupTest, LevelWithoutASpawnPointKeepsTheDesignersOne) {
    SavedState::SetInt("LevelID", 2);
    LoadLevels(4, {2});
    EXPECT_EQ(Pattern(levels), "0010");
    EXPECT_EQ(spawner->spawnTransform, &designerSpawn->GetTransform());
}

TEST_F(LevelsSetupTest, CarIsCreatedAtTheChosenLevelsSpawnPoint) {
    ContentFolder content;
    const std::string folder = ContentFolder::Unique("LevelCars");
    content.Write(folder + "/Car.json", R"({"name": "Car", "components": [{"type": "VehicleController"}]})");
    content.Write("levels/levels.json", LevelList(10));
    SavedState::SetInt("LevelID", 3);
    LoadLevels(10);
    spawner->_carPrefabsFolderPath = folder;
    levels[3]->FindChild("Spawn Point")->GetTransform().SetEulerAngles({0.0f, 270.0f, 0.0f});
    engine.RunFrame();
    auto* car = Engine::SceneManager::Active()->FindFirst<Vehicle::VehicleController>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->GetTransform().Position(), Vec3(30.0f, 0.0f, 0.0f));
    EXPECT_NEAR(car->GetTransform().EulerAngles().y, 270.0f, 1e-3f);
}

class LevelLoaderTest : public GameTest {};

TEST_F(LevelLoaderTest, TurnsOnTheSavedLevelOrTheLastOne) {
    struct Case {
        std::optional<int> levelId;
        const char* pattern;
    };
    for (const Case& c : {Case{6, "0001"}, Case{4, "0001"}, Case{3, "0001"}, Case{1, "0100"},
                          Case{std::nullopt, "1000"}}) {
        SCOPED_TRACE(c.levelId ? std::to_string(*c.levelId) : "absent");
        SavedState::DeleteKey("LevelID");
        if (c.levelId) SavedState::SetInt("LevelID", *c.levelId);
        std::vector<SceneObject*> levels;
        Load([&](Scene& s) {
            for (int i = 0; i < 4; ++i) levels.push_back(&s.CreateObject("Level"));
            s.CreateObject("Loader").AddComponent<Game::LevelLoader>().Levels = levels;
        });
        engine.RunFrame();
        EXPECT_EQ(Pattern(levels), c.pattern);
    }
}

}  // namespace
}  // namespace TorvikTest
