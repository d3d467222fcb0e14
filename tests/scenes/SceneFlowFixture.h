/*
 * Gives each test a whole running game: SetUp opens an in-memory store, points SavedState at it,
 * hooks up the analytics and activation callbacks and then registers the game, so recording is in
 * place before the first scene loads. Tests call Boot first, because Loader and TransitionAnimator
 * search whichever scene is active at that moment. Events and activations are both stamped with
 * the simulated RealTime, so a test can measure one against the other.
 */
#pragma once
// A game started the way the program starts it, on the simulated clock with a
// fresh in-memory saved state, recording analytics events and scene activations.

#include "app/GameRegistry.h"
#include "core/AnalyticsEvents.h"
#include "core/Event.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/store/SavedState.h"
#include "platform/store/Store.h"
#include "scenes/SceneLoader.h"
#include "scenes/SceneTransition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TorvikTest {

struct RecordedEvent {
    std::string Event, Parameter, Value;
    double T;
    // T is left out on purpose: expected events can be written without a time, and tests that care
    // about timing check T separately with a tolerance.
    bool operator==(const RecordedEvent& o) const {
        return Event == o.Event && Parameter == o.Parameter && Value == o.Value;
    }
};

class SceneFlow : public ::testing::Test {
protected:
    void SetUp() override {
        Torvik::Engine::Log::SetStderrEnabled(false);
        store = Torvik::Store::Store::OpenInMemory();
        Torvik::Store::SavedState::Use(store.get());
        Torvik::Analytics::AnalyticsEvents::AddOnParametrisedEventTriggered(
            Torvik::Analytics::AnalyticsEvents::ParametrisedHandler::Bind<&SceneFlow::Record>(this));
        activation = Torvik::Engine::SceneManager::AddActivatedListener(
            [this](Torvik::Engine::Scene& s) { activations.push_back({s.Name(), Torvik::Engine::Time::RealTime()}); });
        Torvik::App::RegisterGame();
        engine.AddBetweenFramesCallback([] { Torvik::ReclaimRetiredHubLists(); });
    }
    void TearDown() override {
        // Has to bind the same method and object as SetUp did, since the handler is identified by
        // that pair.
        Torvik::Analytics::AnalyticsEvents::RemoveOnParametrisedEventTriggered(
            Torvik::Analytics::AnalyticsEvents::ParametrisedHandler::Bind<&SceneFlow::Record>(this));
        Torvik::Engine::Log::SetStderrEnabled(true);
    }
    void Record(const std::string& e, const std::string& p, const std::string& v) {
        events.push_back({e, p, v, Torvik::Engine::Time::RealTime()});
    }
    void Boot() { ASSERT_TRUE(Torvik::Engine::SceneManager::LoadImmediately("Boot")); }
    /// Runs until the named scene is active (at most `seconds` of simulated time).
    bool RunUntilScene(const std::string& name, double seconds = 10.0) {
        // The limit is counted in frames at 60 per second: the default 10.0 allows 600 frames, and
        // 0.1 allows 6.
        return engine.RunUntil([&] { return Torvik::Engine::SceneManager::ActiveName() == name; },
                               static_cast<int>(seconds * 60));
    }
    Torvik::Scenes::SceneLoader* Loader() {
        return Torvik::Engine::SceneManager::Active()->FindFirst<Torvik::Scenes::SceneLoader>();
    }
    Torvik::Engine::Animator* TransitionAnimator() {
        return Torvik::Engine::SceneManager::Active()->FindFirst<Torvik::Engine::Animator>();
    }

    // Declared in this order so the scene (whose loaders write on destroy) goes before the store.
    struct StoreGuard {
        // Members are destroyed in reverse order, so this runs after the engine and the store are
        // gone. SavedState therefore stays connected while the scene's loaders make their last
        // writes.
        ~StoreGuard() { Torvik::Store::SavedState::Use(nullptr); }
    } storeGuard;
    std::unique_ptr<Torvik::Store::Store> store;
    Torvik::Engine::Engine engine;
    std::vector<RecordedEvent> events;
    std::vector<std::pair<std::string, double>> activations;
    int activation = 0;
};

}  // namespace TorvikTest
