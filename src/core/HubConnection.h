#pragma once
// A subscription that undoes itself. A component that keeps its subscriptions as
// connections names each add and its remove once, side by side, so the two cannot drift
// apart: the handler is removed when the connection is disconnected (where the component
// used to unsubscribe by hand: when it is destroyed or disabled) or, at the latest, when
// the connection itself is destroyed.
//
//   _hubs.Connect(&MenuUIEvents::AddOnChoosingCar, &MenuUIEvents::RemoveOnChoosingCar,
//                 Handler<>::Bind<&PlayButton::Disable>(this));
//   ...
//   _hubs.DisconnectAll();
//
// A connection removes exactly what it added: with the publishing rules of Event.h, the
// last entry equal to its handler. Not thread-safe by itself; connect and disconnect from
// the thread that owns the component (the hubs' add and remove may run on any thread).

#include "core/Event.h"

#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

namespace Torvik {

class HubConnection {
public:
    HubConnection() noexcept = default;

    /// Adds `handler` with a hub's add operation; `remove` is the hub's matching remove operation.
    template <class... Args>
    HubConnection(void (*add)(Handler<Args...>), void (*remove)(Handler<Args...>), Handler<Args...> handler) {
        add(handler);
        Store(handler);
        _remove = reinterpret_cast<ErasedFunction>(remove);
        _undo = &UndoHub<Args...>;
    }

    /// Adds `handler` to a handler list object (Add/Remove, or += and -=). The list must outlive
    /// the connection, or the connection be disconnected before the list goes.
    template <class List, class... Args>
    static HubConnection To(List& list, Delegate<void(Args...)> handler) {
        HubConnection c;
        if constexpr (requires { list.Add(handler); }) list.Add(handler);
        else list += handler;
        c.Store(handler);
        c._list = &list;
        c._undo = &UndoList<List, Args...>;
        return c;
    }

    ~HubConnection() { Disconnect(); }

    HubConnection(HubConnection&& other) noexcept { Take(other); }
    HubConnection& operator=(HubConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            Take(other);
        }
        return *this;
    }
    HubConnection(const HubConnection&) = delete;
    HubConnection& operator=(const HubConnection&) = delete;

    /// Removes the handler; does nothing when already disconnected.
    void Disconnect() {
        if (auto undo = std::exchange(_undo, nullptr)) undo(*this);
    }
    [[nodiscard]] bool Connected() const noexcept { return _undo != nullptr; }

private:
    using ErasedFunction = void (*)();
    using Storage = Handler<>;
    static_assert(std::is_trivially_copyable_v<Storage>);

    template <class... Args>
    void Store(const Handler<Args...>& handler) {
        static_assert(sizeof(Handler<Args...>) == sizeof(Storage) && std::is_trivially_copyable_v<Handler<Args...>>);
        std::memcpy(_handler, static_cast<const void*>(&handler), sizeof(Storage));
    }
    template <class... Args>
    Handler<Args...> Stored() const {
        Handler<Args...> handler;
        std::memcpy(static_cast<void*>(&handler), _handler, sizeof(Storage));
        return handler;
    }

    template <class... Args>
    static void UndoHub(HubConnection& c) {
        reinterpret_cast<void (*)(Handler<Args...>)>(c._remove)(c.Stored<Args...>());
    }
    template <class List, class... Args>
    static void UndoList(HubConnection& c) {
        auto& list = *static_cast<List*>(c._list);
        auto handler = c.Stored<Args...>();
        if constexpr (requires { list.Remove(handler); }) list.Remove(handler);
        else list -= handler;
    }

    void Take(HubConnection& other) noexcept {
        _undo = std::exchange(other._undo, nullptr);
        _remove = other._remove;
        _list = other._list;
        std::memcpy(_handler, other._handler, sizeof(_handler));
    }

    void (*_undo)(HubConnection&) = nullptr;  // null once disconnected
    ErasedFunction _remove = nullptr;        // a hub's remove operation, its type erased
    void* _list = nullptr;                   // or the list object
    alignas(Storage) unsigned char _handler[sizeof(Storage)] = {};  // the handler, its payload type erased
};

/// The connections of one component, disconnected together.
class HubConnections {
public:
    template <class... Args>
    void Connect(void (*add)(Handler<Args...>), void (*remove)(Handler<Args...>), Handler<Args...> handler) {
        _connections.emplace_back(add, remove, handler);
    }
    template <class List, class... Args>
    void ConnectTo(List& list, Delegate<void(Args...)> handler) {
        _connections.push_back(HubConnection::To(list, handler));
    }
    /// Removes every handler, the last connected first.
    void DisconnectAll() {
        while (!_connections.empty()) _connections.pop_back();
    }
    [[nodiscard]] bool Empty() const noexcept { return _connections.empty(); }

    ~HubConnections() { DisconnectAll(); }

private:
    std::vector<HubConnection> _connections;
};

}  // namespace Torvik
