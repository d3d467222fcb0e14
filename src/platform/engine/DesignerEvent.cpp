/*
 * Turns the calls listed in content into stored Call records and later runs them when the event
 * fires. Configure copies each entry's texts and hands ResolveObject a callback that fills in the
 * receiver and the invoker. The Invoke overloads wrap the event's value as JSON and all go through
 * InvokeWith, which skips a call that has either one unset.
 */
#include "platform/engine/DesignerEvent.h"

#include "platform/engine/Template.h"

#include <stdexcept>
#include <string>

namespace Torvik::Engine {

struct DesignerCalls::Call {
    std::string Target, Method;
    Json Argument;
    Component* Receiver = nullptr;  // the component whose method is called
    const ComponentTypes::Invoker* Invoker = nullptr;
};

DesignerCalls::DesignerCalls() = default;
DesignerCalls::~DesignerCalls() = default;

void DesignerCalls::Configure(const Json& calls, TemplateContext& context) {
    if (calls.is_null()) return;
    if (!calls.is_array()) throw std::invalid_argument("is a list of calls ({\"target\": ..., \"method\": ...})");
    for (const auto& entry : calls) {
        // Each Call has its own allocation, so the reference captured by the callback below stays
        // valid when later entries make the vector grow.
        auto& c = *_calls.emplace_back(std::make_unique<Call>());
        c.Target = entry.value("target", "");
        c.Method = entry.value("method", "");
        // A missing argument stays null, which InvokeWith reads as "pass the event's own value";
        // an explicit null in content therefore acts the same.
        c.Argument = entry.contains("argument") ? entry["argument"] : Json();
        ReferenceSite site = NoteReference(entry.contains("target") ? entry["target"] : entry);
        ReferenceSite methodSite = NoteReference(entry.contains("method") ? entry["method"] : entry);
        // Only the part before '#' names the object: "/Loader#SceneLoader" resolves "/Loader", and
        // a target without '#' is passed whole. The callback uses the context by reference, so the
        // context must still exist when it runs.
        context.ResolveObject(Json(c.Target.substr(0, c.Target.find('#'))), site,
                              [&c, &context, site, methodSite](SceneObject* object) {
            c.Receiver = context.LookupComponent(c.Target);
            auto hash = c.Target.find('#');
            std::string type = hash == std::string::npos ? "" : c.Target.substr(hash + 1);
            c.Invoker = ComponentTypes::FindMethod(type, c.Method);
            // A null object is not reported in this callback, and a missing method is reported
            // only when its component was found, so one entry gives at most one report here.
            if (object && !c.Receiver) ReportMissing(site, c.Target);
            else if (c.Receiver && !c.Invoker) ReportMissing(methodSite, type + "." + c.Method);
        });
    }
}

void DesignerCalls::InvokeWith(const Json& argument) {
    for (auto& c : _calls) {
        if (!c->Receiver || !c->Invoker) continue;
        (*c->Invoker)(*c->Receiver, c->Argument.is_null() ? argument : c->Argument);
    }
}

void DesignerCalls::Invoke() { InvokeWith(Json()); }
void DesignerCalls::Invoke(bool value) { InvokeWith(Json(value)); }
void DesignerCalls::Invoke(int value) { InvokeWith(Json(value)); }
void DesignerCalls::Invoke(float value) { InvokeWith(Json(value)); }

}  // namespace Torvik::Engine
