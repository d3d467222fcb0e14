#pragma once
// The few calls input and UI make into the window and renderer, in one place.
// Every function copes with a missing window or renderer (headless runs).

#include "platform/engine/Math.h"

#include <functional>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace Torvik::Render {
class Window;
}

namespace Torvik::Input {

void ForwardWindowEvent(Render::Window* window, const SDL_Event& event);
void ToggleFullscreen(Render::Window* window);
/// Window size in pixels (the UI's screen); 0×0 without a window.
Engine::Vec2 WindowPixelSize(Render::Window* window);
/// Pixels per density-independent pixel of the display the window is on: its DPI over the desktop's
/// 96, to the nearest quarter, kept within 1..4; 1 without a window or when the display does not say.
float WindowDensity(Render::Window* window);
SDL_Window* SdlWindowOf(Render::Window* window);
void* GlContextOf(Render::Window* window);
/// The current engine's renderer's window, or null (headless).
Render::Window* RendererWindow();
/// Asks the current engine's renderer for a PNG of this frame (folders are made); false when
/// there is no renderer that draws (headless).
bool Screenshot(const std::string& path);
/// Adds a pass drawn after the 3D, before the frame is shown; false when there is no renderer that draws.
bool AddRenderOverlay(std::function<void()> overlay);

}  // namespace Torvik::Input
