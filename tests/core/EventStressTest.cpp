// Writers on many threads against one event while the main thread keeps sending and reclaiming,
// as the game does between frames. A torn or freed list shows up as a handler whose receiver
// is not alive (or, under the address sanitizer, as a use after free).

#include "core/Event.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <latch>
#include <thread>
#include <vector>

namespace Torvik {
namespace {

constexpr std::uint64_t Alive = 0x5eed'c0de'cafe'f00dULL;
constexpr std::uint64_t Dead = 0xdeadULL;

struct Receiver {
    std::uint64_t Magic = Alive;
    int Calls = 0;        // main thread only
    int* Corrupt = nullptr;

    void OnSend() {
        if (Magic != Alive)
            ++*Corrupt;
        ++Calls;
    }
    ~Receiver() { Magic = Dead; }
};

TEST(EventStress, ConcurrentAddsAndRemovesAgainstSendsAndReclaims) {
    constexpr int Threads = 8;
    constexpr int AddsPerThread = 10'000;
    constexpr int Receivers = 8;  // per thread
    constexpr int Window = 4;     // handlers a thread keeps listed; fewer than Receivers

    int corrupt = 0;
    std::vector<std::array<Receiver, Receivers>> receivers(Threads);
    for (auto& own : receivers)
        for (Receiver& r : own)
            r.Corrupt = &corrupt;
    const auto handler = [](Receiver& r) { return Handler<>::Bind<&Receiver::OnSend>(&r); };

    Event<> event;
    std::latch start(Threads + 1);
    std::atomic<int> running{Threads};
    std::vector<std::thread> writers;
    for (int t = 0; t < Threads; ++t) {
        writers.emplace_back([&, t] {
            auto& own = receivers[t];
            start.arrive_and_wait();
            // Add i, then remove i - Window: the receiver removed is listed once for this thread
            // (Window < Receivers), so each remove has exactly one entry to take out.
            for (int i = 0; i < AddsPerThread; ++i) {
                event.Add(handler(own[i % Receivers]));
                if (i >= Window)
                    event.Remove(handler(own[(i - Window) % Receivers]));
            }
            running.fetch_sub(1, std::memory_order_release);
        });
    }

    start.arrive_and_wait();
    int sends = 0;
    while (running.load(std::memory_order_acquire) != 0) {
        event.Send();
        ReclaimRetiredHubLists();
        ++sends;
    }
    for (std::thread& w : writers)
        w.join();
    ReclaimRetiredHubLists();

    EXPECT_EQ(corrupt, 0);
    EXPECT_GT(sends, 0);

    for (auto& own : receivers)
        for (Receiver& r : own)
            r.Calls = 0;
    event.Send();
    // Each thread leaves its last Window adds, i = AddsPerThread - Window ... AddsPerThread - 1.
    for (int t = 0; t < Threads; ++t) {
        for (int k = 0; k < Receivers; ++k) {
            int expected = 0;
            for (int i = AddsPerThread - Window; i < AddsPerThread; ++i)
                expected += (i % Receivers == k) ? 1 : 0;
            EXPECT_EQ(receivers[t][k].Calls, expected) << "thread " << t << ", receiver " << k;
        }
    }
    EXPECT_EQ(corrupt, 0);
}

}  // namespace
}  // namespace Torvik
