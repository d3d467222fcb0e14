#pragma once
// Handler lists of the process-wide hubs.
//
// Publishing rules:
// - Handlers run in the order they were added. A handler added twice runs twice per send.
// - Remove drops the last entry equal to the handler; with no equal entry it does nothing.
// - Send calls the list it read when it began: adds and removes made meanwhile, by a handler
//   (itself included) or by another thread, count from the next send.
// - A handler that throws ends the send: the exception reaches the sender, the handlers after
//   it are not called, and the list stays as it was.
//
// Threads: Send runs on the main thread only. Add and Remove never lock and may run on any
// thread: each builds a new immutable list and installs it with a compare-and-swap, starting
// over when another writer got there first. A replaced list stays allocated until the main
// thread calls ReclaimRetiredHubLists() between frames, so a send never sees it freed.

#include "core/Delegate.h"

#include <atomic>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace Torvik {

/// The handler type of an event with payload Args.
template <class... Args>
using Handler = Delegate<void(Args...)>;

/// Frees the lists replaced since the last call, unless an add or remove is still running, in
/// which case they wait for the next call. Main thread only, between frames, never from a
/// handler: no send may be running.
void ReclaimRetiredHubLists();

/// Entries in all hub lists together; a component that forgets to unsubscribe makes it grow.
std::size_t TotalHubHandlers() noexcept;

namespace Detail {

// An immutable list: this header followed by Count handlers in the same allocation.
struct HandlerList {
    HandlerList* NextRetired;  // link of the retired stack; unused while installed
    std::size_t Count;
};

HandlerList* AllocateHandlerList(std::size_t count, std::size_t entrySize);
// For a list that was never installed.
void FreeHandlerList(HandlerList* list) noexcept;
// For a list that was installed and has just been replaced.
void RetireHandlerList(const HandlerList* list) noexcept;
// Keeps the count behind TotalHubHandlers().
void AdjustHubHandlerTotal(std::ptrdiff_t delta) noexcept;

// Marks an add or remove in flight for the whole time it may read a list.
class HubWriterScope {
public:
    HubWriterScope() noexcept;
    ~HubWriterScope();
    HubWriterScope(const HubWriterScope&) = delete;
    HubWriterScope& operator=(const HubWriterScope&) = delete;
};

}  // namespace Detail

template <class... Args>
class Event {
public:
    using HandlerType = Handler<Args...>;

    constexpr Event() noexcept = default;
    ~Event() {
        if (const Detail::HandlerList* list = _list.exchange(nullptr, std::memory_order_acq_rel))
            Detail::RetireHandlerList(list);
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Appends handler. Any thread.
    void Add(HandlerType handler) {
        Detail::HubWriterScope writing;
        const Detail::HandlerList* current = _list.load(std::memory_order_acquire);
        for (;;) {
            const std::size_t count = current ? current->Count : 0;
            Detail::HandlerList* next = Detail::AllocateHandlerList(count + 1, sizeof(HandlerType));
            HandlerType* entries = Entries(next);
            if (count != 0)
                std::memcpy(entries, Entries(current), count * sizeof(HandlerType));
            entries[count] = handler;
            if (Install(current, next))
                return;
            Detail::FreeHandlerList(next);
        }
    }

    /// Removes the last entry equal to handler, if there is one. Any thread.
    void Remove(HandlerType handler) {
        Detail::HubWriterScope writing;
        const Detail::HandlerList* current = _list.load(std::memory_order_acquire);
        for (;;) {
            if (current == nullptr)
                return;
            const HandlerType* entries = Entries(current);
            std::size_t found = current->Count;
            while (found != 0 && !(entries[found - 1] == handler))
                --found;
            if (found == 0)
                return;
            const std::size_t index = found - 1, count = current->Count;
            Detail::HandlerList* next = nullptr;
            if (count > 1) {
                next = Detail::AllocateHandlerList(count - 1, sizeof(HandlerType));
                HandlerType* out = Entries(next);
                std::memcpy(out, entries, index * sizeof(HandlerType));
                std::memcpy(out + index, entries + index + 1, (count - index - 1) * sizeof(HandlerType));
            }
            if (Install(current, next))
                return;
            if (next != nullptr)
                Detail::FreeHandlerList(next);
        }
    }

    /// Calls every handler of the current list, in order. Main thread only.
    void Send(Args... args) const {
        const Detail::HandlerList* list = _list.load(std::memory_order_acquire);
        if (list == nullptr)
            return;
        for (const HandlerType *entry = Entries(list), *end = entry + list->Count; entry != end; ++entry)
            (*entry)(args...);
    }

private:
    static_assert(std::is_trivially_copyable_v<HandlerType> && std::is_trivially_destructible_v<HandlerType>);
    static_assert(sizeof(Detail::HandlerList) % alignof(HandlerType) == 0);

    static HandlerType* Entries(Detail::HandlerList* list) noexcept {
        return reinterpret_cast<HandlerType*>(list + 1);
    }
    static const HandlerType* Entries(const Detail::HandlerList* list) noexcept {
        return reinterpret_cast<const HandlerType*>(list + 1);
    }

    // On success the replaced list is retired; on failure current holds the list now installed.
    bool Install(const Detail::HandlerList*& current, const Detail::HandlerList* next) {
        if (!_list.compare_exchange_weak(current, next, std::memory_order_acq_rel, std::memory_order_acquire))
            return false;
        Detail::AdjustHubHandlerTotal(static_cast<std::ptrdiff_t>(next ? next->Count : 0) -
                                      static_cast<std::ptrdiff_t>(current ? current->Count : 0));
        if (current != nullptr)
            Detail::RetireHandlerList(current);
        return true;
    }

    std::atomic<const Detail::HandlerList*> _list{nullptr};  // nullptr is the empty list
};

}  // namespace Torvik
