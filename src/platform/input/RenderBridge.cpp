/*
 * Passes requests from input and UI code on to the window and the render system. Functions that
 * take a window work on that pointer alone. The others look the renderer up through the current
 * engine on each call, so no renderer pointer is stored here that could outlive its engine.
 */
#include "platform/input/RenderBridge.h"

#include "platform/engine/Engine.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>


#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

namespace Torvik::Input {

namespace {
Render::RenderSystem* Renderer() {
    auto* e = Engine::Engine::TryCurrent();
    return e ? e->FindSystem<Render::RenderSystem>() : nullptr;
}
}  // namespace

void ForwardWindowEvent(Render::Window* window, const SDL_Event& event) {
    if (window) window->HandleEvent(event);
}
void ToggleFullscreen(Render::Window* window) {
    if (window) window->ToggleFullscreen();
}
SDL_Window* SdlWindowOf(Render::Window* window) { return window ? window->SdlWindow() : nullptr; }
void* GlContextOf(Render::Window* window) { return window ? window->GlContext() : nullptr; }

Render::Window* RendererWindow() {
    auto* r = Renderer();
    return r ? r->GetWindow() : nullptr;
}

bool Screenshot(const std::string& path) {
    auto* r = Renderer();
    // False tells the caller that nothing was requested; true says only that the request was
    // handed over.
    if (!r || !r->Drawing()) return false;
    r->RequestScreenshot(path);
    return true;
}

bool AddRenderOverlay(std::function<void()> overlay) {
    auto* r = Renderer();
    if (!r || !r->Drawing()) return false;
    r->AddOverlay(std::move(overlay));
    return true;
}

float WindowDensity(Render::Window* window) {
    SDL_Window* w = SdlWindowOf(window);
    if (!w) return 1.0f;
    const int display = SDL_GetWindowDisplayIndex(w);
    float diagonal = 0.0f;
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || diagonal <= 0.0f) return 1.0f;
    // Multiplying by 4 before rounding gives quarter steps: 110 DPI is 1.146, times 4 is 4.58,
    // rounded to 5, so 1.25. A 72 DPI display gives 0.75, which the clamp raises to 1.
    return std::clamp(std::round(diagonal / 96.0f * 4.0f) / 4.0f, 1.0f, 4.0f);
}

Engine::Vec2 WindowPixelSize(Render::Window* window) {
    SDL_Window* w = SdlWindowOf(window);
    if (!w) return Engine::Vec2(0.0f);
    int width = 0, height = 0;
    SDL_GetWindowSize(w, &width, &height);
    return Engine::Vec2(width, height);
}

}  // namespace Torvik::Input
