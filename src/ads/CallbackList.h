#pragma once
// A list of handlers without arguments, held by value like a multicast delegate:
// += appends, -= removes the last equal handler, Invoke calls a snapshot in order.

#include "core/Event.h"

#include <algorithm>
#include <vector>

namespace Torvik::Ads {

class CallbackList {
public:
    using Callback = Handler<>;

    CallbackList& operator+=(Callback callback) {
        _callbacks.push_back(callback);
        return *this;
    }
    CallbackList& operator-=(Callback callback) {
        auto it = std::find(_callbacks.rbegin(), _callbacks.rend(), callback);
        if (it != _callbacks.rend()) _callbacks.erase(std::next(it).base());
        return *this;
    }
    bool Empty() const { return _callbacks.empty(); }
    int Count() const { return static_cast<int>(_callbacks.size()); }

    /// Calls every handler in the order added; handlers added or removed meanwhile count from the next call.
    void Invoke() const {
        if (_callbacks.empty()) return;
        const auto snapshot = _callbacks;
        for (const auto& callback : snapshot) callback();
    }

private:
    std::vector<Callback> _callbacks;
};

}  // namespace Torvik::Ads
