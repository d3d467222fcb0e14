// Cost on the main thread of logging an analytics event: a parametrised event sent on the
// hub to the real sink, which records it in the durable queue, against the same send to a
// handler that does nothing. BM_AnalyticsLog is the game's case (a few events a minute, the
// uploader idle while one is logged); BM_AnalyticsLogWhileUploading logs as fast as it can
// while the uploader drains the same file, the worst case for the lock they share.

#include "Ratios.h"
#include "analytics/EventAnalytics.h"
#include "app/GameRegistry.h"
#include "core/AnalyticsEvents.h"
#include "core/Event.h"
#include "platform/analytics/AnalyticsSettings.h"
#include "platform/analytics/QueuedBackend.h"
#include "platform/analytics/Transport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/SavedState.h"
#include "platform/store/Store.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using Torvik::Analytics::AnalyticsEvents;

const std::string EventName = "SceneChanged", ParameterName = "SceneName", ParameterValue = "Garage";

struct Ignored {
    int Calls = 0;
    void Take(const std::string&, const std::string&, const std::string&) { ++Calls; }
};

void BM_HubSendParametrised(benchmark::State& state) {
    Ignored listener;
    const auto handler = AnalyticsEvents::ParametrisedHandler::Bind<&Ignored::Take>(&listener);
    AnalyticsEvents::AddOnParametrisedEventTriggered(handler);
    for (auto _ : state) {
        AnalyticsEvents::SendParametrisedEventTriggered(EventName, ParameterName, ParameterValue);
        benchmark::ClobberMemory();
    }
    AnalyticsEvents::RemoveOnParametrisedEventTriggered(handler);
    Torvik::ReclaimRetiredHubLists();
    benchmark::DoNotOptimize(listener);
}
BENCHMARK(BM_HubSendParametrised);

// A service that takes every batch at once, so the queue stays short as with a healthy network.
class AcceptingTransport : public Torvik::AnalyticsSdk::Transport {
public:
    Torvik::AnalyticsSdk::PostResponse Post(const Torvik::AnalyticsSdk::PostRequest&,
                                            const std::function<bool()>&) override {
        return {200, {}, {}};
    }
};

void LogThroughTheSink(benchmark::State& state, bool uploading) {
    namespace fs = std::filesystem;
    using namespace Torvik;
    Engine::Log::SetStderrEnabled(false);
    const fs::path dir = fs::temp_directory_path() / ("torvik-bench-analytics-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto store = Store::Store::OpenInMemory();
    Store::SavedState::Use(store.get());
    {
        AnalyticsSdk::AnalyticsSettings settings;
        if (!uploading) {
            settings.Upload.BatchSize = 1000;
            settings.Upload.BatchAgeSeconds = 3600;
            settings.Upload.MaxQueuedEvents = 100000000;
        }
        std::string error;
        auto backend = AnalyticsSdk::QueuedBackend::Open((dir / "analytics-queue.db").string(), settings,
                                                         std::make_unique<AcceptingTransport>(), &error);
        if (!backend) {
            state.SkipWithError(error.c_str());
            return;
        }
        backend->OverrideEndpoint("http://127.0.0.1:9/v1/batch");
        AnalyticsSdk::AnalyticsBackend::Use(backend.get());
        Engine::Engine engine;
        App::RegisterGame();
        Engine::SceneManager::Register("Bench", [](Engine::Scene& s) { s.CreateObject("Sink").AddComponent<Menu::EventAnalytics>(); });
        Engine::SceneManager::LoadImmediately("Bench");
        for (auto _ : state) AnalyticsEvents::SendParametrisedEventTriggered(EventName, ParameterName, ParameterValue);
        state.counters["queued_at_end"] = static_cast<double>(backend->Waiting());
        Engine::SceneManager::LoadImmediately("Bench");  // the sink goes with its scene
        AnalyticsSdk::AnalyticsBackend::Use(nullptr);
        backend->Shutdown(0);
    }
    Store::SavedState::Use(nullptr);
    fs::remove_all(dir);
    Torvik::ReclaimRetiredHubLists();
}
void BM_AnalyticsLog(benchmark::State& state) { LogThroughTheSink(state, false); }
BENCHMARK(BM_AnalyticsLog);
void BM_AnalyticsLogWhileUploading(benchmark::State& state) { LogThroughTheSink(state, true); }
BENCHMARK(BM_AnalyticsLogWhileUploading);

}  // namespace

int main(int argc, char** argv) {
    return TorvikBench::Main(argc, argv, {{"analytics_log_vs_hub_send", "BM_AnalyticsLog", "BM_HubSendParametrised"}},
                             {{"analytics_log_ns", "BM_AnalyticsLog"},
                              {"analytics_log_while_uploading_ns", "BM_AnalyticsLogWhileUploading"}});
}
