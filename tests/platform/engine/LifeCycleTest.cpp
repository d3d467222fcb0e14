// The life-cycle order the game's components rely on, checked with a component
// that records every call it receives.
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Torvik::Engine;

namespace {

std::vector<std::string> g_log;

struct Recorder : Component {
    std::string Id;
    explicit Recorder(std::string id = "?") : Id(std::move(id)) {}
    void Note(const char* what) { g_log.push_back(Id + "." + what); }
    void OnWake() override { Note("wake"); }
    void OnEnabled() override { Note("enabled"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnFixedStep() override { Note("fixed"); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }
};

// Only the calls of the given kinds, in order.
std::vector<std::string> Only(std::initializer_list<const char*> kinds) {
    std::vector<std::string> out;
    for (auto& e : g_log)
        for (auto* k : kinds)
            if (e.substr(e.find('.') + 1) == k) out.push_back(e);
    return out;
}

using Calls = std::vector<std::string>;

// Everything but fixed steps, whose count per frame depends on the clock.
Calls NoFixed() { return Only({"wake", "enabled", "start", "update", "late", "disabled", "destroyed"}); }

class LifeCycle : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    Engine engine;
};

TEST_F(LifeCycle, SceneLoadWakesEveryComponentBeforeAnyStarts) {
    SceneManager::Register("A", [](Scene& s) {
        auto& root = s.CreateObject("Root");
        root.AddComponent<Recorder>("r1");
        root.AddComponent<Recorder>("r2");
        auto& child = s.CreateObject("Child", &root);
        child.AddComponent<Recorder>("c");
        auto& hidden = s.CreateObject("Hidden");
        hidden.SetActive(false);
        hidden.AddComponent<Recorder>("h");
    });
    ASSERT_TRUE(SceneManager::LoadImmediately("A"));
    EXPECT_EQ(g_log, (Calls{"r1.wake", "r1.enabled", "r2.wake", "r2.enabled", "c.wake", "c.enabled"}));
    engine.RunFrame();
    EXPECT_EQ(Only({"start"}), (Calls{"r1.start", "r2.start", "c.start"}));
    // Start comes before the first update of each.
    EXPECT_EQ(Only({"start", "update"}),
              (Calls{"r1.start", "r2.start", "c.start", "r1.update", "r2.update", "c.update"}));
}

TEST_F(LifeCycle, FrameOrderIsFixedThenUpdateThenLateAndFixedKeepsItsOwnClock) {
    SceneManager::Register("A", [](Scene& s) { s.CreateObject("O").AddComponent<Recorder>("o"); });
    SceneManager::LoadImmediately("A");
    engine.RunFrame();  // 1/60 s: not yet a 0.02 s step
    EXPECT_EQ(Only({"fixed"}), Calls{});
    g_log.clear();
    engine.RunFrame();  // 2/60 s: one step due
    EXPECT_EQ(g_log, (Calls{"o.fixed", "o.update", "o.late"}));
    engine.RunFrames(4);
    EXPECT_EQ(Only({"fixed"}).size(), 5u) << "six frames of 1/60 s hold five 0.02 s steps";
}

TEST_F(LifeCycle, RunTimeObjectWakesAtCreationAndStartsBeforeItsFirstUpdate) {
    struct Spawner : Component {
        bool Done = false;
        void OnUpdate() override {
            if (Done) return;
            Done = true;
            SceneObject::Create("New").AddComponent<Recorder>("n");
            g_log.push_back("spawned");
        }
    };
    SceneManager::Register("A", [](Scene& s) { s.CreateObject("S").AddComponent<Spawner>(); });
    SceneManager::LoadImmediately("A");
    engine.RunFrame();
    EXPECT_EQ(g_log, (Calls{"n.wake", "n.enabled", "spawned"})) << "no late update before its start";
    engine.RunFrame();
    EXPECT_EQ(NoFixed(), (Calls{"n.wake", "n.enabled", "n.start", "n.update", "n.late"}));
}

TEST_F(LifeCycle, InactiveObjectWakesWhenFirstActivated) {
    SceneObject* hidden = nullptr;
    SceneManager::Register("A", [&](Scene& s) {
        hidden = &s.CreateObject("Hidden");
        hidden->SetActive(false);
        hidden->AddComponent<Recorder>("h");
    });
    SceneManager::LoadImmediately("A");
    engine.RunFrames(3);
    EXPECT_TRUE(g_log.empty());
    hidden->SetActive(true);
    EXPECT_EQ(g_log, (Calls{"h.wake", "h.enabled"}));
    hidden->SetActive(false);
    hidden->SetActive(true);
    engine.RunFrame();
    EXPECT_EQ(Only({"wake", "enabled", "disabled", "start"}),
              (Calls{"h.wake", "h.enabled", "h.disabled", "h.enabled", "h.start"}));
}

TEST_F(LifeCycle, DisabledComponentStartsOnlyOnceEnabled) {
    Recorder* r = nullptr;
    SceneManager::Register("A", [&](Scene& s) {
        r = &s.CreateObject("O").AddComponent<Recorder>("o");
        r->SetEnabled(false);
    });
    SceneManager::LoadImmediately("A");
    engine.RunFrames(2);
    EXPECT_EQ(g_log, (Calls{"o.wake"}));
    r->SetEnabled(true);
    engine.RunFrame();
    EXPECT_EQ(Only({"wake", "enabled", "start"}), (Calls{"o.wake", "o.enabled", "o.start"}));
}

TEST_F(LifeCycle, DestroyTakesEffectAtEndOfFrameChildrenFirst) {
    SceneObject* parent = nullptr;
    struct Killer : Component {
        SceneObject* Target = nullptr;
        void OnUpdate() override {
            if (Target) SceneObject::Destroy(std::exchange(Target, nullptr));
        }
    };
    SceneManager::Register("A", [&](Scene& s) {
        s.CreateObject("K").AddComponent<Killer>();
        parent = &s.CreateObject("P");
        parent->AddComponent<Recorder>("p");
        s.CreateObject("C", parent).AddComponent<Recorder>("c");
    });
    SceneManager::LoadImmediately("A");
    engine.RunFrame();
    SceneManager::Active()->FindPath("K")->GetComponent<Killer>()->Target = parent;
    g_log.clear();
    engine.RunFrame();
    // Both still update and late-update in the frame of the call, then go children first.
    EXPECT_EQ(NoFixed(), (Calls{"p.update", "c.update", "p.late", "c.late", "c.disabled", "c.destroyed", "p.disabled",
                            "p.destroyed"}));
    EXPECT_EQ(SceneManager::Active()->FindPath("P"), nullptr);
}

TEST_F(LifeCycle, SceneReplacementDestroysOldBeforeNewWakes) {
    SceneManager::Register("A", [](Scene& s) { s.CreateObject("A").AddComponent<Recorder>("a"); });
    SceneManager::Register("B", [](Scene& s) { s.CreateObject("B").AddComponent<Recorder>("b"); });
    SceneManager::LoadImmediately("A");
    engine.RunFrame();
    g_log.clear();
    SceneManager::Load("B");
    EXPECT_EQ(SceneManager::ActiveName(), "A") << "a load takes effect at the end of the frame";
    engine.RunFrame();
    EXPECT_EQ(NoFixed(), (Calls{"a.update", "a.late", "a.disabled", "a.destroyed", "b.wake", "b.enabled"}));
    EXPECT_EQ(SceneManager::ActiveName(), "B");
    engine.RunFrame();
    EXPECT_EQ(Only({"start"}), (Calls{"b.start"}));
}

// A component that, going away, switches off and destroys another object, as emitters do
// with the particles they keep at the scene root.
struct Tidier : Component {
    SceneObject* Other = nullptr;
    void OnDisabled() override {
        if (Other) Other->SetActive(false);
    }
    void OnDestroyed() override {
        if (Other) SceneObject::Destroy(Other);
        g_log.push_back("tidied");
    }
};

TEST(LifeCycleEnd, LastHooksMayStillSwitchOffAndDestroyObjectsWhenTheEngineGoes) {
    {
        Engine engine;
        SceneManager::Register("T", [](Scene& s) {
            auto& other = s.CreateObject("Other");
            other.AddComponent<Recorder>("other");
            s.CreateObject("Tidier").AddComponent<Tidier>().Other = &other;
        });
        SceneManager::LoadImmediately("T");
        engine.RunFrame();
        g_log.clear();
    }
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "tidied"), g_log.end());
}

