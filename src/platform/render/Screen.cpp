/*
 * Answers size and full-screen queries from the current window, falling back to file-level values
 * when there is none. SetResolution writes to whichever of the two is in use, so the getters read
 * back from the same place. Resolutions needs a window, since it asks SDL about that window's
 * display.
 */
#include "platform/render/Screen.h"

#include "platform/render/Window.h"

#include <SDL.h>

#include <algorithm>

namespace Torvik::Render {

namespace {
int g_width = 1280;
int g_height = 720;
bool g_fullscreen = false;
}  // namespace

int Screen::Width() {
    if (auto* w = Window::Current()) return w->Width();
    return g_width;
}

int Screen::Height() {
    if (auto* w = Window::Current()) return w->Height();
    return g_height;
}

bool Screen::FullScreen() {
    if (auto* w = Window::Current()) return w->IsFullscreen();
    return g_fullscreen;
}

void Screen::SetResolution(int width, int height, bool fullscreen) {
    if (width <= 0 || height <= 0) return;
    if (auto* w = Window::Current()) {
        w->SetResolution(width, height, fullscreen);
        // The remembered values stay untouched here, so they don't follow changes made to a
        // window.
        return;
    }
    g_width = width;
    g_height = height;
    g_fullscreen = fullscreen;
}

std::vector<Resolution> Screen::Resolutions() {
    std::vector<Resolution> out;
    auto* w = Window::Current();
    if (!w) return out;
    int display = SDL_GetWindowDisplayIndex(w->SdlWindow());
    // SDL reports failure as a negative index; use the first display then.
    if (display < 0) display = 0;
    // A negative count, SDL's error result, simply skips the loop.
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(display, i, &mode) != 0 || mode.w <= 0 || mode.h <= 0) continue;
        Resolution r{mode.w, mode.h};
        if (std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
    }
    // SDL lists them largest first already; keep that order stable whatever the driver does.
    std::stable_sort(out.begin(), out.end(), [](const Resolution& a, const Resolution& b) {
        // Width decides first, height breaks ties: 1920×1200, 1920×1080, 1680×1050.
        return a.Width != b.Width ? a.Width > b.Width : a.Height > b.Height;
    });
    return out;
}

}  // namespace Torvik::Render
