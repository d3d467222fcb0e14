#pragma once
// The subscribers of one SDK notification. Main thread only.
//
// Subscribers are called in the order they subscribed. One that is unsubscribed
// while a notification is being raised (by an earlier subscriber) is not called.

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Torvik::AdsSdk {

template <class... Args>
class Notifier {
public:
    using Handler = std::function<void(Args...)>;

    /// Returns the id to unsubscribe with (never 0).
    int Subscribe(Handler handler) {
        _entries.push_back({++_nextId, std::move(handler)});
        return _nextId;
    }
    /// An unknown id (or 0) does nothing.
    void Unsubscribe(int id) {
        std::erase_if(_entries, [id](const auto& e) { return e.first == id; });
    }
    int Count() const { return static_cast<int>(_entries.size()); }

    void Raise(Args... args) const {
        const auto entries = _entries;  // a subscriber may subscribe or unsubscribe others
        for (const auto& [id, handler] : entries)
            if (IsSubscribed(id)) handler(args...);
    }

private:
    bool IsSubscribed(int id) const {
        return std::any_of(_entries.begin(), _entries.end(), [id](const auto& e) { return e.first == id; });
    }

    std::vector<std::pair<int, Handler>> _entries;
    int _nextId = 0;
};

}  // namespace Torvik::AdsSdk
