#pragma once
// Work posted from other threads runs on the main thread at the start of the next frame.

#include <functional>

namespace Torvik::Engine {

class MainThread {
public:
    /// Thread-safe. The action runs in the input phase of the next frame of the current engine.
    static void Post(std::function<void()> action);
    /// True on the thread that created the current engine.
    static bool IsMainThread();
};

}  // namespace Torvik::Engine
