// Cost of the hubs: a send to eight handlers against calling eight std::function objects
// directly, and one subscribe/unsubscribe pair.

#include "Ratios.h"
#include "core/Event.h"
#include "core/GameplayEvents.h"

#include <array>
#include <functional>

namespace {

using Torvik::Handler;

struct Listener {
    int Hits = 0;
    void Hit() { ++Hits; }
};

void BM_HubSend8(benchmark::State& state) {
    using Torvik::Game::GameplayEvents;
    std::array<Listener, 8> listeners{};
    for (Listener& l : listeners)
        GameplayEvents::AddOnDeathZoneEnter(Handler<>::Bind<&Listener::Hit>(&l));
    for (auto _ : state) {
        GameplayEvents::SendDeathZoneEnter();
        benchmark::ClobberMemory();
    }
    for (Listener& l : listeners)
        GameplayEvents::RemoveOnDeathZoneEnter(Handler<>::Bind<&Listener::Hit>(&l));
    Torvik::ReclaimRetiredHubLists();
    benchmark::DoNotOptimize(listeners);
}
BENCHMARK(BM_HubSend8);

void BM_PlainLoop8(benchmark::State& state) {
    std::array<Listener, 8> listeners{};
    std::array<std::function<void()>, 8> calls;
    for (std::size_t i = 0; i < calls.size(); ++i)
        calls[i] = [l = &listeners[i]] { l->Hit(); };
    for (auto _ : state) {
        for (const auto& call : calls)
            call();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(listeners);
}
BENCHMARK(BM_PlainLoop8);

// On an event that already has eight handlers, as a busy hub would. The freeing of the two
// replaced lists is part of the cost, so the loop reclaims as a frame loop would.
void BM_HubAddRemove(benchmark::State& state) {
    Torvik::Event<> event;
    std::array<Listener, 9> listeners{};
    for (std::size_t i = 0; i < 8; ++i)
        event.Add(Handler<>::Bind<&Listener::Hit>(&listeners[i]));
    const auto extra = Handler<>::Bind<&Listener::Hit>(&listeners[8]);
    int sinceReclaim = 0;
    for (auto _ : state) {
        event.Add(extra);
        event.Remove(extra);
        if (++sinceReclaim == 64) {
            Torvik::ReclaimRetiredHubLists();
            sinceReclaim = 0;
        }
    }
    Torvik::ReclaimRetiredHubLists();
}
BENCHMARK(BM_HubAddRemove);

}  // namespace

int main(int argc, char** argv) {
    return TorvikBench::Main(argc, argv, {{"hub_send_8_vs_plain_loop", "BM_HubSend8", "BM_PlainLoop8"}},
                             {{"hub_add_remove_ns", "BM_HubAddRemove"}});
}
