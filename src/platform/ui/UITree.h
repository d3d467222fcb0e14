#pragma once
// The UI of a scene flattened for one pass: every active object under its
// canvases in draw order, with its rect in pixels and what the groups above say.
// Drawing walks it forwards (later on top); the pointer walks it backwards.

#include "platform/ui/UIRect.h"

#include <vector>

namespace Torvik::Engine {
class Scene;
class SceneObject;
}  // namespace Torvik::Engine

namespace Torvik::UI {

class Canvas;
class Graphic;

struct UIElement {
    Engine::SceneObject* Object = nullptr;
    Graphic* Visual = nullptr;  // the first enabled graphic of the object, or null
    Canvas* Owner = nullptr;
    Rect Pixels;                // window pixels, origin bottom-left, y up
    float Scale = 1.0f;         // pixels per canvas unit
    float Alpha = 1.0f;         // product of the group opacities above and on it
    bool BlocksPointer = true;  // false when a group above lets the pointer through
};

/// Canvases in ascending sort order (equal orders in scene order), each tree depth first.
std::vector<UIElement> CollectElements(const Engine::Scene& scene);
/// The topmost element under a pixel whose graphic catches the pointer, or null.
const UIElement* HitTest(const std::vector<UIElement>& elements, Engine::Vec2 pixels);
/// The object whose pointer handlers hear about a hit on `hit`: it or the nearest ancestor with one.
Engine::SceneObject* PointerHandlerObject(Engine::SceneObject* hit);

/// The object under a pixel of the active scene's UI that catches the pointer, or null.
Engine::SceneObject* ObjectUnderPointer(Engine::Vec2 pixels);
/// True when the mouse (-1) or the finger with this id is over a UI element that catches the
/// pointer (a graphic with raycastTarget, not under a group that lets the pointer through).
bool IsPointerOverUI(int pointerId = -1);

}  // namespace Torvik::UI
