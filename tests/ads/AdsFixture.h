/*
 * Gives ad tests a running engine with an in-memory store, a fake SDK whose calls can be counted,
 * and a scene put together from JSON. SetUp prepares the engine and hands the fake to the ads
 * system; a test then calls Build with the settings it wants, which loads the scene, runs one
 * frame and connects the recorder to the controller. The lookups of the scene's object and
 * components work only after Build. The fixture and the recorder share one pointer to the fake, so
 * a callback can be set against the SDK calls made before it.
 */
#pragma once
// The game's ad components on the simulated clock with the scriptable fake SDK: a
// scene "AdsTest" whose "Transition" object carries the scene transition, the ad
// coordinator and the mediation controller as content sets them up.

#include "ads/AdInitializator.h"
#include "ads/ISController.h"
#include "app/GameRegistry.h"
#include "core/AnalyticsEvents.h"
#include "core/Event.h"
#include "platform/ads/AdsSdkSystem.h"
#include "platform/ads/Agent.h"
#include "platform/ads/FakeAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/store/SavedState.h"
#include "platform/store/Store.h"
#include "scenes/SceneTransition.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace TorvikTest {

/// Records the controller's seven callbacks, each with how many loads the SDK had been asked for by then.
struct CallbackRecorder {
    // Not owned. While it is null, Note records -1 in place of a number of loads.
    Torvik::AdsSdk::FakeAdNetwork* Fake = nullptr;
    // Runs parallel to LoadsAtCall: the same index in both describes the same callback.
    std::vector<std::string> Calls;
    std::vector<int> LoadsAtCall;

    // Taking the count at the moment of the callback shows the order of the two. If
    // InterstitialClosed is noted with 2 and the entry before it with 1, the next load was asked
    // for before the closing was reported.
    void Note(const char* name) {
        Calls.push_back(name);
        LoadsAtCall.push_back(Fake ? Fake->CountOf("LoadInterstitial") : -1);
    }
    void InterstitialOpened() { Note("InterstitialOpened"); }
    void InterstitialShowFailed() { Note("InterstitialShowFailed"); }
    void InterstitialClosed() { Note("InterstitialClosed"); }
    void RewardedShown() { Note("RewardedShown"); }
    void RewardedShowFailed() { Note("RewardedShowFailed"); }
    void RewardedCompleted() { Note("RewardedCompleted"); }
    void RewardedClosed() { Note("RewardedClosed"); }
    // Attach does not connect this one, so it is recorded only if a test binds it.
    void InterstitialEnded() { Note("InterstitialEnded"); }

    using H = Torvik::Handler<>;
    // The handlers keep the recorder's address, so it must stay where it is while the controller
    // can still call it.
    void Attach(Torvik::Ads::IMediationController& c) {
        c.InterstitialOpened() += H::Bind<&CallbackRecorder::InterstitialOpened>(this);
        c.InterstitialShowFailed() += H::Bind<&CallbackRecorder::InterstitialShowFailed>(this);
        c.InterstitialClosed() += H::Bind<&CallbackRecorder::InterstitialClosed>(this);
        c.RewardedShown() += H::Bind<&CallbackRecorder::RewardedShown>(this);
        c.RewardedShowFailed() += H::Bind<&CallbackRecorder::RewardedShowFailed>(this);
        c.RewardedCompleted() += H::Bind<&CallbackRecorder::RewardedCompleted>(this);
        c.RewardedClosed() += H::Bind<&CallbackRecorder::RewardedClosed>(this);
    }
};

// Holds all that the ad tests share. The scene is left to Build, since its settings differ from
// test to test.
class AdsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Torvik::Engine::Log::SetStderrEnabled(false);
        store = Torvik::Store::Store::OpenInMemory();
        Torvik::Store::SavedState::Use(store.get());
        Torvik::App::RegisterGame();
        engine.AddBetweenFramesCallback([] { Torvik::ReclaimRetiredHubLists(); });
        auto network = std::make_unique<Torvik::AdsSdk::FakeAdNetwork>();
        // Taken before the move, after which the unique_ptr is empty. The object itself stays
        // where it is, so the pointer remains good while the engine's ads system lives.
        fake = network.get();
        engine.AddSystem<Torvik::AdsSdk::AdsSdkSystem>(std::move(network));
        recorder.Fake = fake;
    }
    void TearDown() override { Torvik::Engine::Log::SetStderrEnabled(true); }

    /// Builds and starts "AdsTest". `coordinator` null leaves the coordinator out (the test then
    /// initialises the controller itself); `controller` holds the controller's content fields.
    void Build(nlohmann::json coordinator, nlohmann::json controller = nlohmann::json::object()) {
        // Components are listed in the order transition, coordinator if wanted, controller.
        nlohmann::json components = nlohmann::json::array({{{"type", "SceneTransition"}}});
        // Only null leaves the coordinator out; an empty object still adds one, with no fields
        // set. The parameter is a copy, so writing the type into it does not touch the caller's
        // JSON.
        if (!coordinator.is_null()) {
            coordinator["type"] = "AdInitializator";
            components.push_back(coordinator);
        }
        controller["type"] = "ISController";
        components.push_back(controller);
        const nlohmann::json recipe = {{"name", "Transition"}, {"components", components}};
        // The recipe is captured by value because the registered builder stays behind after Build
        // has returned.
        Torvik::Engine::SceneManager::Register("AdsTest", [recipe](Torvik::Engine::Scene& s) {
            Torvik::Engine::TemplateContext context(s, nullptr);
            Torvik::Engine::SceneBuilderTools::BuildObject(s, recipe, nullptr, context);
            context.Finish();
        });
        // A fatal assertion leaves Build but not the test that called it.
        ASSERT_TRUE(Torvik::Engine::SceneManager::LoadImmediately("AdsTest"));
        engine.RunFrame();  // components start; the coordinator initialises the controller
        // Attached after the first frame, so callbacks raised while the components start are not
        // in the record.
        recorder.Attach(*Controller());
    }
    Torvik::Engine::SceneObject* Transition() { return Torvik::Engine::SceneManager::Active()->Find("Transition"); }
    Torvik::Ads::ISController* Controller() { return Transition()->GetComponent<Torvik::Ads::ISController>(); }
    Torvik::Ads::AdInitializator* Coordinator() { return Transition()->GetComponent<Torvik::Ads::AdInitializator>(); }
    // An unchecked cast that relies on the engine, built here with its defaults, using the
    // simulated clock.
    Torvik::Engine::SimulatedClock& Clock() {
        return static_cast<Torvik::Engine::SimulatedClock&>(engine.GetClock());
    }
    // Counts calls made to the SDK by name; the callbacks coming back are in recorder.Calls.
    int Calls(const char* name) const { return fake->CountOf(name); }

    // Being the first member it is destroyed last, so SavedState keeps the store until the engine
    // has been torn down.
    struct StoreGuard {
        ~StoreGuard() { Torvik::Store::SavedState::Use(nullptr); }
    } storeGuard;
    std::unique_ptr<Torvik::Store::Store> store;
    Torvik::Engine::Engine engine;
    Torvik::AdsSdk::FakeAdNetwork* fake = nullptr;
    CallbackRecorder recorder;
};

}  // namespace TorvikTest
