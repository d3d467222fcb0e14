#include "platform/engine/Component.h"

#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/detail/EngineCore.h"

#include <unordered_map>

namespace Torvik::Engine {

namespace {
// Components live and die on the main thread, so the table needs no lock. Never freed: components
// of a scene torn down at exit may outlive any static.
std::unordered_map<const Component*, std::uint64_t>& LiveComponents() {
    static auto* live = new std::unordered_map<const Component*, std::uint64_t>();
    return *live;
}
std::uint64_t s_lastInstanceId = 0;
}  // namespace

Component::Component() : _instanceId(++s_lastInstanceId) { LiveComponents()[this] = _instanceId; }

Component::~Component() { LiveComponents().erase(this); }

bool Component::IsAlive(const Component* component, std::uint64_t instanceId) {
    if (!component) return false;
    auto it = LiveComponents().find(component);
    return it != LiveComponents().end() && it->second == instanceId;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    detail::CoreOf(Engine::Current()).Refresh(*this);
}

bool Component::IsActiveAndEnabled() const { return _enabled && _object->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) { return detail::CoreOf(Engine::Current()).Start(*this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle handle) { detail::CoreOf(Engine::Current()).Stop(handle); }
void Component::StopAllRoutines() { detail::CoreOf(Engine::Current()).StopAll(*this); }

}  // namespace Torvik::Engine