TEST_F(LifeCycle, UnknownSceneLogsAndChangesNothing) {
    SceneManager::Register("A", [](Scene& s) { s.CreateObject("A"); });
    SceneManager::LoadImmediately("A");
    LogCapture log;
    SceneManager::Load("Nowhere");
    EXPECT_EQ(SceneManager::LoadInBackground("Nowhere"), nullptr);
    engine.RunFrames(2);
    EXPECT_EQ(SceneManager::ActiveName(), "A");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Nowhere\" is not registered"));
}

TEST_F(LifeCycle, BackgroundLoadIsHeldUntilAllowed) {
    SceneManager::Register("A", [](Scene& s) { s.CreateObject("A"); });
    SceneManager::Register("B", [](Scene& s) { s.CreateObject("B").AddComponent<Recorder>("b"); });
    SceneManager::LoadImmediately("A");
    auto load = SceneManager::LoadInBackground("B", /*allowActivation=*/false);
    ASSERT_TRUE(load);
    engine.RunFrames(10);
    EXPECT_EQ(SceneManager::ActiveName(), "A");
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_TRUE(g_log.empty()) << "nothing of a held scene wakes";
    load->SetActivationAllowed(true);
    engine.RunFrame();
    EXPECT_EQ(SceneManager::ActiveName(), "B");
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(g_log, (Calls{"b.wake", "b.enabled"}));
}

