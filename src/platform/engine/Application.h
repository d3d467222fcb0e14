#pragma once
// Facts about how the program runs, set once at start-up by the program.

#include <functional>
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
    /// Asks the platform to open an address (a browser, the store app). Logged when no opener is set.
    static bool OpenUrl(const std::string& url);
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);
};

}  // namespace Torvik::Engine
