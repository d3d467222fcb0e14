#pragma once
// A pointer to a scene object of another part of the scene that may be destroyed first.

#include <cstdint>

namespace Torvik::Engine {

class SceneObject;

/// Get() reads null once the object is destroyed (it is freed at the end of its frame, or with its
/// scene); safe to keep after that, unlike a plain pointer.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(SceneObject* object);
    SceneObject* Get() const;
    explicit operator bool() const { return Get() != nullptr; }

    /// Kept up to date by SceneObject as objects are made and freed.
    static void NoteCreated(const SceneObject& object);
    static void NoteFreed(const SceneObject& object);

private:
    SceneObject* _object = nullptr;
    std::uint64_t _id = 0;
};

}  // namespace Torvik::Engine
