#include "core/Event.h"

#include <new>

namespace Torvik {

namespace {

// Lists replaced by any event, newest first. Pushed by writers, emptied by the reclaimer.
std::atomic<Detail::HandlerList*> s_retired{nullptr};

// Adds and removes that may be reading a list right now.
std::atomic<std::size_t> s_writersInFlight{0};

void PushRetired(Detail::HandlerList* first, Detail::HandlerList* last) noexcept {
    Detail::HandlerList* head = s_retired.load(std::memory_order_relaxed);
    do {
        last->NextRetired = head;
    } while (!s_retired.compare_exchange_weak(head, first, std::memory_order_release, std::memory_order_relaxed));
}

}  // namespace

namespace Detail {

HandlerList* AllocateHandlerList(std::size_t count, std::size_t entrySize) {
    void* storage = ::operator new(sizeof(HandlerList) + count * entrySize);
    return ::new (storage) HandlerList{nullptr, count};
}

void FreeHandlerList(HandlerList* list) noexcept { ::operator delete(list); }

void RetireHandlerList(const HandlerList* list) noexcept {
    // Only NextRetired is written from here on; readers still copying the list touch
    // Count and the entries alone.
    auto* retired = const_cast<HandlerList*>(list);
    PushRetired(retired, retired);
}

HubWriterScope::HubWriterScope() noexcept { s_writersInFlight.fetch_add(1, std::memory_order_seq_cst); }

HubWriterScope::~HubWriterScope() { s_writersInFlight.fetch_sub(1, std::memory_order_seq_cst); }

}  // namespace Detail

void ReclaimRetiredHubLists() {
    Detail::HandlerList* batch = s_retired.exchange(nullptr, std::memory_order_acquire);
    if (batch == nullptr)
        return;

    // Sends cannot hold any of these lists: they run on this thread and none is running. An add or
    // remove might still be copying one, so the batch is freed only when none is in flight.
    //
    // Why that suffices: every list in the batch was uninstalled by a compare-and-swap that
    // happens-before our exchange above (the push that retired it is a release, the exchange an
    // acquire). The check below is a read-modify-write, not a plain load, so that it takes part in
    // the counter's release sequence:
    // - a writer whose decrement comes before it in the counter's order synchronises with it, so
    //   everything that writer read happens-before the frees;
    // - a writer whose increment comes after it synchronises with it in turn, so the uninstalling
    //   compare-and-swap happens-before that writer's first load of the event: the load sees that
    //   list's successor or a later one, never a list of the batch, because an uninstalled list is
    //   never installed again;
    // - a writer whose increment comes before and decrement after makes the count non-zero, and the
    //   batch waits for the next call.
    if (s_writersInFlight.fetch_add(0, std::memory_order_seq_cst) != 0) {
        Detail::HandlerList* last = batch;
        while (last->NextRetired != nullptr)
            last = last->NextRetired;
        PushRetired(batch, last);
        return;
    }
    while (batch != nullptr) {
        Detail::HandlerList* next = batch->NextRetired;
        Detail::FreeHandlerList(batch);
        batch = next;
    }
}

}  // namespace Torvik

namespace Torvik {

namespace {
std::atomic<std::ptrdiff_t> g_totalHandlers{0};
}

void Detail::AdjustHubHandlerTotal(std::ptrdiff_t delta) noexcept { g_totalHandlers.fetch_add(delta, std::memory_order_relaxed); }

std::size_t TotalHubHandlers() noexcept { return static_cast<std::size_t>(g_totalHandlers.load(std::memory_order_relaxed)); }

}  // namespace Torvik