TEST_F(LifeCycle, TemplateInstanceWakesOnlyOnceCompleteWithReferencesResolved) {
    struct Linker : Component {
        Recorder* Other = nullptr;
        bool SawOtherAtWake = false;
        void OnWake() override { SawOtherAtWake = Other != nullptr; }
        void Configure(const Json& f, TemplateContext& ctx) override { ctx.ResolveComponent(f["other"], Other); }
    };
    ComponentTypes::Register<Linker>("TestLinker");
    ComponentTypes::Register<Recorder>("TestRecorder");
    const Template& t = Template::FromJson(
        "test/linked", Json::parse(R"({"name":"Root","components":[{"type":"TestLinker","other":"Child#TestRecorder"}],
            "children":[{"name":"Child","position":[1,0,0],"components":[{"type":"TestRecorder"}]}]})"));
    SceneManager::Register("A", [](Scene& s) { s.CreateObject("A"); });
    SceneManager::LoadImmediately("A");
    SceneObject& root = t.Instantiate(Vec3(5, 0, 0), QuatFromEuler({0, 90, 0}));
    auto* linker = root.GetComponent<Linker>();
    ASSERT_NE(linker, nullptr);
    EXPECT_TRUE(linker->SawOtherAtWake);
    // The child sits 1 to the root's right; the root is turned 90° to the right, so that is -z.
    Vec3 p = root.FindChild("Child")->GetTransform().Position();
    EXPECT_NEAR(p.x, 5.0f, 1e-4f);
    EXPECT_NEAR(p.z, -1.0f, 1e-4f);
}

}  // namespace

namespace {

TEST_F(LifeCycle, ContentReferencesIntoComponentRefsEmptyWhenTheirObjectGoes) {
    struct Holder : Component {
        ComponentRef<Recorder> One;
        std::vector<ComponentRef<Recorder>> Many;
        void Configure(const Json& f, TemplateContext& ctx) override {
            ctx.ResolveComponent(f["one"], One);
            ctx.ResolveComponents(f["many"], Many);
        }
    };
    ComponentTypes::Register<Holder>("TestHolder");
    ComponentTypes::Register<Recorder>("TestRecorder");
    const Template& t = Template::FromJson(
        "test/held", Json::parse(R"({"name":"Root","components":[{"type":"TestHolder","one":"A#TestRecorder","many":["A","B"]}],
            "children":[{"name":"A","components":[{"type":"TestRecorder"}]},{"name":"B","components":[{"type":"TestRecorder"}]}]})"));
    SceneManager::Register("A", [](Scene& s) { s.CreateObject("A"); });
    SceneManager::LoadImmediately("A");
    SceneObject& root = t.Instantiate();
    auto* holder = root.GetComponent<Holder>();
    auto* a = root.FindChild("A")->GetComponent<Recorder>();
    auto* b = root.FindChild("B")->GetComponent<Recorder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->One.Get(), a);
    ASSERT_EQ(holder->Many.size(), 2u);
    EXPECT_EQ(holder->Many[0].Get(), a);
    EXPECT_EQ(holder->Many[1].Get(), b);
    SceneObject::Destroy(root.FindChild("A"));
    engine.RunFrame();
    EXPECT_EQ(holder->One.Get(), nullptr);
    EXPECT_EQ(holder->Many[0].Get(), nullptr);
    EXPECT_EQ(holder->Many[1].Get(), b);
}

TEST_F(LifeCycle, ComponentRefGoesEmptyOnceItsComponentIsFreed) {
    SceneManager::Register("A", [](Scene& s) { s.CreateObject("O").AddComponent<Recorder>("o"); });
    SceneManager::LoadImmediately("A");
    SceneObject* o = SceneManager::Active()->FindPath("O");
    ComponentRef<Recorder> ref(o->GetComponent<Recorder>());
    EXPECT_EQ(ref.Get(), o->GetComponent<Recorder>());
    SceneObject::Destroy(o);
    EXPECT_NE(ref.Get(), nullptr) << "still there until the end of the frame";
    engine.RunFrame();
    EXPECT_EQ(ref.Get(), nullptr);
    // A new component in the freed memory is not mistaken for the old one.
    auto& again = SceneObject::Create("P").AddComponent<Recorder>("p");
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(ComponentRef<Recorder>(&again).Get(), &again);
}

}  // namespace
