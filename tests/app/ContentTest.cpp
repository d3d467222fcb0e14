// The shipped content loads without a single warning, and each kind of fault a designer can
// make is reported with its file, object and key.
#include "app/GameRegistry.h"
#include "platform/engine/ContentCheck.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

using namespace Torvik::Engine;

// Checks ContentCheck against the shipped content as it stands, against shipped files with one
// edit made in memory, and against small template files written to a temporary folder. The fixture
// mutes stderr, points Paths at the test content and registers the game before each test. ReadReal
// and Broken build the altered texts, which the fault table passes to CheckText under the file's
// real name, while the other tests go through CheckFile or CheckAll and read from the folder set
// in Paths. The Paths and Log settings are shared by the whole process, so TearDown has to put
// them back.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrEnabled(false);
        Paths::SetContentDirOverride(TORVIK_TEST_CONTENT_DIR);
        Torvik::App::RegisterGame();
    }
    // GoogleTest calls this even after an ASSERT has ended the test early, so the settings do not
    // leak into the next test.
    void TearDown() override {
        Paths::Reset();
        Log::SetStderrEnabled(true);
    }
    // Built with the fixture, so its constructor runs before SetUp sets the content folder and
    // registers the game, and its destructor runs after TearDown.
    Engine engine;
};

// Joins the errors one per line for failure messages, so a failed count shows what was reported.
std::string Texts(const std::vector<ContentError>& errors) {
    std::string out;
    for (const auto& e : errors) out += e.Text() + "\n";
    return out;
}

