#pragma once
// Facts about how the program runs, set once at start-up by the program.

#include <string>

namespace Torvik::Engine {

class Application {
public:
    /// No window, no audio, simulated clock.
    static bool IsHeadless();
    static void SetHeadless(bool headless);
    /// A touch screen is present (or --touch was given).
    static bool HasTouchScreen();
    static void SetHasTouchScreen(bool touch);
    /// Asks the current engine to stop after this frame.
    static void Quit(int exitCode = 0);
    static const std::string& Version();
};

}  // namespace Torvik::Engine
