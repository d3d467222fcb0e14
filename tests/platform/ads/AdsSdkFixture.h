/*
 * Records what the ad agent delivers while a test drives the engine. SetUp loads an empty scene
 * and registers an observer that appends each notification, with the real time of its arrival, to
 * one list; the query helpers read that list in delivery order. No ad system is added here, so a
 * derived fixture calls this SetUp first and then adds its own. The agent is shared and the
 * observer captures the fixture, so TearDown must remove it.
 */
#pragma once
// An engine on the simulated clock with an ad network installed, recording every
// notification the agent delivers with the real time of its delivery.

#include "platform/ads/AdsSdkSystem.h"
#include "platform/ads/Agent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace TorvikTest {

struct Delivered {
    Torvik::AdsSdk::Notification Notification;
    double T;
};

template <class Network>
class AdsSdkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Torvik::Engine::Log::SetStderrEnabled(false);
        Torvik::Engine::SceneManager::Register("Empty", [](Torvik::Engine::Scene& s) { s.CreateObject("Root"); });
        Torvik::Engine::SceneManager::LoadImmediately("Empty");
        observer = Torvik::AdsSdk::Agent::Instance().AddObserver([this](const Torvik::AdsSdk::Notification& n) {
            delivered.push_back({n, Torvik::Engine::Time::RealTime()});
        });
    }
    void TearDown() override {
        Torvik::AdsSdk::Agent::Instance().RemoveObserver(observer);
        Torvik::Engine::Log::SetStderrEnabled(true);
    }

    /// The first delivery of a kind, or null.
    const Delivered* First(Torvik::AdsSdk::NotificationKind kind) const {
        // The result points into the list, so a later delivery can invalidate it; read it before
        // running more frames.
        for (const auto& d : delivered)
            if (d.Notification.Kind == kind) return &d;
        return nullptr;
    }
    int CountOf(Torvik::AdsSdk::NotificationKind kind) const {
        int n = 0;
        for (const auto& d : delivered) n += d.Notification.Kind == kind;
        return n;
    }
    std::vector<Torvik::AdsSdk::NotificationKind> Kinds() const {
        std::vector<Torvik::AdsSdk::NotificationKind> out;
        for (const auto& d : delivered) out.push_back(d.Notification.Kind);
        return out;
    }
    Torvik::Engine::SimulatedClock& Clock() {
        // The cast is unchecked and relies on the engine having been built with the simulated
        // clock.
        return static_cast<Torvik::Engine::SimulatedClock&>(engine.GetClock());
    }

    Torvik::Engine::Engine engine;
    std::vector<Delivered> delivered;
    int observer = 0;
};

}  // namespace TorvikTest