TEST_F(ContentTest, EverySceneAndTemplateLoadsWithoutAWarning) {
    // Has to exist before the check starts, since it is what counts the messages logged during it.
    // The counts are tested apart from the returned errors, so a message that is only logged fails
    // the test too.
    LogCapture log;
    auto errors = ContentCheck::CheckAll();
    EXPECT_TRUE(errors.empty()) << Texts(errors);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A file that cannot be opened gives an empty string here. Broken then notices it, because its
// search text is not found.
std::string ReadReal(const std::string& relativePath) {
    std::ifstream in(std::string(TORVIK_TEST_CONTENT_DIR) + "/" + relativePath);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A shipped file with one fault put in: the first `from` becomes `to`.
std::string Broken(const std::string& relativePath, const std::string& from, const std::string& to) {
    std::string text = ReadReal(relativePath);
    auto at = text.find(from);
    // An EXPECT and not an ASSERT, because ASSERT returns void and cannot be used in a function
    // that returns a string. The test fails but goes on, so the replace below needs its own check
    // for npos.
    EXPECT_NE(at, std::string::npos) << from << " is not in " << relativePath;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// One row of the fault table: the altered text and what the first error must say. The object and
// key must match exactly, the message only in part.
struct Fault {
    const char* what;
    std::string file;
    std::string text;
    std::string object;   // expected object path
    std::string key;      // expected key
    std::string message;  // a part of the message
};

// The analytics uploader warns from its own thread while the game checks its content at start:
// that warning is not a fault of the content.
TEST_F(ContentTest, AnotherThreadsWarningDuringTheCheckIsNotAFault) {
    // Atomic because the main thread writes it while the noisy thread reads it.
    std::atomic<bool> done{false};
    std::thread noisy([&] {
        while (!done) {
            Log::Warning("a batch could not be sent");
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    const auto errors = ContentCheck::CheckFile("scenes/Garage.json");
    // Must come before the join, which would otherwise wait for a loop that never ends. The join
    // in turn comes before the expectations, so the thread is gone before `done` goes out of
    // scope.
    done = true;
    noisy.join();
    EXPECT_TRUE(errors.empty()) << Texts(errors);
}

TEST_F(ContentTest, EachFaultNamesFileObjectAndKey) {
    const std::string car = "Prefabs/Cars/01_Hatchback.json";
    const std::string boot = "scenes/Boot.json";
    const std::string city = "scenes/City.json";
    const std::string garage = "scenes/Garage.json";
    const std::string streets = "Prefabs/City/Streets.json";
    // Each expected path follows from Broken changing the first match only. For instance, the
    // first "length": 0.5 in the boot scene lies in the second clip, hence
    // Animator.clips[1].length. Some edits insert instead of swapping: a component put right after
    // the opening bracket becomes components[0], and the 7 put before the centre of mass makes a
    // list of four. The truncated scene expects no object or key, as its JSON cannot be parsed.
    const Fault faults[] = {
        {"unknown object key", car, Broken(car, R"("tag": "Player")", R"("tagg": "Player")"), "/Hatchback", "tagg",
         "unknown key"},
        {"misspelt component key", car, Broken(car, R"("enginePower")", R"("enginePowr")"), "/Hatchback",
         "VehicleController.enginePowr", "did you mean \"enginePower\""},
        {"unknown drive type", car, Broken(car, R"("drive": "front")", R"("drive": "hover")"), "/Hatchback",
         "VehicleController.drive", R"("hover" is not one of "rear", "front" or "all")"},
        {"text where a number belongs", car, Broken(car, R"("mass": 1050)", R"("mass": "heavy")"), "/Hatchback",
         "Rigidbody.mass", "type must be number, but is string"},
        {"a nested field of the wrong type", boot, Broken(boot, R"("length": 0.5)", R"("length": "long")"),
         "/Transition", "Animator.clips[1].length", "type must be number"},
        {"an animation that goes on to no clip", boot, Broken(boot, R"("next": "Closed")", R"("next": "Shut")"),
         "/Transition", "Animator.clips[1].next", R"("Shut" names no clip)"},
        {"a vector that is not three numbers", car, Broken(car, R"("centerOfMass": [)", R"("centerOfMass": [7,)"),
         "/Hatchback", "Rigidbody.centerOfMass", "is [x, y, z]"},
        {"unknown component type", car, Broken(car, R"("components": [)", R"("components": [{"type": "Rigidbdy"},)"),
         "/Hatchback", "components[0].type", "not a component type"},
        {"reference to a missing object", car, Broken(car, R"("Wheel FL#WheelCollider")", R"("Wheel XX#WheelCollider")"),
         "/Hatchback", "VehicleController.frontWheels[0]", R"("Wheel XX#WheelCollider" names nothing)"},
        {"designer call to a missing method", garage, Broken(garage, R"("ShowLevelsWindow")", R"("ShowLevelWindow")"),
         "/Menu/Type Of Race/Levels", "Button.onClick[0].method", R"("TypeOfRaceWindow.ShowLevelWindow" names nothing)"},
        {"missing sound", city, Broken(city, R"("clip": "ambience")", R"("clip": "ambiense")"), "/City Ambience",
         "SoundSource.clip", R"(No sound "ambiense")"},
        {"missing template", city, Broken(city, R"("Prefabs/City/Streets")", R"("Prefabs/City/Streetz")"), "/City",
         "template", "content/Prefabs/City/Streetz.json, which is missing"},
        {"template that includes itself", "Prefabs/Levels/Level05.json",
         Broken("Prefabs/Levels/Level05.json", R"("active": false,)", R"("active": false, "template": "Prefabs/Levels/Level05",)"),
         "/Level 5", "template", "includes itself: Prefabs/Levels/Level05 -> Prefabs/Levels/Level05"},
        {"unknown shared material", streets, Broken(streets, R"("material": "Paving")", R"("material": "Pavng")"),
         "/City/Blocks/Block 0-0/Pavement/Mesh", "MeshRenderer.material", R"(No material is named "Pavng")"},
        {"unknown surface", streets, Broken(streets, R"("surface": "Plaster")", R"("surface": "Plastr")"),
         "/City/Blocks/Block 0-0/Building 00/Walls", "MeshRenderer.material.surface", R"(No surface is named "Plastr")"},
        {"truncated scene", boot, ReadReal(boot).substr(0, 3000), "", "", "is not valid JSON: parse error at line"},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.what);
        auto errors = ContentCheck::CheckText(f.file, f.text);
        // front() on an empty vector is undefined, so a row without errors is recorded as a
        // failure and skipped, and the remaining rows still run.
        if (errors.empty()) {
            ADD_FAILURE() << "no fault reported";
            continue;
        }
        const ContentError& e = errors.front();
        EXPECT_EQ(e.File, f.file);
        EXPECT_EQ(e.Object, f.object);
        EXPECT_EQ(e.Key, f.key);
        EXPECT_NE(e.Message.find(f.message), std::string::npos) << e.Text();
        // One mistake must give one error, with no follow-on errors from the same spot.
        EXPECT_EQ(errors.size(), 1u) << Texts(errors);
    }
}

// Templates written for this test into a content folder of their own.
class TemplateFilesTest : public ContentTest {
protected:
    // The base SetUp points Paths at the shipped content, so the override for the temporary folder
    // has to come after it. The process id keeps test runs going on at the same time apart.
    void SetUp() override {
        ContentTest::SetUp();
        _root = std::filesystem::temp_directory_path() / ("torvik-content-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_root / "Prefabs");
        Paths::SetContentDirOverride(_root.string());
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing, so the base TearDown
        // still runs.
        std::filesystem::remove_all(_root, ec);
        ContentTest::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // check reads it. An existing file of that name is overwritten.
    void Write(const std::string& name, const std::string& text) { std::ofstream(_root / "Prefabs" / name) << text; }
    std::filesystem::path _root;
};

TEST_F(TemplateFilesTest, AChainOfTemplatesThatComesBackIsNamedWholeAndDoesNotRecurse) {
    Write("CycleA.json", R"({"name": "A", "children": [{"template": "Prefabs/CycleB"}]})");
    Write("CycleB.json", R"({"name": "B", "children": [{"template": "Prefabs/CycleC"}]})");
    // The third file names its template on its own root, not on a child, so the loop closes at
    // /A/B/C and adds no fourth object to the path.
    Write("CycleC.json", R"({"name": "C", "template": "Prefabs/CycleA"})");
    auto errors = ContentCheck::CheckFile("Prefabs/CycleA.json");
    // Fatal, because the lines below index errors[0].
    ASSERT_EQ(errors.size(), 1u) << Texts(errors);
    EXPECT_EQ(errors[0].File, "Prefabs/CycleC.json");
    EXPECT_EQ(errors[0].Object, "/A/B/C");
    EXPECT_EQ(errors[0].Key, "template");
    EXPECT_NE(errors[0].Message.find("Prefabs/CycleA -> Prefabs/CycleB -> Prefabs/CycleC -> Prefabs/CycleA"),
              std::string::npos)
        << errors[0].Text();
}

TEST_F(TemplateFilesTest, NestingTooDeepIsAnErrorNotACrash) {
    // 200,000 objects inside each other in one file, and a chain of templates deeper than the limit.
    std::string deep;
    // Each pass opens an object and a list, so the text nests 400,000 deep against a limit of 200.
    // The second loop closes them in matching order, which leaves the depth as the only fault.
    for (int i = 0; i < 200000; ++i) deep += R"({"children": [)";
    deep += "{}";
    for (int i = 0; i < 200000; ++i) deep += "]}";
    Write("Deep.json", deep);
    auto errors = ContentCheck::CheckFile("Prefabs/Deep.json");
    ASSERT_EQ(errors.size(), 1u) << Texts(errors);
    EXPECT_NE(errors[0].Message.find("nests lists and objects more than 200 deep"), std::string::npos);

    // Link0 to Link99 each include the next file. Each file is only a few brackets deep, so the
    // limit on lists and objects is not met and the limit of 64 nested objects has to stop the
    // chain. Link100 ends it, so no template is missing.
    for (int i = 0; i < 100; ++i)
        Write("Link" + std::to_string(i) + ".json",
              R"({"name": "L", "children": [{"template": "Prefabs/Link)" + std::to_string(i + 1) + R"("}]})");
    Write("Link100.json", R"({"name": "End"})");
    errors = ContentCheck::CheckFile("Prefabs/Link0.json");
    ASSERT_EQ(errors.size(), 1u) << Texts(errors);
    EXPECT_NE(errors[0].Message.find("objects nest more than 64 deep"), std::string::npos) << errors[0].Text();
}

}  // namespace
