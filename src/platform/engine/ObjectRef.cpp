#include "platform/engine/ObjectRef.h"

#include <unordered_map>

namespace Torvik::Engine {

namespace {
// Objects live and die on the main thread, so the table needs no lock. Never freed: objects of a
// scene torn down at exit may outlive any static. The id tells a new object at a freed one's
// address from the old one.
std::unordered_map<const SceneObject*, std::uint64_t>& LiveObjects() {
    static auto* live = new std::unordered_map<const SceneObject*, std::uint64_t>();
    return *live;
}
std::uint64_t s_lastObjectId = 0;
}  // namespace

ObjectRef::ObjectRef(SceneObject* object) {
    if (!object) return;
    auto it = LiveObjects().find(object);
    if (it == LiveObjects().end()) return;
    _object = object;
    _id = it->second;
}

SceneObject* ObjectRef::Get() const {
    if (!_object) return nullptr;
    auto it = LiveObjects().find(_object);
    return it != LiveObjects().end() && it->second == _id ? _object : nullptr;
}

void ObjectRef::NoteCreated(const SceneObject& object) { LiveObjects()[&object] = ++s_lastObjectId; }
void ObjectRef::NoteFreed(const SceneObject& object) { LiveObjects().erase(&object); }

}  // namespace Torvik::Engine
