#pragma once
// --level N and --autoplay: starts a level from the garage exactly as its level
// button does, lets the autopilot drive it, and reports how the run ended.

#include <optional>

namespace Torvik::App {

class LevelLauncher {
public:
    /// `level` is one-based; `autoplay` adds the autopilot to the driving scene.
    LevelLauncher(std::optional<int> level, bool autoplay);
    ~LevelLauncher();
    LevelLauncher(const LevelLauncher&) = delete;
    LevelLauncher& operator=(const LevelLauncher&) = delete;

    /// Called between frames.
    void Tick();

    static constexpr int ExitTimeRanOut = 4;

private:
    std::optional<int> _level;
    bool _autoplay;
    bool _requested = false;
    int _garageFrames = 0;
    int _listener = 0;
};

}  // namespace Torvik::App
