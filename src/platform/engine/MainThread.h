#pragma once
// Work posted from other threads runs on the main thread at the start of the next frame;
// work posted for later runs there once its real-time delay is over.

#include <functional>

namespace Torvik::Engine {

class MainThread {
public:
    /// Thread-safe. The action runs in the input phase of the next frame of the current engine.
    static void Post(std::function<void()> action);
    /// Main thread only. The action runs in the input phase of the first frame of the current engine whose
    /// real time (its clock: simulated when headless) is `seconds` or more after now, after the
    /// posted work of that frame; actions due in one frame run in the order they fall due. If that
    /// engine is destroyed first, the action is dropped unrun (destroyed, never called).
    static void PostAfterRealSeconds(double seconds, std::function<void()> action);
    /// True on the thread that created the current engine.
    static bool IsMainThread();
};

}  // namespace Torvik::Engine
