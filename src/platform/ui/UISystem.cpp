/*
 * Routes mouse and touch input to UI elements and draws the canvases through ImGui. BeginFrame
 * updates the screen size, sets ImGui up once a window is there, then collects the elements and
 * sends pointer events from that snapshot. Drawing happens later, in a render overlay when there
 * is a window or in Render when offscreen, and collects the elements again. State per pointer
 * lives in _pointers between frames, keyed by finger id, with -1 for the mouse.
 */
#include "platform/ui/UISystem.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/InputDevices.h"
#include "platform/input/RenderBridge.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Graphic.h"

#include <SDL2/SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <unordered_set>
#include <utility>

namespace Torvik::UI {

// Joins neighbouring draw commands to save draw calls. Two commands may join when their clip rects
// cut nothing off, since a wider shared clip then shows the same pixels. They must also share
// texture and vertex offset and have adjoining indices: 6 indices at offset 0 and 6 at offset 6
// become one command of 12. Drawing order is kept.
void UISystem::MergeDrawCommands(ImDrawData& data) {
    for (int n = 0; n < data.CmdListsCount; ++n) {
        ImDrawList& list = *data.CmdLists[n];
        ImVector<ImDrawCmd> merged;
        bool lastUncut = false;
        for (const ImDrawCmd& c : list.CmdBuffer) {
            if (!c.UserCallback && c.ElemCount == 0) continue;
            // Starts inside out, so the first vertex sets all four sides.
            ImVec4 extent(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
            for (unsigned i = 0; !c.UserCallback && i < c.ElemCount; ++i) {
                const int index = static_cast<int>(c.VtxOffset + list.IdxBuffer[static_cast<int>(c.IdxOffset + i)]);
                const ImVec2& p = list.VtxBuffer[index].pos;
                extent = ImVec4(std::min(extent.x, p.x), std::min(extent.y, p.y), std::max(extent.z, p.x), std::max(extent.w, p.y));
            }
            // User callbacks have no triangles to measure; they never count as uncut and so stay
            // separate.
            const bool uncut = !c.UserCallback && extent.x >= c.ClipRect.x && extent.y >= c.ClipRect.y &&
                               extent.z <= c.ClipRect.z && extent.w <= c.ClipRect.w;
            // A pixel round what the triangles cover: the scissor's whole pixels keep every edge pixel.
            const ImVec4 covered(std::max(0.0f, std::floor(extent.x) - 1.0f), std::max(0.0f, std::floor(extent.y) - 1.0f),
                                 std::ceil(extent.z) + 1.0f, std::ceil(extent.w) + 1.0f);
            ImDrawCmd* last = merged.empty() ? nullptr : &merged.back();
            if (uncut && lastUncut && last && !last->UserCallback && last->TextureId == c.TextureId &&
                last->VtxOffset == c.VtxOffset && last->IdxOffset + last->ElemCount == c.IdxOffset) {
                // The clip must grow along with the indices, or it would cut off the triangles
                // just added.
                last->ElemCount += c.ElemCount;
                last->ClipRect = ImVec4(std::min(last->ClipRect.x, covered.x), std::min(last->ClipRect.y, covered.y),
                                        std::max(last->ClipRect.z, covered.z), std::max(last->ClipRect.w, covered.w));
                continue;
            }
            merged.push_back(c);
            // Shrinks the clip to the triangles: x from 10.3 to 20.2 gives 9 to 22. A command that
            // is cut keeps its own clip.
            if (uncut) merged.back().ClipRect = covered;
            lastUncut = uncut;
        }
        list.CmdBuffer.swap(merged);
    }
}

UISystem::UISystem(Render::Window* window) : _window(window) {}

UISystem::~UISystem() {
    *_alive = false;
    // The listener feeds the SDL backend, so it goes before that backend is shut down.
    if (_eventListener)
        if (auto* input = Input::Input::Devices()) input->RemoveEventListener(_eventListener);
    if (_backendsReady) {
        // Its GL objects go with the context when the window is already gone.
        if (SDL_GL_GetCurrentContext()) ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    if (_imguiReady) {
        ImGui::DestroyContext();
        // The fonts were loaded into the context's atlas, which goes with the context.
        Fonts::Forget();
    }
}

void UISystem::EnableOffscreenDrawing() { _offscreen = true; }

// ---------------------------------------------------------------- input phase

void UISystem::BeginFrame() {
    // Looks again each frame until a renderer window turns up.
    if (!_window) _window = Input::RendererWindow();
    if (_window) {
        Engine::Vec2 size = Input::WindowPixelSize(_window);
        // A window that reports no area leaves the last size in place, so layout does not
        // collapse.
        if (size.x > 0 && size.y > 0) Screen::SetSize(size);
        Screen::SetDensity(Input::WindowDensity(_window));
    }
    if (_window && !_imguiReady) EnsureImGui();
    Route();
}

void UISystem::SceneUnloading(Engine::Scene&) {
    // Both refer to objects of the scene. No exit or up events are sent; with the list empty, Live
    // is false until the next Route.
    _pointers.clear();
    _elements.clear();
}

// Compares addresses and never reads through o, so it can be asked about an object that may be
// gone.
bool UISystem::Live(Engine::SceneObject* o) const {
    if (!o) return false;
    return std::any_of(_elements.begin(), _elements.end(), [o](const UIElement& e) { return e.Object == o; });
}

void UISystem::Send(Engine::SceneObject* target, const std::function<void(IPointerHandler&)>& call) {
    if (!Live(target)) return;
    // Copy: a handler may add or remove components.
    std::vector<Engine::Component*> components;
    for (const auto& c : target->Components()) components.push_back(c.get());
    for (auto* c : components)
        if (c->IsActiveAndEnabled())
            if (auto* h = dynamic_cast<IPointerHandler*>(c)) call(*h);
}

void UISystem::Route() {
    Engine::Scene* scene = Engine::SceneManager::Active();
    Input::InputDevices* input = Input::Input::Devices();
    if (!scene || !input) {
        // With no elements, Send reaches nobody.
        _elements.clear();
        return;
    }
    // One snapshot serves every pointer of this pass, both for hit tests and for Live.
    _elements = CollectElements(*scene);
    // RoutePointer marks the pointers it handles; those still unmarked after the loops are removed
    // below.
    for (auto& [id, p] : _pointers) p.Seen = false;

    // When a finger drives the mouse, the touch loop already covers it, and routing both would
    // deliver the press twice.
    if (!input->MouseFromTouch()) {
        RoutePointer(-1, input->MousePosition(), input->GetMouseButtonDown(0), input->GetMouseButtonUp(0), false,
                     false);
    }
    for (const auto& t : input->Touches()) {
        bool ended = t.Phase == Input::TouchPhase::Ended || t.Phase == Input::TouchPhase::Canceled;
        RoutePointer(t.FingerId, t.Position, t.Phase == Input::TouchPhase::Began, ended,
                     t.Phase == Input::TouchPhase::Canceled, ended);
    }
    // Pointers that went away (the mouse while a finger drives it) leave what they were over.
    for (auto it = _pointers.begin(); it != _pointers.end();) {
        if (it->second.Seen) {
            ++it;
            continue;
        }
        PointerEvent e{it->first, it->second.Last, Engine::Vec2(0.0f), it->second.PressPosition};
        Send(it->second.Hover.Get(), [&](IPointerHandler& h) { h.OnPointerExit(e); });
        it = _pointers.erase(it);
    }
}

// Sends the events of one pointer in a fixed order: exit and enter, then down or drag, then up and
// click. The object pressed is remembered, so drags and the release go to it even when the pointer
// has moved off, which lets a slider follow a finger outside its rect.
void UISystem::RoutePointer(int id, Engine::Vec2 pos, bool down, bool up, bool canceled, bool leaving) {
    PointerState& s = _pointers[id];
    // Last means nothing yet in a new entry, so the first delta is zero. Seen is cleared each
    // pass, so an entry that neither hovers nor presses counts as fresh as well.
    bool fresh = !s.Seen && !s.Hover && !s.Press;
    s.Seen = true;
    Engine::Vec2 delta = fresh ? Engine::Vec2(0.0f) : pos - s.Last;
    s.Last = pos;
    const UIElement* hit = HitTest(_elements, pos);
    Engine::SceneObject* target = hit ? PointerHandlerObject(hit->Object) : nullptr;
    PointerEvent e{id, pos, delta, s.PressPosition};

    // A finger is over things only while it touches; the mouse always is.
    bool hovers = id < 0 || !leaving || down;
    Engine::SceneObject* hover = hovers ? target : nullptr;
    if (hover != s.Hover.Get()) {
        Send(s.Hover.Get(), [&](IPointerHandler& h) { h.OnPointerExit(e); });
        s.Hover = hover;
        Send(hover, [&](IPointerHandler& h) { h.OnPointerEnter(e); });
    }
    if (down) {
        // May be null for a press on empty space; the drag and release then go nowhere.
        s.Press = target;
        s.PressPosition = e.PressPosition = pos;
        Send(target, [&](IPointerHandler& h) { h.OnPointerDown(e); });
    } else if (auto* pressed = s.Press.Get(); pressed && delta != Engine::Vec2(0.0f)) {
        Send(pressed, [&](IPointerHandler& h) { h.OnDrag(e); });
    }
    if (up) {
        Engine::SceneObject* pressed = std::exchange(s.Press, Engine::ObjectRef()).Get();
        Send(pressed, [&](IPointerHandler& h) { h.OnPointerUp(e); });
        // A click needs the release over the object that was pressed. A cancelled touch still gets
        // its up event, which ends the pressed state, but no click.
        if (pressed && pressed == target && !canceled) Send(pressed, [&](IPointerHandler& h) { h.OnPointerClick(e); });
    }
    if (leaving) {
        Send(s.Hover.Get(), [&](IPointerHandler& h) { h.OnPointerExit(e); });
        // Comes last, because s refers to the entry being erased.
        _pointers.erase(id);
    }
}

// ---------------------------------------------------------------- scripts

std::optional<Engine::Vec2> UISystem::ScreenCentreOf(std::string_view path, std::string& error) {
    Engine::Scene* scene = Engine::SceneManager::Active();
    if (!scene) {
        error = "there is no active scene";
        return std::nullopt;
    }
    Engine::SceneObject* o = scene->FindPath(path);
    if (!o) {
        error = fmt::format("no object at \"{}\" in scene \"{}\"", path, scene->Name());
        return std::nullopt;
    }
    auto* canvas = o->GetComponentInParent<Canvas>();
    // An object that merely sits under a canvas has no rect of its own, so it is refused.
    if (!canvas || (!o->GetComponent<UIRect>() && !o->GetComponent<Canvas>())) {
        error = fmt::format("\"{}\" is not a UI element (no UIRect under a Canvas)", path);
        return std::nullopt;
    }
    // The result is in window pixels with y up, like the pointer positions that HitTest takes.
    return canvas->CanvasToScreen(ObjectCanvasRect(*o)).Centre();
}

// ---------------------------------------------------------------- drawing

void UISystem::EnsureImGui() {
    if (_imguiReady) return;
    SDL_Window* sdlWindow = Input::SdlWindowOf(_window);
    // Leaves _imguiReady false, so the next frame tries again.
    if (!_offscreen && !sdlWindow) return;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep ImGui from writing its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    Fonts::Load(*io.Fonts);
    _imguiReady = true;
    if (sdlWindow) {
        ImGui_ImplSDL2_InitForOpenGL(sdlWindow, Input::GlContextOf(_window));
        ImGui_ImplOpenGL3_Init("#version 330");
        _backendsReady = true;
        if (auto* input = Input::Input::Devices())
            _eventListener = input->AddEventListener([](const SDL_Event& e) { ImGui_ImplSDL2_ProcessEvent(&e); });
        // The renderer may outlive us (systems go in reverse order): the overlay checks we are still here.
        _overlayAdded = Input::AddRenderOverlay([this, alive = _alive] {
            if (*alive) DrawFrame();
        });
        if (!_overlayAdded) Engine::Log::Warning("The UI found no renderer to draw in; it will not be shown.");
    } else {
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);  // builds the atlas; no GL to upload it to
    }
}

void UISystem::Render() {
    // With backends ready the overlay calls DrawFrame; drawing here too would run the frame twice.
    if (!_offscreen || _backendsReady) return;  // the window's frame is drawn in the overlay
    EnsureImGui();
    DrawFrame();
}

void UISystem::DrawCanvases(ImDrawList& list) {
    Engine::Scene* scene = Engine::SceneManager::Active();
    if (!scene) return;
    // Collected afresh, since scripts may have changed the scene after the input phase filled
    // _elements.
    for (const UIElement& e : CollectElements(*scene)) {
        if (!e.Visual || e.Alpha <= 0.0f) continue;
        // ImGui draws top-down.
        float h = Screen::Size().y;
        // Flipping y swaps the edges: at height 600, a rect from y 220 to 300 becomes 300 to 380.
        Rect topDown{Engine::Vec2(e.Pixels.Min.x, h - e.Pixels.Max.y), Engine::Vec2(e.Pixels.Max.x, h - e.Pixels.Min.y)};
        DrawContext ctx{&list, topDown, e.Scale, e.Alpha};
        e.Visual->Draw(ctx);
    }
}

void UISystem::DrawFrame() {
    ImGuiIO& io = ImGui::GetIO();
    if (_backendsReady) {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
    } else {
        io.DisplaySize = ImVec2(Screen::Size().x, Screen::Size().y);
        // ImGui needs a time step above zero, so a frame with no elapsed time gets a tiny one.
        io.DeltaTime = std::max(Engine::Time::UnscaledDeltaTime(), 1e-4f);
    }
    ImGui::NewFrame();
    // The background list lies beneath ImGui's windows, so the immediate UI appears over the
    // canvases.
    ImDrawList* background = ImGui::GetBackgroundDrawList();
    DrawCanvases(*background);
    _lastVertices = background->VtxBuffer.Size;
    Engine::Engine::Current().RunImmediateUI();

    if (auto* input = Input::Input::Devices(); input && !input->Notice().empty() && Fonts::Regular()) {
        std::string text(input->Notice());
        // One thirty-sixth of the height but at least 18: 30 pixels at 1080, 18 at 600.
        float size = std::max(18.0f, Screen::Size().y / 36.0f);
        ImVec2 extent = Fonts::Regular()->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str());
        ImVec2 at((Screen::Size().x - extent.x) * 0.5f, size);
        ImDrawList* fg = ImGui::GetForegroundDrawList();
        fg->AddRectFilled(ImVec2(at.x - size * 0.5f, at.y - size * 0.25f),
                          ImVec2(at.x + extent.x + size * 0.5f, at.y + extent.y + size * 0.25f), IM_COL32(0, 0, 0, 180),
                          size * 0.3f);
        fg->AddText(Fonts::Regular(), size, at, IM_COL32(255, 255, 255, 255), text.c_str());
    }
    // Finishes the frame and fills the draw data read below. An offscreen run ends here, with
    // nothing sent to GL.
    ImGui::Render();
    if (_backendsReady) {
        MergeDrawCommands(*ImGui::GetDrawData());
        _drawer.Render(*ImGui::GetDrawData());
    }
}

}  // namespace Torvik::UI
