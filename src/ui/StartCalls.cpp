/*
 * Invokes its wired calls on an update, after switching itself off so that later updates do not
 * repeat them.
 */
#include "ui/StartCalls.h"

#include "platform/engine/Template.h"

namespace Torvik {

void StartCalls::OnUpdate() {
    SetEnabled(false);
    Calls.Invoke();
}

void StartCalls::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("calls")) Calls.Configure(f["calls"], ctx);
}

}  // namespace Torvik
