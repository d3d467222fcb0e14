/*
 * Opens the one SDL window with its GL context, tracks its pixel size, passes focus changes to the
 * engine as pauses, and swaps frames. Create works in a fixed order: video subsystem, GL
 * attributes, window, context, entry points. Only when all of that has worked is the window
 * recorded in g_window, so a failed attempt does not block the next. The destructor undoes the
 * steps in reverse. Resizes and mode switches end in RefreshSize, which reads the size back from
 * SDL.
 */
#include "platform/render/Window.h"

#include "platform/engine/Engine.h"
#include "platform/engine/LeakReports.h"
#include "platform/engine/Log.h"
#include "platform/render/detail/Gl.h"

#include <cstdlib>

namespace Torvik::Render {

using Engine::Log;

namespace {
// Not owning: the caller of Create holds the window, and the destructor clears this.
Window* g_window = nullptr;

// A variable set to an empty string counts as unset.
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

void Fail(std::string* error, std::string message) {
    Log::Error("{}", message);
    if (error) *error = std::move(message);
}
}  // namespace

bool Window::DisplayAvailable() { return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY"); }

Window* Window::Current() { return g_window; }

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    if (g_window) {
        Fail(error, "A window is already open; the game uses one window.");
        return nullptr;
    }
    // Without a display the offscreen driver still gives a real GL context (EGL), so the
    // same frames can be rendered, read back and measured.
    if (!DisplayAvailable() && !EnvSet("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail(error, std::string("Cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The 3D is drawn into a buffer of its own (with its depth); the window only receives the finished
    // picture and the UI. Without a depth buffer there, a software renderer copies onto it on its fast path.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.Hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.Mode == WindowMode::FullscreenDesktop) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    std::unique_ptr<Window> w(new Window());
    // SDL returns null when no driver is active, which a std::string must not be built from.
    w->_driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    w->_window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Width,
                                  options.Height, flags);
    if (!w->_window) {
        Fail(error, std::string("Cannot open the window: ") + SDL_GetError());
        // Both handles are still null, so the destructor will skip its own quit and this one
        // balances the start above.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    w->_context = SDL_GL_CreateContext(w->_window);
    if (!w->_context) {
        Fail(error, std::string("Cannot make a GL 3.3 core context: ") + SDL_GetError());
        SDL_DestroyWindow(w->_window);
        // Cleared so that the destructor, which runs when w goes out of scope, does not destroy
        // the window and quit video again.
        w->_window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->_window, w->_context);
    // Without this GLEW may leave entry points unloaded in a core profile.
    glewExperimental = GL_TRUE;
    GLenum glew = glewInit();
    // Under EGL GLEW reports that it found no GLX display, yet the entry points are loaded.
    if (glew != GLEW_OK && glCreateShader == nullptr) {
        Fail(error, std::string("Cannot load the GL entry points: ") +
                        reinterpret_cast<const char*>(glewGetErrorString(glew)));
        SDL_GL_DeleteContext(w->_context);
        SDL_DestroyWindow(w->_window);
        w->_window = nullptr;
        w->_context = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    while (glGetError() != GL_NO_ERROR) {
    }  // glewInit leaves an error behind in core profiles
    Engine::KeepLoadedLibrariesForLeakReports();  // the GL driver is loaded now
    // Starts a new generation, so GL names made from here on count as live.
    detail::GlContextCreated();
    g_window = w.get();
    w->RefreshSize();
    const char* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = rendererName ? rendererName : "";
    // These names mark GL drivers that draw on the CPU; a substring match is enough, as the string
    // may also hold version details.
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"})
        if (renderer.find(cpu) != std::string::npos) w->_software = true;
    Log::Info("Window {}x{} on the {} driver, GL {} ({}).", w->_width, w->_height, w->_driver,
              reinterpret_cast<const char*>(glGetString(GL_VERSION)), renderer);
    return w;
}

Window::~Window() {
    if (g_window == this) g_window = nullptr;
    if (_context) {
        // Told before the context goes, so that GL names kept by objects that outlive the window
        // read as invalid.
        detail::GlContextLost();
        SDL_GL_DeleteContext(_context);
    }
    if (_window) SDL_DestroyWindow(_window);
    if (_window || _context) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::RefreshSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    // Falls back to the window size, in screen units, when no drawable size is reported.
    if (w <= 0 || h <= 0) SDL_GetWindowSize(_window, &w, &h);
    _width = w;
    _height = h;
}

bool Window::IsFullscreen() const {
    return (SDL_GetWindowFlags(_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

bool Window::IsMinimized() const { return (SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED) != 0; }

void Window::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning("Cannot switch full screen {}: {}", fullscreen ? "on" : "off", SDL_GetError());
    RefreshSize();
}

void Window::ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

void Window::SetResolution(int width, int height, bool fullscreen) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Ignored the screen resolution {}x{}: both sides must be positive.", width, height);
        return;
    }
    if (fullscreen) {
        // Zero for format and refresh rate makes no demand: SDL falls back to the desktop's.
        SDL_DisplayMode want{0, width, height, 0, nullptr}, got{};
        int display = SDL_GetWindowDisplayIndex(_window);
        // A failed display lookup gives a negative index, and display 0 is used instead. With no
        // matching mode the window keeps the one it had.
        if (SDL_GetClosestDisplayMode(display < 0 ? 0 : display, &want, &got)) SDL_SetWindowDisplayMode(_window, &got);
        SDL_SetWindowSize(_window, width, height);
        if (SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN) != 0)
            Log::Warning("Cannot go full screen at {}x{}: {}", width, height, SDL_GetError());
    } else {
        // Full screen is left first so that the new size applies to the windowed state.
        SDL_SetWindowFullscreen(_window, 0);
        SDL_SetWindowSize(_window, width, height);
    }
    RefreshSize();
}

void Window::HandleEvent(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(_window)) return;
    auto* engine = Engine::Engine::TryCurrent();
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: RefreshSize(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            if (engine) engine->SetAppPaused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            if (engine) engine->SetAppPaused(false);
            break;
        default: break;
    }
}

// SDL returns 0 on success.
bool Window::SetSwapInterval(int interval) { return SDL_GL_SetSwapInterval(interval) == 0; }

void Window::Present() {
    SDL_GL_SwapWindow(_window);
    ++_presents;
}

}  // namespace Torvik::Render
