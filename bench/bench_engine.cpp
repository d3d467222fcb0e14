// A frame of 3000 components with an update against a plain loop of 3000 virtual calls.
#include "Ratios.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

#include <memory>
#include <vector>

using namespace Torvik::Engine;

namespace {

constexpr int Count = 3000;

// Both sides make a real virtual call per object: the compiler must not see through the
// plain loop's call (it would inline the body behind a type check), as it cannot see
// through the engine's, which is made from another library.
struct Spinner : Component {
    float Angle = 0.0f;
    [[gnu::noinline]] void OnUpdate() override { Angle += 0.5f; }
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Tick() = 0;
};
struct PlainSpinner : PlainBase {
    float Angle = 0.0f;
    [[gnu::noinline]] void Tick() override { Angle += 0.5f; }
};

void BM_EngineFrame3000(benchmark::State& state) {
    Engine engine;
    SceneManager::Register("Bench", [](Scene& s) {
        for (int i = 0; i < Count; ++i) s.CreateObject("S").AddComponent<Spinner>();
    });
    SceneManager::LoadImmediately("Bench");
    engine.RunFrame();
    for (auto _ : state) engine.RunFrame();
}
// The quickest of a few runs: on shared cores one run alone moves by tens of percent.
BENCHMARK(BM_EngineFrame3000)->Repetitions(5);

void BM_PlainLoop3000(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> items;
    for (int i = 0; i < Count; ++i) items.push_back(std::make_unique<PlainSpinner>());
    std::vector<PlainBase*> raw;
    for (auto& it : items) raw.push_back(it.get());
    PlainBase* const* calls = raw.data();
    for (auto _ : state) {
        // Hidden from the optimiser so the calls stay indirect.
        benchmark::DoNotOptimize(calls);
        for (int i = 0; i < Count; ++i) calls[i]->Tick();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainLoop3000)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    // Both sides run on one thread and do no waiting of their own.
    return TorvikBench::Main(argc, argv,
                             {{"frame_3000_updates_vs_plain_loop", "BM_EngineFrame3000/repeats:5", "BM_PlainLoop3000/repeats:5", true}});
}
