#pragma once
// The UI system: routes the pointer to the UI in the input phase and draws the
// canvases in the renderer's overlay pass.
//
// Add it after the RenderSystem and the InputDevices (it routes the input of the same frame):
//   auto* renderer = Render::RenderSystem::Install(engine, windowOptions);
//   engine.AddSystem<Input::InputDevices>(renderer->GetWindow());   // null window: headless
//   engine.AddSystem<UI::UISystem>();                                 // takes the renderer's window
// Each frame: BeginFrame routes the mouse (pointer -1, unless a finger drives it)
// and every finger (its finger id) to the topmost element that catches the
// pointer; the overlay then starts an ImGui frame, draws the canvases into the
// background draw list, runs the engine's immediate-mode pass (components'
// OnImmediateUI may use ImGui there), draws the input's notice, and renders.
// Without a window nothing is drawn unless EnableOffscreenDrawing() was called
// (tests: ImGui builds its draw lists with no GL), and the immediate pass is skipped.

#include "platform/engine/Engine.h"
#include "platform/engine/ObjectRef.h"
#include "platform/input/ScriptRunner.h"
#include "platform/ui/DrawListRenderer.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UITree.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace Torvik::Render {
class Window;
}

struct ImDrawList;
struct ImDrawData;

namespace Torvik::UI {

class UISystem : public Engine::System, public Input::PointerTargetLocator {
public:
    /// With no window given, the renderer's window is used, if any. Add it after the RenderSystem.
    explicit UISystem(Render::Window* window = nullptr);
    ~UISystem() override;

    /// ImGui starts a new command at every change of clip rect (each label clips its own text),
    /// and a software renderer pays for every draw: consecutive commands of one texture whose clip
    /// rects cut nothing of them become one, clipped to what they cover. Draw order is kept.
    static void MergeDrawCommands(ImDrawData& data);

    void BeginFrame() override;
    void Render() override;
    void SceneUnloading(Engine::Scene& scene) override;

    /// For scripts: the centre in window pixels of the UI rect of the object at a scene path.
    std::optional<Engine::Vec2> ScreenCentreOf(std::string_view path, std::string& error) override;

    /// Draws into ImGui draw lists without a window or GL (the lists are built, not shown).
    void EnableOffscreenDrawing();
    /// Vertices drawn by the canvases in the last frame (0 when nothing was drawn).
    int LastCanvasVertexCount() const { return _lastVertices; }

    /// Draws the active scene's canvases into a draw list (the overlay does this every frame).
    static void DrawCanvases(ImDrawList& list);

private:
    struct PointerState {
        // A button's click may destroy it (a closed overlay): these read null from then on.
        Engine::ObjectRef Hover;
        Engine::ObjectRef Press;
        Engine::Vec2 PressPosition{0.0f};
        Engine::Vec2 Last{0.0f};
        bool Seen = false;
    };

    void Route();
    void RoutePointer(int id, Engine::Vec2 position, bool down, bool up, bool canceled, bool leaving);
    void Send(Engine::SceneObject* target, const std::function<void(IPointerHandler&)>& call);
    bool Live(Engine::SceneObject* o) const;
    void EnsureImGui();
    void DrawFrame();

    Render::Window* _window;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _imguiReady = false;
    bool _backendsReady = false;
    bool _offscreen = false;
    bool _overlayAdded = false;
    int _eventListener = 0;
    int _lastVertices = 0;
    std::vector<UIElement> _elements;
    DrawListRenderer _drawer;
    std::map<int, PointerState> _pointers;
};

}  // namespace Torvik::UI
