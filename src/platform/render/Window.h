#pragma once
// The game window with its GL 3.3 core context (SDL2).
//
// The input module owns SDL_PollEvent and hands window events to HandleEvent, and
// calls ToggleFullscreen on F11. The UI module starts its immediate-mode UI on
// SdlWindow() and GlContext(). Without a display the window is made with SDL's
// offscreen driver (a real GL context through EGL, nothing on screen).

#include <SDL.h>

#include <memory>
#include <string>

namespace Torvik::Render {

enum class WindowMode { Windowed, FullscreenDesktop };

struct WindowOptions {
    std::string Title = "Torvik Drive";
    int Width = 1280;
    int Height = 720;
    WindowMode Mode = WindowMode::Windowed;
    bool Resizable = true;
    /// Not shown on screen (tests, benchmarks).
    bool Hidden = false;
};

class Window {
public:
    /// Makes the window and its context and loads the GL entry points; nullptr (and the reason
    /// in `error`) when it cannot. Only one window lives at a time.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error = nullptr);
    /// A real display (X11 or Wayland) is there to open a window on.
    static bool DisplayAvailable();
    /// The live window, or nullptr.
    static Window* Current();

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* SdlWindow() const { return _window; }
    SDL_GLContext GlContext() const { return _context; }
    /// SDL's video driver in use ("x11", "wayland", "offscreen").
    const std::string& VideoDriver() const { return _driver; }
    /// The GL driver draws on the CPU (every pixel is the processor's work).
    bool SoftwareRenderer() const { return _software; }

    /// Size of the drawable in pixels.
    int Width() const { return _width; }
    int Height() const { return _height; }
    bool IsFullscreen() const;
    bool IsMinimized() const;

    /// Desktop full screen on or off (F11).
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen();
    /// Windowed at w×h, or full screen in the display mode closest to w×h.
    void SetResolution(int width, int height, bool fullscreen);

    /// Window events from the input module: resize, focus and minimise (which pause the app).
    void HandleEvent(const SDL_Event& event);

    /// Swap interval: 0 off, 1 every vertical blank, 2 every second one. False when the driver refuses.
    bool SetSwapInterval(int interval);
    void Present();
    /// How many frames have been swapped to the screen.
    long long Presents() const { return _presents; }

private:
    Window() = default;
    void RefreshSize();

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    std::string _driver;
    bool _software = false;
    int _width = 0;
    int _height = 0;
    long long _presents = 0;
};

}  // namespace Torvik::Render
