#pragma once
// An event field that a scene wires to actions: code adds listeners, content
// files add calls of registered component methods ("onClick": [{"target": "/Loader#SceneLoader",
// "method": "LoadGarage"}], with an optional constant "argument").

#include "platform/engine/Template.h"

#include <functional>
#include <string>
#include <vector>

namespace Torvik::Engine {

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
    int ListenerCount() const { return static_cast<int>(_listeners.size() + _calls.size()); }

    /// Wires the calls listed in content; a target or method that names nothing is a content error.
    void Configure(const Json& calls, TemplateContext& context) {
        if (calls.is_null()) return;
        if (!calls.is_array()) throw std::invalid_argument("is a list of calls ({\"target\": ..., \"method\": ...})");
        for (const auto& call : calls) {
            Call c;
            c.Target = call.value("target", "");
            c.Method = call.value("method", "");
            c.Argument = call.contains("argument") ? call["argument"] : Json();
            ReferenceSite site = NoteReference(call.contains("target") ? call["target"] : call);
            ReferenceSite methodSite = NoteReference(call.contains("method") ? call["method"] : call);
            size_t index = _calls.size();
            _calls.push_back(c);
            context.ResolveObject(Json(c.Target.substr(0, c.Target.find('#'))), site,
                                  [this, index, &context, site, methodSite](SceneObject* object) {
                auto& call = _calls[index];
                call.Receiver = context.LookupComponent(call.Target);
                auto hash = call.Target.find('#');
                std::string type = hash == std::string::npos ? "" : call.Target.substr(hash + 1);
                call.Invoker = ComponentTypes::FindMethod(type, call.Method);
                if (object && !call.Receiver) ReportMissing(site, call.Target);
                else if (call.Receiver && !call.Invoker) ReportMissing(methodSite, type + "." + call.Method);
            });
        }
    }

    void Invoke(Args... args) {
        auto listeners = _listeners;  // a listener may add or remove listeners
        for (auto& [id, fn] : listeners) fn(args...);
        for (auto& c : _calls) {
            if (!c.Receiver || !c.Invoker) continue;
            if (!c.Argument.is_null()) (*c.Invoker)(*c.Receiver, c.Argument);
            else (*c.Invoker)(*c.Receiver, FirstArgument(args...));
        }
    }

private:
    struct Call {
        std::string Target, Method;
        Json Argument;
        Component* Receiver = nullptr;  // the component whose method is called
        const ComponentTypes::Invoker* Invoker = nullptr;
    };
    static Json FirstArgument() { return Json(); }
    template <class A, class... Rest>
    static Json FirstArgument(const A& a, const Rest&...) { return Json(a); }

    std::vector<std::pair<int, Listener>> _listeners;
    std::vector<Call> _calls;
    int _nextId = 0;
};

}  // namespace Torvik::Engine
