#pragma once
// An event field that a scene wires to actions: code adds listeners, content
// files add calls of registered component methods ("onClick": [{"target": "/Loader#SceneLoader",
// "method": "LoadGarage"}], with an optional constant "argument").

#include "platform/engine/TemplateContext.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Torvik::Engine {

/// The calls a content file wires to an event. Kept out of line so that a header holding an
/// event needs no full JSON type.
class DesignerCalls {
public:
    DesignerCalls();
    ~DesignerCalls();
    DesignerCalls(const DesignerCalls&) = delete;
    DesignerCalls& operator=(const DesignerCalls&) = delete;

    /// Wires the calls listed in content; a target or method that names nothing is a content error.
    void Configure(const Json& calls, TemplateContext& context);
    int Count() const { return static_cast<int>(_calls.size()); }
    /// Calls each wired method with its constant "argument", or else with the event's own value.
    void Invoke();
    void Invoke(bool value);
    void Invoke(int value);
    void Invoke(float value);

private:
    struct Call;
    void InvokeWith(const Json& argument);

    std::vector<std::unique_ptr<Call>> _calls;
};

template <class... Args>
class DesignerEvent {
public:
    using Listener = std::function<void(Args...)>;
    int AddListener(Listener listener) {
        _listeners.push_back({++_nextId, std::move(listener)});
        return _nextId;
    }
    void RemoveListener(int id) {
        std::erase_if(_listeners, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(_listeners.size()) + _calls.Count(); }

    /// Wires the calls listed in content; a target or method that names nothing is a content error.
    void Configure(const Json& calls, TemplateContext& context) { _calls.Configure(calls, context); }

    void Invoke(Args... args) {
        auto listeners = _listeners;  // a listener may add or remove listeners
        for (auto& [id, fn] : listeners) fn(args...);
        _calls.Invoke(args...);
    }

private:
    std::vector<std::pair<int, Listener>> _listeners;
    DesignerCalls _calls;
    int _nextId = 0;
};

}  // namespace Torvik::Engine
