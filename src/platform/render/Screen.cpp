#include "platform/render/Screen.h"

#include "platform/render/Window.h"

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
        return;
    }
    g_width = width;
    g_height = height;
    g_fullscreen = fullscreen;
}

}  // namespace Torvik::Render
